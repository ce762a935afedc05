// Draws a sample bidirectional report (connector groups, "LOW" and "Check!"
// cells) in its report window and saves the window as a PNG; run it under
// the offscreen platform to refresh docs/report-view.png.
#include "ViewFixtures.h"
#include "view/CQelwinView.h"

#include <QApplication>
#include <QPixmap>

using namespace ViewFixtures;

// Takes the output path as its first argument, by default report-view.png in the current
// directory, and returns 1 when the picture cannot be written.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("report-view.png");

    RecordingDocumentHost host;
    CQelwinDoc doc(host);
    // Fibre 3 reads -99.00 in cell 1, which draws "LOW" there and in cell 5. Fibre 5 averages
    // -2.54 at 1550nm, over the budget of 2.0 set below, which gives its "Check!".
    doc.ReportLines = Lines(BidirCaption, BidirWavelengths,
                            "dBr\t-10.02dBm\t-10.48dBm\t-10.11dBm\t-10.39dBm\t\t",
                            {
                                "1\t-0.35\t-0.47\t-0.30\t-0.41\t-0.33\t-0.44",
                                "2\t-0.41\t-0.52\t-0.36\t-0.45\t-0.39\t-0.49",
                                "3\t-99.00\t-0.58\t-0.38\t-0.51\t-50.69\t-0.55",
                                "4\t-0.33\t-0.46\t-0.29\t-0.42\t-0.31\t-0.44",
                                "5\t-0.36\t-2.61\t-0.32\t-2.47\t-0.34\t-2.54",
                                "6\t-0.28\t-0.40\t-0.26\t-0.38\t-0.27\t-0.39",
                                "7\t-0.31\t-0.43\t-0.35\t-0.47\t-0.33\t-0.45",
                                "8\t-0.25\t-0.39\t-0.27\t-0.41\t-0.26\t-0.40",
                            });
    // Connectors of 4 split the eight fibres into two full groups, and precision 101 shows one
    // decimal, so -0.35 appears as -0.4.
    doc.HeaderItems = Items({{"Report created", "Monday, January 06, 2003"},
                             {"Data Files Used", "SITEA001.DAT, SITEB001.DAT"},
                             {"Fiber type", "Singlemode"},
                             {"Operator", "K. Lindqvist"},
                             {"Customer", "Harbour Networks"},
                             {"Location A", "Exchange North"},
                             {"Location B", "Depot 4"}},
                            "Link Loss Report: Harbour Backbone", "4", "2.0", "1", "101");

    CQelwinView view(doc);
    view.resize(900, 560);
    view.show();
    // Delivers the pending show and resize events, as the program never enters the event loop.
    app.processEvents();
    // No format is passed, so QPixmap takes it from the file name's suffix; a name without a known
    // suffix fails here.
    if (!view.grab().save(output)) {
        qWarning("cannot write %s", qPrintable(output));
        return 1;
    }
    return 0;
}
