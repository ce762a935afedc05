// The report window, painted offscreen into an image as on the screen:
//   BM_Repaint/N       a repaint of a window scrolled to the middle of a
//                      bidirectional report of N fibres (100 and 10,000);
//   BM_RepaintAtEnd/N  the same scrolled to the end, where the summary block
//                      shows;
//   BM_Resize/N        resizing the window, which works out its scroll
//                      extent and the width of the report again;
//   BM_OpenAndShow/N   opening the report file of N fibres and painting the
//                      window's first screen (wall time; the window's
//                      teardown is not counted).
#include "BenchData.h"
#include "GuiBenchMain.h"
#include "doc/CQelwinDoc.h"
#include "doc/QuietDocumentHost.h"
#include "doc/HeaderBlock.h"
#include "doc/ReportBuilders.h"
#include "doc/ReportFile.h"
#include "view/CQelwinView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QSize WindowSize(800, 600);

// A built bidirectional report of `fibres` rows as the wizard makes it:
// connectors of 12, the loss budget checked, shown to 0.1 dB.
void FillReport(CQelwinDoc &doc, int fibres)
{
    BuildOutcome built = BuildBidirReport(BenchData::Cached(fibres, 1, 1, 1), BenchData::Cached(fibres, 1, 1, 3));
    ReportRequest request;
    request.Title = QStringLiteral("Trunk 7, north duct");
    request.Operator = QStringLiteral("Kim");
    request.Customer = QStringLiteral("Acme Fibre");
    request.LocationA = QStringLiteral("Exchange");
    request.LocationB = QStringLiteral("Cabinet 12");
    request.FiberType = QStringLiteral("Singlemode");
    request.FibersPerConnector = 12;
    request.LossBudget = QStringLiteral("2.0");
    request.LossBudgetFlag = 1;
    request.Precision = 101;
    AddHeaderBlock(built.Items, request, QDate(2026, 12, 15));
    doc.ReportLines = std::move(built.Lines);
    doc.HeaderItems = std::move(built.Items);
}

void Paint(CQelwinView &view, QImage &image)
{
    view.viewport()->render(&image);
    benchmark::DoNotOptimize(image.constBits());
}

// A window on a report of state.range(0) fibres, shown and scrolled to
// `scrolled` (0 the top, 1 the end), whose first paint built its index.
struct ShownReport
{
    QuietDocumentHost Host;
    CQelwinDoc Doc{Host};
    CQelwinView View{Doc};
    QImage Image;

    ShownReport(benchmark::State &state, double scrolled)
    {
        FillReport(Doc, int(state.range(0)));
        View.resize(WindowSize);
        View.show();
        QApplication::processEvents();
        View.verticalScrollBar()->setValue(int(View.verticalScrollBar()->maximum() * scrolled));
        Image = QImage(View.viewport()->size(), QImage::Format_RGB32);
        Paint(View, Image);
    }
};

void Repaint(benchmark::State &state, double scrolled)
{
    ShownReport shown(state, scrolled);
    for (auto _ : state)
        Paint(shown.View, shown.Image);
    state.counters["fibres"] = double(state.range(0));
}

void BM_Repaint(benchmark::State &state) { Repaint(state, 0.5); }
void BM_RepaintAtEnd(benchmark::State &state) { Repaint(state, 1.0); }

void BM_Resize(benchmark::State &state)
{
    ShownReport shown(state, 0.5);
    bool wider = false;
    for (auto _ : state) {
        wider = !wider;
        shown.View.resize(WindowSize + QSize(wider ? 40 : 0, 0));
    }
    state.counters["fibres"] = double(state.range(0));
}

void BM_OpenAndShow(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("REPORT.LLR"));
    {
        QuietDocumentHost host;
        CQelwinDoc doc(host);
        FillReport(doc, int(state.range(0)));
        QString error;
        if (!doc.Save(path, error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
    QuietDocumentHost host;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto doc = std::make_unique<CQelwinDoc>(host);
        QString error;
        if (!doc->Load(path, error))
            state.SkipWithError(qPrintable(error));
        auto view = std::make_unique<CQelwinView>(*doc);
        view->resize(WindowSize);
        view->show();
        QImage image(view->viewport()->size(), QImage::Format_RGB32);
        Paint(*view, image);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        view.reset();
        doc.reset();
    }
    state.counters["fibres"] = double(state.range(0));
}

BENCHMARK(BM_Repaint)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintAtEnd)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Resize)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenAndShow)->Arg(100)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunGuiBenchmarks(argc, argv);
}
