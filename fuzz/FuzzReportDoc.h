#pragma once

// A report document made from fuzzer bytes read as a report file, for the
// targets that draw and export reports.
#include "doc/CQelwinDoc.h"
#include "doc/QuietDocumentHost.h"
#include "doc/ReportFile.h"

struct FuzzReport
{
    explicit FuzzReport(const QByteArray &bytes) : Doc(Host)
    {
        ReadReportFile(bytes, Doc.ReportLines, Doc.HeaderItems);
    }

    QuietDocumentHost Host;
    CQelwinDoc Doc;
};
