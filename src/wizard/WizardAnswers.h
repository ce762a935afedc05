#pragma once

#include "wizard/PageHistory.h"

#include <QFont>
#include <QString>

// The answers of one wizard run, shared by all pages; only the finish page
// copies them out into the report request.
struct WizardAnswers
{
    QFont TitleFont;
    int ConnectorType = 1;          // 1 single fibre, 2 dual-fibre assembly, 3 multi-fibre
    int FibersPerConnector = 1;
    QString FiberType = QStringLiteral("Single-mode");
    QString LocationA;
    QString LocationB;
    QString Title;
    QString Operator;
    QString Customer;
    QString LossBudget = QStringLiteral("0.0");
    int Precision = 102;            // set by the budget page before it is read
    int TestMethod = 0;             // 0 uni-directional, 1 bi-directional
    int DataLocation = 2;           // 2 one unit, 3 two units, 4 local disk
    int FirstUnitFile = 0;          // 11 odd, 22 even; 0 until the first unit supplied one
    int LossBudgetFlag = 0;
    ::PageHistory PageHistory;
};
