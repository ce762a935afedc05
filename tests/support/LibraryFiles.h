#pragma once

// Report files for the library tests: small generated reports that pass,
// fail or carry no budget, written where a test wants them.
#include "TestFiles.h"
#include "doc/ReportFile.h"

#include <QDateTime>
#include <QFile>

namespace LibraryFiles {

struct ReportShape
{
    QByteArray Title = "Link";
    QByteArray Customer = "Acme";
    int Fibres = 12;
    int Over = 0;             // fibres over the budget of 2.0 dB (-2.50 at 1310nm)
    bool Budget = true;       // LossBudgetFlag
    QByteArray Created = "Monday, March 4, 2024";
    int Low = 0;              // the last fibres: no light at 1310nm
};

// A uni-directional report at 1310nm and 1550nm; fibres 1 to Over are
// over a 2.0 dB budget by 0.50 dB, the others have a margin of 1.40 dB.
inline QByteArray Report(const ReportShape &shape)
{
    ReportRows lines{{"\tLoss A => B"}, {"Wavelength\t1310nm\t1550nm"}, {"dBr\t-10.00dBm\t-10.50dBm"}};
    for (int n = 1; n <= shape.Fibres; ++n)
        lines.append({QByteArray::number(n)
                      + (n > shape.Fibres - shape.Low ? "\t-99.00\t-0.60"
                                                      : n <= shape.Over ? "\t-2.50\t-0.60" : "\t-0.50\t-0.60")});
    const QList<HeaderItem> items{{"Report created", shape.Created}, {"Customer", shape.Customer},
                                  {"Location A", "Hall A"}, {"Location B", "Hall B"},
                                  {"Title", shape.Title}, {"Connector", "1"}, {"LossBudget", "2.0"},
                                  {"LossBudgetFlag", shape.Budget ? "1" : "0"}, {"Precision", "102"}};
    return WriteReportFile(lines, items);
}

// Writes the report with a fixed modification time, so that rows compare.
inline QString Write(const QDir &dir, const QString &name, const ReportShape &shape)
{
    const QString path = TestFiles::Write(dir, name, Report(shape));
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    file.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(9, 30)), QFileDevice::FileModificationTime);
    return path;
}

} // namespace LibraryFiles
