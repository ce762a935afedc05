/*
 * Turns cells into CSV bytes: a text cell is trimmed, made inert if it could be a formula, then
 * quoted, and both line builders join the finished fields without further escaping.
 */
#include "view/CsvText.h"

#include "view/CsvCell.h"

#include <QByteArrayList>
#include <QRegularExpression>

namespace {

bool IsNumber(const QString &text)
{
    // Digits are needed on at least one side of the point: "5.", ".5" and "-1e3" match, "-" and
    // "1,5" do not.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
    return number.match(text).hasMatch();
}

bool LooksLikeFormula(const QString &text)
{
    static const QString starts = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && starts.contains(text.front()) && !IsNumber(text);
}

} // namespace

QByteArray CsvText::Field(const QString &text)
{
    const QString trimmed = text.trimmed();
    // The apostrophe goes in before the quoting, so =A1,B1 ends as "'=A1,B1" with the mark inside
    // the quotes.
    const QByteArray utf8 = (LooksLikeFormula(trimmed) ? QLatin1Char('\'') + trimmed : trimmed).toUtf8();
    if (!utf8.contains(',') && !utf8.contains('"') && !utf8.contains('\n') && !utf8.contains('\r'))
        return utf8;
    QByteArray quoted = utf8;
    // Doubled before the outer pair is added, which must stay single: a"b becomes "a""b".
    quoted.replace("\"", "\"\"");
    return '"' + quoted + '"';
}

QByteArray CsvText::Line(const QStringList &texts)
{
    QByteArrayList fields;
    for (const QString &text : texts)
        fields << Field(text);
    // An empty list still gives CR LF, a blank row.
    return fields.join(',') + "\r\n";
}

QByteArray CsvText::Line(const QList<CsvCell> &cells)
{
    QByteArrayList fields;
    for (const CsvCell &cell : cells)
        fields << cell.Field();
    return fields.join(',') + "\r\n";
}
