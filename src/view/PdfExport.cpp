#include "view/PdfExport.h"

#include "doc/CQelwinDoc.h"
#include "doc/HeaderBlock.h"
#include "doc/SafeWrite.h"
#include "doc/Text8.h"
#include "view/DrawReport.h"
#include "view/PainterSurface.h"
#include "view/PdfAuthor.h"

#include <QBuffer>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace {

// As a printer's high resolution: the same pages as printing gives.
constexpr int PrintResolution = 1200;

// The value of the header item `name`: the last one, as the display
// settings take it.
QByteArray HeaderValue(const CQelwinDoc &doc, const QByteArray &name)
{
    QByteArray value;
    for (const HeaderItemList::Item item : doc.HeaderItems) {
        if (item.Name == name)
            value = item.Value.toByteArray();
    }
    return value;
}

} // namespace

void PdfExport::Prepare(QPdfWriter &writer, const QString &title)
{
    // PDF/A-1b: what archives take, with every font embedded.
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setResolution(PrintResolution);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Tarnwell"));
}

QPageLayout PdfExport::PageLayout()
{
    const bool letter = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    return QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

QByteArray PdfExport::Render(CQelwinDoc &doc, const QString &title)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The writer finishes the file when it is destroyed.
        QPdfWriter writer(&pdf);
        const QByteArray reportTitle = HeaderValue(doc, HiddenItem::Title).trimmed();
        Prepare(writer, reportTitle.isEmpty() ? title : From8Bit(reportTitle));
        writer.setPageLayout(PageLayout());
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        const QSize printable = writer.pageLayout().paintRectPixels(writer.resolution()).size();
        PainterSurface surface(painter, printable, &writer);
        const ReportPassResult result = DrawReport(doc, surface, {true, title});
        if (!painter.end() || !result.Completed)
            return {};
    }
    // A file the author cannot be put into is still the report.
    const QByteArray withAuthor = PdfAuthor::Add(pdf.data(), From8Bit(HeaderValue(doc, OperatorItem).trimmed()));
    return withAuthor.isEmpty() ? pdf.data() : withAuthor;
}

bool PdfExport::Write(CQelwinDoc &doc, const QString &title, const QString &path, QString &error)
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
