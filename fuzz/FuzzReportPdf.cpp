// A report file read from any bytes and exported as a PDF in memory: the
// export completes with a whole PDF document whatever the rows hold.
#include "FuzzChecks.h"
#include "FuzzReportDoc.h"

#include "view/PdfExport.h"

#include <QGuiApplication>

#include <algorithm>
#include <memory>

namespace {

// Every page costs a compressed stream, and the document its fonts: an input
// of many short rows made dozens of pages a run and cut the runs to a few a
// second. Long reports are the drawing target's; here an input is cut to
// this size and its table to about three pages, enough for page breaks, the
// headings on every page and the summary block after them.
constexpr size_t MaxInput = 1024;
constexpr qsizetype MaxRows = 120;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Fonts and the PDF engine need a GUI application; no display is used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzReport report(FuzzBytes(data, std::min(size, MaxInput)));
    if (report.Doc.ReportLines.size() > MaxRows)
        report.Doc.ReportLines.truncate(MaxRows);
    const QByteArray pdf = PdfExport::Render(report.Doc, QStringLiteral("FUZZ.LLR"));
    FUZZ_CHECK(pdf.startsWith("%PDF-"));
    FUZZ_CHECK(pdf.trimmed().endsWith("%%EOF"));
    return 0;
}
