#include "view/PdfExport.h"

#include "doc/Text8.h"
#include "view/DrawReport.h"
#include "view/PainterSurface.h"
#include "view/PrintJob.h"

#include <QFile>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

QPageLayout PdfExport::PageLayout()
{
    const bool letter = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    return QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

bool PdfExport::Write(CQelwinDoc &doc, const QByteArray &title, const QString &path, QString &error)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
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
    painter.end();
    if (!result.Completed) {
        QFile::remove(path);
        error = QStringLiteral("Cannot write the PDF file %1.").arg(path);
        return false;
    }
    return true;
}
