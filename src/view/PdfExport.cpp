#include "view/PdfExport.h"

#include "doc/SafeWrite.h"
#include "doc/Text8.h"
#include "view/DrawReport.h"
#include "view/PainterSurface.h"
#include "view/PrintJob.h"

#include <QFile>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

QPageLayout PdfExport::PageLayout()
{
    const bool letter = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    return QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

bool PdfExport::Write(CQelwinDoc &doc, const QByteArray &title, const QString &path, QString &error)
{
    // The printer writes into a scratch folder; the finished PDF then
    // replaces the target in one step, so a failure never leaves it cut.
    const QTemporaryDir scratch;
    const QString drawn = scratch.filePath(QStringLiteral("report.pdf"));
    if (!scratch.isValid()) {
        error = QStringLiteral("Cannot write the PDF file %1:\n%2").arg(path, scratch.errorString());
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(drawn);
    printer.setPageLayout(PageLayout());
    printer.setDocName(From8Bit(title));
    printer.setCreator(QStringLiteral("Tarnwell"));

    QPainter painter;
    if (!painter.begin(&printer)) {
        error = QStringLiteral("Cannot write the PDF file %1.").arg(path);
        return false;
    }
    PainterSurface surface(painter, PrintJob::PrintableSize(printer), &printer);
    const ReportPassResult result = DrawReport(doc, surface, {true, title});
    // end() writes the rest of the file; a full scratch disk shows in its result.
    const bool ended = painter.end();
    QFile pdf(drawn);
    QString reason;
    if (!result.Completed || !ended || !pdf.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot write the PDF file %1.").arg(path);
        return false;
    }
    const QByteArray bytes = pdf.readAll();
    // Qt's PDF writer does not report a failed write (a full disk): a file
    // cut short lacks the end-of-file marker that closes every PDF.
    if (!bytes.trimmed().endsWith("%%EOF")) {
        error = QStringLiteral("Cannot write the PDF file %1:\nThe disk may be full.").arg(path);
        return false;
    }
    if (pdf.error() != QFileDevice::NoError || !WriteFileSafely(path, bytes, reason)) {
        error = QStringLiteral("Cannot write the PDF file %1:\n%2").arg(path, reason.isEmpty() ? pdf.errorString() : reason);
        return false;
    }
    return true;
}
