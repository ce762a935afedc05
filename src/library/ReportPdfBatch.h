#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Several report files, each exported to its own PDF in one folder, as
// File > Export PDF... writes one: "LINK01.LLR" becomes "LINK01.pdf". Two
// reports of the same name (from different subfolders) get "LINK01.pdf"
// and "LINK01 (2).pdf". No report window is opened.
struct ReportPdfBatch
{
    QStringList Written; // the PDF files written
    QStringList Errors;  // one message per report that failed
    int Kept = 0;        // existing PDF files left as they were
    bool Cancelled = false; // stopped by `proceed` before the last report

    // The PDF file each report goes to, in `folder`.
    static QStringList Targets(const QStringList &reports, const QString &folder);
    // Writes each report to its target. With `keepExisting` a target that
    // exists already is left alone. `proceed`, when given, is asked before
    // each report with the number of reports done so far; false stops the
    // batch there.
    static ReportPdfBatch Export(const QStringList &reports, const QString &folder, bool keepExisting = false,
                                 const std::function<bool(qsizetype done)> &proceed = {});

    // "1 PDF file written to F", "3 PDF files written to F, 2 kept".
    QString StatusLine(const QString &folder) const;
};
