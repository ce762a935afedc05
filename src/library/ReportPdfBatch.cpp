#include "library/ReportPdfBatch.h"

#include "doc/CQelwinDoc.h"
#include "doc/QuietDocumentHost.h"
#include "doc/HeaderBlock.h"
#include "doc/Text8.h"
#include "view/PdfExport.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

ReportPdfBatch ReportPdfBatch::Export(const QStringList &reports, const QString &folder,
                                      const std::function<bool(qsizetype done)> &proceed)
{
    ReportPdfBatch batch;
    // The documents read here are no open reports: not counted, silent.
    QuietDocumentHost host;
    QSet<QString> used;
    const QDir target(folder);
    for (const QString &report : reports) {
        if (proceed && !proceed(batch.Written.size() + batch.Errors.size())) {
            batch.Cancelled = true;
            break;
        }
        const QString base = QFileInfo(report).completeBaseName();
        QString name = base + QStringLiteral(".pdf");
        for (int n = 2; used.contains(name.toLower()); ++n)
            name = QStringLiteral("%1 (%2).pdf").arg(base).arg(n);
        used.insert(name.toLower());

        CQelwinDoc doc(host);
        QString error;
        const QString path = target.filePath(name);
        // The footers name the report by its file, as its window's title does.
        if (!doc.Load(report, error) || !PdfExport::Write(doc, To8Bit(FileNameOf(report)), path, error))
            batch.Errors << error;
        else
            batch.Written << path;
    }
    return batch;
}
