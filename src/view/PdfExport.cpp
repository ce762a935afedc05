#include "view/PdfExport.h"

#include "doc/SafeWrite.h"
#include "doc/Text8.h"
#include "view/DrawReport.h"
#include "view/PainterSurface.h"

#include <QBuffer>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace {

// As a printer's high resolution: the same pages as printing gives.
constexpr int PrintResolution = 1200;

} // namespace

QPageLayout PdfExport::PageLayout()
{
    const bool letter = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    return QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

QByteArray PdfExport::Render(CQelwinDoc &doc, const QByteArray &title)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The writer finishes the file when it is destroyed.
        QPdfWriter writer(&pdf);
        writer.setResolution(PrintResolution);
        writer.setPageLayout(PageLayout());
        writer.setTitle(From8Bit(title));
        writer.setCreator(QStringLiteral("Tarnwell"));
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        const QSize printable = writer.pageLayout().paintRectPixels(writer.resolution()).size();
        PainterSurface surface(painter, printable, &writer);
        const ReportPassResult result = DrawReport(doc, surface, {true, title});
        if (!painter.end() || !result.Completed)
            return {};
    }
    return pdf.data();
}

bool PdfExport::Write(CQelwinDoc &doc, const QByteArray &title, const QString &path, QString &error)
{
    return WriteRendered(Render(doc, title), path, error);
}

bool PdfExport::WriteRendered(const QByteArray &pdf, const QString &path, QString &error)
{
    QString reason;
    if (pdf.isEmpty() || !WriteFileSafely(path, pdf, reason)) {
        error = reason.isEmpty() ? QStringLiteral("Cannot write the PDF file %1.").arg(path)
                                 : QStringLiteral("Cannot write the PDF file %1:\n%2").arg(path, reason);
        return false;
    }
    return true;
}
