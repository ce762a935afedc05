#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <compare>
#include <optional>

// A decimal number held as its digits, so that sums, differences and products
// of the cells' decimal text stay exact and a result is rounded once, at the
// end, the way a technician checking by hand would round it.
class ExactDecimal
{
public:
    ExactDecimal() = default; // zero
    static ExactDecimal FromInt(qint64 value);

    // The number at the start of `text` as "%f" reads it: leading blanks, a
    // sign, digits with an optional point, an optional exponent; the rest is
    // ignored. nullopt when the text does not start with a number. `end`, when
    // given, receives the position after the number.
    static std::optional<ExactDecimal> Leading(QByteArrayView text, qsizetype *end = nullptr);
    // The whole text as a number (blanks around it allowed), else nullopt.
    static std::optional<ExactDecimal> Parse(QByteArrayView text);

    bool IsNegative() const { return Negative; }
    bool IsZero() const { return Digits == "0"; }
    ExactDecimal Abs() const;
    ExactDecimal operator-() const;
    // The value times 10^-places.
    ExactDecimal Shifted(int places) const;

    friend ExactDecimal operator+(const ExactDecimal &a, const ExactDecimal &b);
    friend ExactDecimal operator-(const ExactDecimal &a, const ExactDecimal &b) { return a + -b; }
    friend ExactDecimal operator*(const ExactDecimal &a, const ExactDecimal &b);
    friend std::strong_ordering operator<=>(const ExactDecimal &a, const ExactDecimal &b);
    friend bool operator==(const ExactDecimal &a, const ExactDecimal &b) { return (a <=> b) == 0; }

    // The value divided by `divisor` (> 0), rounded to `decimals` places with
    // halves away from zero, written like "%.*f": "0.54", "-0.00" for a small
    // negative value.
    QByteArray Rounded(int decimals, int divisor = 1) const;
    // All the digits, without trailing zeros after the point: "2.6", "7", "-0.05".
    QByteArray Text() const;

private:
    void Normalise();

    bool Negative = false;
    QByteArray Digits = "0"; // the magnitude as a whole number, no leading zeros
    int Scale = 0;           // value = Digits x 10^-Scale, Scale >= 0
};
