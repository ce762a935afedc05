#pragma once

#include "view/DrawReport.h"

#include <QPageLayout>
#include <QSize>
#include <QString>
#include <optional>

class CQelwinView;
class PrintHost;
class PrintStatusDialog;
class QPainter;
class QPrinter;

// One print job of a report window: the print request, the status window,
// the whole report (its own page breaks come from DrawReport) and, when
// printing unattended, every further queued report file in the same job,
// each on new pages with its own numbering. Cancel abandons the job: nothing
// of it reaches the printer.
class PrintJob
{
public:
    // The longest job name the printing system is given.
    static constexpr int JobNameLength = 31;

    PrintJob(CQelwinView &view, PrintHost &host);

    // Starts the job on `layout` (as the preview last showed it) rather
    // than Print Setup's.
    void UsePageLayout(const QPageLayout &layout) { Layout = layout; }

    // Runs the job to its end; false when nothing was printed.
    bool Run();

    // The page area the drawing pass uses on `printer`, in device units.
    static QSize PrintableSize(const QPrinter &printer);
    // Draws the whole report of `view` on `printer` through `painter`, begun
    // on it, breaking pages as printed: the print job and the preview both
    // paint through here. `status`, when given, follows the pages and can
    // abandon them.
    static ReportPassResult PaintPages(CQelwinView &view, QPainter &painter, QPrinter &printer,
                                       PrintStatusDialog *status = nullptr);

private:
    bool LoadNext(const QString &path);

    CQelwinView &View;
    PrintHost &Host;
    std::optional<QPageLayout> Layout;
};
