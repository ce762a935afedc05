/*
 * Supplies the fibre presets as one shared list, built on the first call and returned by
 * reference.
 */
#include "res/LossBudgetDefaults.h"

namespace LossBudgetDefaults {

const QList<FibreType> &FibreTypes()
{
    // The two inner lists pair up by position: OM1 has 3.5 at 850 nm and 1.5 at 1300 nm. The
    // attenuations are kept as decimal text, not as floating-point numbers.
    static const QList<FibreType> types = {
        {QStringLiteral("Multimode OM1"), {QStringLiteral("850 nm"), QStringLiteral("1300 nm")}, {"3.5", "1.5"}},
        {QStringLiteral("Multimode OM2"), {QStringLiteral("850 nm"), QStringLiteral("1300 nm")}, {"3.5", "1.5"}},
        {QStringLiteral("Multimode OM3"), {QStringLiteral("850 nm"), QStringLiteral("1300 nm")}, {"3.5", "1.5"}},
        {QStringLiteral("Multimode OM4"), {QStringLiteral("850 nm"), QStringLiteral("1300 nm")}, {"3.5", "1.5"}},
        {QStringLiteral("Singlemode OS1a"), {QStringLiteral("1310 nm"), QStringLiteral("1550 nm")}, {"1.0", "1.0"}},
        {QStringLiteral("Singlemode OS2"), {QStringLiteral("1310 nm"), QStringLiteral("1550 nm")}, {"0.4", "0.4"}},
    };
    return types;
}

} // namespace LossBudgetDefaults
