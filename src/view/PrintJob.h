#pragma once

#include <QSize>
#include <QString>

class CQelwinView;
class PrintHost;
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

    // Runs the job to its end; false when nothing was printed.
    bool Run();

    // The page area the drawing pass uses on `printer`, in device units.
    static QSize PrintableSize(const QPrinter &printer);

private:
    bool LoadNext(const QString &path);

    CQelwinView &View;
    PrintHost &Host;
};
