#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>

// The loss budget calculator's presets and defaults, from the public
// cabling standards (ANSI/TIA-568.3-D and ISO/IEC 11801-1): the largest
// attenuation a cabled fibre of each type may have, per km at each of its two
// test wavelengths, and the largest loss of a mated connector pair and of a
// splice.
namespace LossBudgetDefaults {

struct FibreType
{
    QString Name;
    std::array<QString, 2> Wavelengths;      // "850 nm", "1300 nm"
    std::array<QByteArray, 2> AttenuationDbPerKm;
};

const QList<FibreType> &FibreTypes();

inline const QByteArray ConnectorPairDb = "0.75";
inline const QByteArray SpliceDb = "0.3";
inline const QByteArray AllowanceDb = "0";

} // namespace LossBudgetDefaults
