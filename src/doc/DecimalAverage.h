#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

// Loss values are decimal text written by the units ("0.35", "-7.25"). Binary
// floating point turns most decimal halves into near-halves (0.35 is stored as
// 0.3499999...), so rounding them for display or averaging them through float
// or double gives results a technician checking by hand would not get. These
// functions work on the decimal digits themselves.

// Rounds a cell holding plain decimal text (surrounding spaces, an optional
// "+" or "-", digits with an optional decimal point and at least one digit) to
// `decimals` places, halves away from zero: "0.25" to 1 place is "0.3",
// "-0.25" is "-0.3". The text looks like C's "%.*f" of that value: at least
// one digit before the point, and a "-" on every negative value, also when it
// rounds to zero ("-0.04" gives "-0.0"). nullopt when the cell is not plain
// decimal text (empty, a word, an exponent form). `decimals` must be >= 0.
std::optional<QByteArray> RoundDecimalText(QByteArrayView cell, int decimals);

// Whether a cell is plain decimal text as RoundDecimalText reads it.
bool IsPlainDecimal(QByteArrayView cell);

// The bidirectional loss of two value cells: (a + b) / 2 to two decimals,
// halves away from zero, formatted like "%3.2f" ("0.63", "-0.00"), exactly.
// nullopt when either cell is not plain decimal text (empty, "3,50", an
// exponent form): a value read some other way could be a misreading.
std::optional<QByteArray> AverageLossCells(QByteArrayView a, QByteArrayView b);
// The same average appended to `out`, for building a report row without a
// text of its own per value; false, with nothing appended, instead of nullopt.
bool AppendAverageLoss(QByteArray &out, QByteArrayView a, QByteArrayView b);

// A loss value as the units write it (an optional sign, digits, at most two
// decimals, no spaces, at most 15 characters) as a count of hundredths.
struct UnitValue
{
    quint64 Hundredths = 0;
    bool Negative = false;
};

// Reads a value in the units' form from `at`, stopping at the first byte that
// cannot continue it or at `end`. Returns where it stopped, or nullptr when
// the bytes read are not such a value (no digit, a third decimal, more than
// 15 characters). Inline: the builders call it for nearly every cell.
inline const char *ReadUnitValue(const char *at, const char *const end, UnitValue &value)
{
    const char *const start = at;
    value.Negative = false;
    if (at != end && (*at == '+' || *at == '-'))
        value.Negative = *at++ == '-';
    const auto isDigit = [](char c) { return unsigned(c - '0') < 10; };
    // The usual shape, a digit, the point and two decimals, without the loops.
    if (end - at >= 4 && isDigit(at[0]) && at[1] == '.' && isDigit(at[2]) && isDigit(at[3])
        && (end - at == 4 || !isDigit(at[4]))) {
        value.Hundredths = quint64(at[0] - '0') * 100 + quint64(at[2] - '0') * 10 + quint64(at[3] - '0');
        return at + 4;
    }
    quint64 hundredths = 0;
    const char *const digitsStart = at;
    for (; at != end && isDigit(*at); ++at)
        hundredths = hundredths * 10 + quint64(*at - '0');
    qsizetype digits = at - digitsStart;
    int decimals = 0;
    if (at != end && *at == '.') {
        for (++at; at != end && isDigit(*at); ++at, ++decimals) {
            if (decimals == 2)
                return nullptr;
            hundredths = hundredths * 10 + quint64(*at - '0');
        }
        digits += decimals;
    }
    // 15 characters keep the count below 10^17, well inside 64 bits.
    if (digits == 0 || at - start > 15)
        return nullptr;
    for (; decimals < 2; ++decimals)
        hundredths *= 10;
    value.Hundredths = hundredths;
    return at;
}

// The room an average of two unit values takes at most.
constexpr qsizetype UnitAverageRoom = 24;

// The sum of two signed values held as magnitude and sign. The sign follows
// IEEE addition: -0 + -0 is -0, x + -x is +0.
struct SignedSum
{
    quint64 Magnitude = 0;
    bool Negative = false;

    SignedSum(quint64 a, bool aNegative, quint64 b, bool bNegative)
    {
        if (aNegative == bNegative) {
            Magnitude = a + b;
            Negative = aNegative;
        } else if (a != b) {
            Magnitude = a > b ? a - b : b - a;
            Negative = a > b ? aNegative : bNegative;
        }
    }
};

// `hundredths` written as a loss with two decimals; the general case of
// WriteUnitAverage, out of line.
char *WriteHundredths(char *out, quint64 hundredths);

// The average of two unit values as AverageLossCells gives it, written at
// `out` with no allocation; returns the end of the text.
inline char *WriteUnitAverage(char *out, UnitValue a, UnitValue b)
{
    const SignedSum twice(a.Hundredths, a.Negative, b.Hundredths, b.Negative); // in hundredths
    const quint64 average = (twice.Magnitude + 1) >> 1; // halves away from zero
    if (twice.Negative)
        *out++ = '-';
    if (average >= 1000)
        return WriteHundredths(out, average);
    // Nearly every loss: one digit before the point. The divisions by 100
    // and 10 as multiplications and shifts, exact for these ranges (the
    // compiler would otherwise emit divide instructions here).
    const auto small = unsigned(average);
    const unsigned whole = (small * 41) >> 12;
    const unsigned cents = small - whole * 100;
    const unsigned tens = (cents * 205) >> 11;
    out[0] = char('0' + whole);
    out[1] = '.';
    out[2] = char('0' + tens);
    out[3] = char('0' + cents - tens * 10);
    return out + 4;
}
// The same for two whole cells, AppendAverageLoss's first try. Returns
// nullptr, with nothing written, when either cell is not in the units' form.
char *WriteUnitAverageLoss(char *out, QByteArrayView a, QByteArrayView b);
