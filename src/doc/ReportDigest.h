#pragma once

#include "doc/HeaderItemList.h"
#include "doc/ReportSummary.h"

#include <QList>
#include <QString>
#include <atomic>

// What a report file says of itself without its rows: its header items and
// the summary of its fibre rows. Read from the file's bytes without keeping
// a row, so that its memory is about the file's size whatever the rows are;
// what the library and a console summary need.
struct ReportDigest
{
    enum class Status { Read, FileError, NoReport };

    HeaderItemList Items;
    ReportSummary Summary;
    qsizetype Rows = 0;       // the report's rows, its caption included
    bool HiddenCells = false; // a row has more cells than are shown

    // Reads the report file `path`. FileError: `error` says why (it could
    // not be read, or not in the memory there is); NoReport: the file holds
    // no report (HoldsReport), `error` says why (NoReportReason). `stop`, when set, ends the reading early (the
    // digest is then incomplete).
    static Status Read(const QString &path, ReportDigest &digest, QString &error,
                       const std::atomic<bool> *stop = nullptr);
    // The same from the file's bytes.
    static ReportDigest Of(const QByteArray &bytes, bool &holdsReport, const std::atomic<bool> *stop = nullptr);
};
