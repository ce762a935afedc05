/*
 * Turns a list of report files into PDFs in one folder and tallies the results. All target names
 * are fixed before the first export, so report i goes with target i. Each report handled then ends
 * up in one of Written, Errors or Kept, and StatusLine words the tally; Errors are not in that
 * line.
 */
#include "library/ReportPdfBatch.h"

#include "doc/CQelwinDoc.h"
#include "doc/QuietDocumentHost.h"
#include "doc/HeaderBlock.h"
#include "view/PdfExport.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

QStringList ReportPdfBatch::Targets(const QStringList &reports, const QString &folder)
{
    QStringList targets;
    QSet<QString> used;
    const QDir target(folder);
    for (const QString &report : reports) {
        const QString base = QFileInfo(report).completeBaseName();
        QString name = base + QStringLiteral(".pdf");
        // Names are compared in lower case, so two that differ only in case do not share a file.
        // For a/LINK01.LLR and b/link01.LLR the result is "LINK01.pdf" and "link01 (2).pdf"; a
        // third gets "(3)".
        for (int n = 2; used.contains(name.toLower()); ++n)
            name = QStringLiteral("%1 (%2).pdf").arg(base).arg(n);
        used.insert(name.toLower());
        targets << target.filePath(name);
    }
    return targets;
}

ReportPdfBatch ReportPdfBatch::Export(const QStringList &reports, const QString &folder, bool keepExisting,
                                      const std::function<bool(qsizetype done)> &proceed)
{
    ReportPdfBatch batch;
    // The documents read here are no open reports: not counted, silent.
    QuietDocumentHost host;
    const QStringList targets = Targets(reports, folder);
    for (qsizetype i = 0; i < reports.size(); ++i) {
        // The sum equals i here, as each earlier report added one to exactly one of the three.
        if (proceed && !proceed(batch.Written.size() + batch.Errors.size() + batch.Kept)) {
            batch.Cancelled = true;
            break;
        }
        const QString &report = reports[i];
        const QString &path = targets[i];
        if (keepExisting && QFileInfo::exists(path)) {
            ++batch.Kept;
            continue;
        }
        CQelwinDoc doc(host);
        QString error;
        // The footers name the report by its file, as its window's title does.
        if (!doc.Load(report, error) || !PdfExport::Write(doc, FileNameOf(report), path, error))
            batch.Errors << error;
        else
            batch.Written << path;
    }
    return batch;
}

QString ReportPdfBatch::StatusLine(const QString &folder) const
{
    QString line = QStringLiteral("%1 PDF %2 written to %3")
                       .arg(Written.size())
                       .arg(Written.size() == 1 ? QStringLiteral("file") : QStringLiteral("files"))
                       .arg(QDir::toNativeSeparators(folder));
    if (Kept > 0)
        line += QStringLiteral(", %1 kept").arg(Kept);
    return Cancelled ? QStringLiteral("Cancelled: ") + line : line;
}
