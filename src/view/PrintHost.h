#pragma once

#include <QStringList>

class CQelwinView;
class QPrinter;
class QWidget;

// What a print job needs of the application: its unattended-print state and
// queue, the printer choices, the print dialog, messages, the main window it
// disables, and the close and exit at the end of an unattended job.
class PrintHost
{
public:
    virtual ~PrintHost() = default;

    // Batch and command-line printing: no dialog, the default printer.
    virtual bool PrintsUnattended() const = 0;
    // The report files still to print; the first is the one already open.
    virtual QStringList &PendingPrintFiles() = 0;

    // Sets up a new job's printer from Print Setup's choices or the default
    // printer; false when there is no printer to print on without asking.
    virtual bool SetUpPrinter(QPrinter &printer) = 0;
    // The print dialog over `view`, a file print proposing a name from its
    // report; false when the user cancelled it.
    virtual bool AskPrinter(CQelwinView &view, QPrinter &printer) = 0;
    // A job ended well: `reports` reports (the first named `document`) on
    // `pages` pages, on the printer `destination` or into that file.
    virtual void JobPrinted(const QString &document, int reports, const QString &destination, bool toFile, int pages) = 0;
    virtual void ShowPrintMessage(const QString &text) = 0;
    // The main window, disabled while a job runs.
    virtual QWidget *PrintOwner() = 0;
    // An unattended job is over: close its report and, when asked, exit.
    virtual void EndUnattendedPrint(CQelwinView &view) = 0;
    // An unattended job that never started: its report stays open, and the
    // next report opened must not print by surprise.
    virtual void AbandonUnattendedPrint() = 0;
};
