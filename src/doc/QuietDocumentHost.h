#pragma once

#include "doc/DocumentHost.h"

// A host for documents read outside the application's windows (exports,
// tools, fuzzing): an empty request, no messages, nothing counted.
class QuietDocumentHost : public DocumentHost
{
public:
    ReportRequest Req;

    const ReportRequest &Request() const override { return Req; }
    void ShowMessage(const QString &) override {}
    void ReportOpened() override {}
    void ReportClosed(bool) override {}
};
