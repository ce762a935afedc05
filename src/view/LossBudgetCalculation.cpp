/*
 * Works out the loss budget of a link at two wavelengths from typed texts, together with the lines
 * that show the working. The texts are parsed first, and a bad one ends the calculation with a
 * message and no lines or budgets. The terms are then added as exact decimals and rounded only
 * where they are turned into text.
 */
#include "view/LossBudgetCalculation.h"

#include "doc/ExactDecimal.h"

namespace {

// Rounded to 0.01 and shown without needless zeros: "7.0", "0.75", "8.8".
QString Db(const ExactDecimal &value)
{
    QByteArray text = value.Rounded(2);
    // At most one zero goes, so 7.00 becomes 7.0 and keeps a decimal.
    if (text.endsWith('0'))
        text.chop(1);
    return QString::fromLatin1(text);
}

// A typed amount: plain decimal text, not negative.
std::optional<ExactDecimal> Amount(const QByteArray &text)
{
    const std::optional<ExactDecimal> value = ExactDecimal::Parse(text);
    if (!value || value->IsNegative())
        return std::nullopt;
    return value;
}

} // namespace

LossBudgetWorking CalculateLossBudget(const LinkMakeUp &link)
{
    LossBudgetWorking working;
    const auto length = Amount(link.LengthMetres);
    const auto pair = Amount(link.ConnectorPairDb);
    const auto splice = Amount(link.SpliceDb);
    const auto allowance = Amount(link.AllowanceDb);
    if (!length)
        working.Error = QStringLiteral("Type the length of the link in metres.");
    else if (!pair)
        working.Error = QStringLiteral("Type the loss of a connector pair in dB.");
    else if (!splice)
        working.Error = QStringLiteral("Type the loss of a splice in dB.");
    else if (!allowance)
        working.Error = QStringLiteral("Type the allowance in dB (0 for none).");
    // Stops at the first error, so an earlier message is not replaced.
    for (size_t k = 0; k < 2 && working.Error.isEmpty(); ++k) {
        if (!Amount(link.AttenuationDbPerKm[k]))
            working.Error = QStringLiteral("Type the attenuation at %1 in dB/km.").arg(link.Wavelengths[k]);
    }
    // Past this point every amount has parsed, which the dereferences below rely on.
    if (!working.Error.isEmpty())
        return working;

    const ExactDecimal connectors = ExactDecimal::FromInt(link.ConnectorPairs) * *pair;
    const ExactDecimal splices = ExactDecimal::FromInt(link.Splices) * *splice;
    for (size_t k = 0; k < 2; ++k) {
        const ExactDecimal attenuation = *Amount(link.AttenuationDbPerKm[k]);
        // 2000 m x 3.5 dB/km gives 7000, which the shift turns into 7 dB.
        const ExactDecimal fibre = (*length * attenuation).Shifted(3); // metres to km
        // Sums the unrounded terms, so the total may differ from the terms as shown: 1.004 and
        // 0.504 show as 1.0 and 0.5, but their sum 1.508 as 1.51.
        const ExactDecimal budget = fibre + connectors + splices + *allowance;
        working.Lines << QStringLiteral("At %1:").arg(link.Wavelengths[k])
                      << QStringLiteral("  Fiber: %1 m x %2 dB/km = %3 dB")
                             .arg(QString::fromLatin1(length->Text()), QString::fromLatin1(attenuation.Text()), Db(fibre))
                      << QStringLiteral("  Connector pairs: %1 x %2 dB = %3 dB")
                             .arg(link.ConnectorPairs)
                             .arg(QString::fromLatin1(pair->Text()), Db(connectors))
                      << QStringLiteral("  Splices: %1 x %2 dB = %3 dB")
                             .arg(link.Splices)
                             .arg(QString::fromLatin1(splice->Text()), Db(splices))
                      << QStringLiteral("  Allowance: %1 dB").arg(Db(*allowance))
                      << QStringLiteral("  Budget: %1 + %2 + %3 + %4 = %5 dB")
                             .arg(Db(fibre), Db(connectors), Db(splices), Db(*allowance), Db(budget));
        working.Budgets[k] = Db(budget).toLatin1();
    }
    return working;
}
