#pragma once

#include <QString>
#include <array>

// What the next report is built from: filled by the wizard (or the console
// tool), read by the builders and the header block.
struct ReportRequest
{
    QString Title;
    int Precision = 102;       // 101: 0.1 dB, 102: 0.01 dB
    int LossBudgetFlag = 0;    // 1: the loss budget is applied
    QString LossBudget = QStringLiteral("0.0"); // "2.6/1.9": first/second wavelength
    bool Summary = true;       // the summary block under the loss table
    QString Customer;
    QString Operator;
    QString LocationA;
    QString LocationB;
    bool Bidirectional = false;
    bool OddEvenFiles = false;
    QString DataFile1;         // full paths; "" means no file
    QString DataFile2;
    QString DataFile3;
    QString DataFile4;
    QString FiberType;
    int FibersPerConnector = 1;
    bool KeepDataFiles = false; // false: the files are temporary downloads, deleted once read
    // A location A file and its location B file may hold the same fibre rows
    // (asked of the user; refused otherwise).
    bool AllowIdenticalMeasurements = false;

    std::array<QString, 4> DataFiles() const { return {DataFile1, DataFile2, DataFile3, DataFile4}; }
    void ClearDataFiles() { DataFile1.clear(); DataFile2.clear(); DataFile3.clear(); DataFile4.clear(); }
};
