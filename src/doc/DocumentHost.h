#pragma once

#include "doc/ReportRequest.h"

#include <QString>

// The running application as a report document sees it: the report request,
// the count of open reports, and a way to tell the user something. The
// application shows messages in message boxes; a console tool prints them.
class DocumentHost
{
public:
    virtual ~DocumentHost() = default;

    virtual const ReportRequest &Request() const = 0;
    virtual void ShowMessage(const QString &text) = 0;
    // A report was built or read: it now counts as open.
    virtual void ReportOpened() = 0;
    // A document closes; `wasCounted` tells whether ReportOpened was called for it.
    virtual void ReportClosed(bool wasCounted) = 0;
};
