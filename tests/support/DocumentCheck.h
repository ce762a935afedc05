#pragma once

// Reads the program's PDF and CSV files back with other programs, as a
// customer's tools would: poppler's pdfinfo and pdftotext, qpdf's check,
// and Python's csv module.
#include "TestFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QRectF>
#include <QStringList>
#include <QVariantList>

#include <algorithm>

namespace DocumentCheck {

struct Run
{
    int Exit = -1; // -1: missing, crashed or too slow
    QByteArray Out;
    QByteArray Err;
};

inline Run RunTool(const QString &program, const QStringList &args)
{
    QProcess tool;
    tool.start(program, args);
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit)
        return {-1, {}, tool.errorString().toUtf8()};
    return {tool.exitCode(), tool.readAllStandardOutput(), tool.readAllStandardError()};
}

// pdfinfo's fields: "Title" -> "Link 7".
inline QMap<QString, QString> PdfInfo(const QString &pdf)
{
    QMap<QString, QString> fields;
    const Run run = RunTool(QStringLiteral("pdfinfo"), {pdf});
    for (const QString &line : QString::fromUtf8(run.Out).split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0)
            fields.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return fields;
}

// The text as pdftotext extracts it, ligatures and all.
inline QString PdfText(const QString &pdf)
{
    return QString::fromUtf8(RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).Out);
}

// The XMP packet, from its begin to its end marker.
inline QByteArray XmpPacket(const QString &pdf)
{
    const QByteArray bytes = TestFiles::ReadAll(pdf);
    const qsizetype begin = bytes.indexOf("<?xpacket begin");
    const qsizetype end = bytes.indexOf("<?xpacket end", begin);
    return begin < 0 || end < 0 ? QByteArray() : bytes.mid(begin, end - begin);
}

struct Word
{
    QString Text;
    QRectF Box; // in points
    int Page = 0;
};

struct Page
{
    double Width = 0;
    double Height = 0;
};

// Every word with its box, from pdftotext -bbox; `pages` gets the page sizes.
inline QList<Word> PdfWords(const QString &pdf, QList<Page> *pages = nullptr)
{
    const QString html = QString::fromUtf8(RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}).Out);
    static const QRegularExpression tag(QStringLiteral(
        "<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|"
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<Word> words;
    int page = 0;
    for (auto match = tag.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        if (!m.captured(1).isEmpty()) {
            ++page;
            if (pages)
                pages->append({m.captured(1).toDouble(), m.captured(2).toDouble()});
            continue;
        }
        const QPointF topLeft(m.captured(3).toDouble(), m.captured(4).toDouble());
        const QPointF bottomRight(m.captured(5).toDouble(), m.captured(6).toDouble());
        QString text = m.captured(7);
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&")).replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        words.append({text, QRectF(topLeft, bottomRight), page});
    }
    return words;
}

// A CSV file's rows as Python's csv module reads it, the byte order mark
// taken off as a spreadsheet takes it; empty when python3 failed (the
// reason in `error`).
inline QList<QStringList> CsvRows(const QString &csv, QString &error)
{
    static const QString script = QStringLiteral(
        "import csv, json, sys\n"
        "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
        "    json.dump(list(csv.reader(f)), sys.stdout)\n");
    const Run run = RunTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, csv});
    if (run.Exit != 0) {
        error = QStringLiteral("python3 exit %1: %2").arg(run.Exit).arg(QString::fromUtf8(run.Err));
        return {};
    }
    QList<QStringList> rows;
    for (const QJsonValue &row : QJsonDocument::fromJson(run.Out).array()) {
        QStringList cells;
        for (const QJsonValue &cell : row.toArray())
            cells << cell.toString();
        rows << cells;
    }
    return rows;
}

// The same rows with each cell that Python's float() takes as a number (a
// double), every other cell as its text: what a script summing a column
// would get.
inline QList<QVariantList> CsvValues(const QString &csv, QString &error)
{
    static const QString script = QStringLiteral(
        "import csv, json, sys\n"
        "def value(text):\n"
        "    try:\n"
        "        return float(text)\n"
        "    except ValueError:\n"
        "        return text\n"
        "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
        "    json.dump([[value(c) for c in row] for row in csv.reader(f)], sys.stdout)\n");
    const Run run = RunTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, csv});
    if (run.Exit != 0) {
        error = QStringLiteral("python3 exit %1: %2").arg(run.Exit).arg(QString::fromUtf8(run.Err));
        return {};
    }
    QList<QVariantList> rows;
    for (const QJsonValue &row : QJsonDocument::fromJson(run.Out).array()) {
        QVariantList cells;
        for (const QJsonValue &cell : row.toArray())
            cells << (cell.isDouble() ? QVariant(cell.toDouble()) : QVariant(cell.toString()));
        rows << cells;
    }
    return rows;
}

// A report's CSV in its parts: the title and header lines above the first
// blank row, and the table (with the summary) under it.
template<typename Row>
QList<Row> CsvHeaderPart(const QList<Row> &rows)
{
    const auto blank = std::find_if(rows.begin(), rows.end(), [](const Row &row) { return row.isEmpty(); });
    return QList<Row>(rows.begin(), blank);
}
template<typename Row>
QList<Row> CsvTablePart(const QList<Row> &rows)
{
    const auto blank = std::find_if(rows.begin(), rows.end(), [](const Row &row) { return row.isEmpty(); });
    return blank == rows.end() ? QList<Row>() : QList<Row>(blank + 1, rows.end());
}

} // namespace DocumentCheck
