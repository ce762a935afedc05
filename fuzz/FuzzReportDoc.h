#pragma once

// A report document made from fuzzer bytes read as a report file, for the
// targets that draw and export reports.
#include "doc/CQelwinDoc.h"
#include "doc/DocumentHost.h"
#include "doc/ReportFile.h"

class QuietDocumentHost : public DocumentHost
{
public:
    const ReportRequest &Request() const override { return EmptyRequest; }
    void ShowMessage(const QString &) override {}
    void ReportOpened() override {}
    void ReportClosed(bool) override {}

private:
    ReportRequest EmptyRequest;
};

struct FuzzReport
{
    explicit FuzzReport(const QByteArray &bytes) : Doc(Host)
    {
        ReadReportFile(bytes, Doc.ReportLines, Doc.HeaderItems);
    }

    QuietDocumentHost Host;
    CQelwinDoc Doc;
};
