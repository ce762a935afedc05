#pragma once

#include <QString>

class QPrinter;

// The system's print queues as the print job needs them beyond QPrinter:
// the port a printer is connected to, and handing a finished job over.
// A job is spooled as a PDF first and only handed over once complete, so a
// cancelled job never reaches the printer.
namespace PrintQueue {

// True when jobs for native printers are spooled here and submitted whole.
bool SpoolsJobs();
// The printer's port (its device address); "" when unknown.
QString PortName(const QString &printer);
// Sends the finished PDF at `pdfPath` to the printer `settings` names, with
// its media, orientation, copies and sides. False with `error` on failure.
bool Submit(const QPrinter &settings, const QString &pdfPath, const QString &jobName, QString &error);

} // namespace PrintQueue
