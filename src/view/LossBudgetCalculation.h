#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// A link's make-up, as typed: decimal texts and counts.
struct LinkMakeUp
{
    std::array<QString, 2> Wavelengths;            // "850 nm", "1300 nm"
    std::array<QByteArray, 2> AttenuationDbPerKm;
    QByteArray LengthMetres;
    int ConnectorPairs = 0;
    QByteArray ConnectorPairDb;
    int Splices = 0;
    QByteArray SpliceDb;
    QByteArray AllowanceDb;
};

// The loss budget of a link at each wavelength: length x attenuation +
// connector pairs + splices + allowance, exact on the typed decimals and
// rounded half away from zero to 0.01 dB.
struct LossBudgetWorking
{
    QStringList Lines;                // one line per term, per wavelength
    std::array<QByteArray, 2> Budgets; // "8.8"
    QString Error;                    // what to correct; empty when the rest is valid

    // "X/Y" for the budget edit.
    QByteArray BudgetText() const { return Budgets[0] + '/' + Budgets[1]; }
};

LossBudgetWorking CalculateLossBudget(const LinkMakeUp &link);
