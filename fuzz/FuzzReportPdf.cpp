// A report file read from any bytes and exported as a PDF in memory: the
// export completes with a whole PDF document whatever the rows hold.
#include "FuzzChecks.h"
#include "FuzzReportDoc.h"

#include "view/PdfExport.h"

#include <QGuiApplication>

#include <memory>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Fonts and the PDF engine need a GUI application; no display is used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzReport report(FuzzBytes(data, size));
    const QByteArray pdf = PdfExport::Render(report.Doc, "FUZZ.LLR");
    FUZZ_CHECK(pdf.startsWith("%PDF-"));
    FUZZ_CHECK(pdf.trimmed().endsWith("%%EOF"));
    return 0;
}
