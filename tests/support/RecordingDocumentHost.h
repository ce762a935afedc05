#pragma once

#include "doc/DocumentHost.h"

#include <QStringList>

// A document host that keeps the request it is given and records every
// message a document shows, for tests to read back.
class RecordingDocumentHost : public DocumentHost
{
public:
    ReportRequest Req;
    QStringList Messages;

    const ReportRequest &Request() const override { return Req; }
    void ShowMessage(const QString &text) override { Messages << text; }
    void ReportOpened() override {}
    void ReportClosed(bool) override {}
};
