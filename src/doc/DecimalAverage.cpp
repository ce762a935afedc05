#include "doc/DecimalAverage.h"

#include <cmath>
#include <limits>

namespace {

// A decimal number as written: |value| = the digits of Int and Frac read as
// one integer, x 10^-Scale. Arithmetic on the digits is exact for any length
// of cell; Small holds that integer when it has at most 17 significant digits,
// for the 64-bit path that nearly every cell takes.
struct Decimal
{
    bool Negative = false;
    QByteArrayView Int;
    QByteArrayView Frac;
    std::optional<quint64> Small;

    qsizetype Scale() const { return Frac.size(); }
    QByteArray Digits() const { return Int.toByteArray().append(Frac); }
};

// Integers below this stay exact, and sums and roundings of them stay within
// 64 bits.
constexpr quint64 SmallLimit = 100'000'000'000'000'000ULL; // 10^17

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<Decimal> ParseDecimal(QByteArrayView cell)
{
    cell = cell.trimmed();
    Decimal d;
    qsizetype i = 0;
    if (!cell.isEmpty() && (cell[0] == '+' || cell[0] == '-'))
        d.Negative = cell[i++] == '-';
    const qsizetype intStart = i;
    while (i < cell.size() && IsDigit(cell[i]))
        ++i;
    d.Int = cell.sliced(intStart, i - intStart);
    if (i < cell.size() && cell[i] == '.') {
        const qsizetype fracStart = ++i;
        while (i < cell.size() && IsDigit(cell[i]))
            ++i;
        d.Frac = cell.sliced(fracStart, i - fracStart);
    }
    if (i != cell.size() || (d.Int.isEmpty() && d.Frac.isEmpty()))
        return std::nullopt;

    quint64 value = 0;
    for (const QByteArrayView part : {d.Int, d.Frac}) {
        for (const char c : part) {
            if (value >= SmallLimit / 10)
                return d;
            value = value * 10 + quint64(c - '0');
        }
    }
    d.Small = value;
    return d;
}

// value x 10^by, when that stays below SmallLimit.
std::optional<quint64> ScaleUp(quint64 value, qsizetype by)
{
    for (; by > 0; --by) {
        if (value >= SmallLimit / 10)
            return std::nullopt;
        value *= 10;
    }
    return value;
}

// The 64-bit form of RoundHalfOf below, for `twice` < 10 x SmallLimit.
std::optional<quint64> RoundHalfOfSmall(quint64 twice, qsizetype scale, int decimals)
{
    if (scale < decimals) {
        const std::optional<quint64> scaled = ScaleUp(twice, decimals - scale);
        if (!scaled)
            return std::nullopt;
        twice = *scaled;
        scale = decimals;
    }
    quint64 unit = 1; // 10^k, k = scale - decimals
    for (qsizetype k = scale - decimals; k > 0; --k) {
        if (unit >= SmallLimit)
            return std::nullopt;
        unit *= 10;
    }
    return (twice + unit) / (2 * unit);
}

void PadLeft(QByteArray &digits, qsizetype size)
{
    if (digits.size() < size)
        digits.prepend(size - digits.size(), '0');
}

QByteArray Add(QByteArray a, QByteArray b)
{
    const qsizetype size = std::max(a.size(), b.size()) + 1;
    PadLeft(a, size);
    PadLeft(b, size);
    int carry = 0;
    for (qsizetype i = size - 1; i >= 0; --i) {
        const int sum = (a[i] - '0') + (b[i] - '0') + carry;
        a[i] = char('0' + sum % 10);
        carry = sum / 10;
    }
    return a;
}

// a - b for a >= b, both of the same length.
QByteArray Subtract(QByteArray a, const QByteArray &b)
{
    int borrow = 0;
    for (qsizetype i = a.size() - 1; i >= 0; --i) {
        int diff = (a[i] - '0') - (b[i] - '0') - borrow;
        borrow = diff < 0;
        a[i] = char('0' + diff + 10 * borrow);
    }
    return a;
}

QByteArray Halve(QByteArray digits)
{
    int rest = 0;
    for (char &c : digits) {
        const int value = rest * 10 + (c - '0');
        c = char('0' + value / 2);
        rest = value % 2;
    }
    return digits;
}

// Half of `twice` (at `scale`) rounded to `decimals` places, halves away from
// zero: floor((twice + 10^k) / (2 x 10^k)) with k = scale - decimals.
QByteArray RoundHalfOf(QByteArray twice, qsizetype scale, int decimals)
{
    if (scale < decimals) {
        twice.append(decimals - scale, '0');
        scale = decimals;
    }
    const qsizetype k = scale - decimals;
    QByteArray sum = Add(twice, '1' + QByteArray(k, '0'));
    sum.chop(k);
    return Halve(sum);
}

// Like "%.*f": at least one digit before the point.
QByteArray Format(bool negative, QByteArrayView digits, int decimals)
{
    while (digits.size() > decimals + 1 && digits.front() == '0')
        digits = digits.sliced(1);
    QByteArray text;
    text.reserve(digits.size() + decimals + 3);
    if (negative)
        text.append('-');
    if (digits.size() <= decimals)
        text.append('0').append('.').append(decimals - digits.size(), '0').append(digits);
    else if (decimals == 0)
        text.append(digits);
    else
        text.append(digits.first(digits.size() - decimals)).append('.').append(digits.last(decimals));
    return text;
}

std::optional<float> ReadSingle(QByteArrayView cell)
{
    bool ok = false;
    const float value = cell.trimmed().toFloat(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The average through single precision. An exact binary half at the second
// decimal (0.625) is moved one step away from zero first, because the C
// library rounds those to even.
QByteArray SinglePrecisionAverage(float a, float b)
{
    double average = (double(a) + double(b)) * 0.5;
    const double hundredths2 = std::nearbyint(average * 200);
    if (std::fma(average, 200, -hundredths2) == 0 && std::fmod(hundredths2, 2) != 0)
        average = std::nextafter(average, std::copysign(std::numeric_limits<double>::infinity(), average));
    QByteArray text = QByteArray::number(std::fabs(average), 'f', 2);
    if (std::signbit(average))
        text.prepend('-');
    return text;
}

} // namespace

std::optional<QByteArray> RoundDecimalText(QByteArrayView cell, int decimals)
{
    const std::optional<Decimal> d = ParseDecimal(cell);
    if (!d)
        return std::nullopt;
    if (d->Small) {
        if (const auto q = RoundHalfOfSmall(2 * *d->Small, d->Scale(), decimals))
            return Format(d->Negative, QByteArray::number(*q), decimals);
    }
    const QByteArray digits = d->Digits();
    return Format(d->Negative, RoundHalfOf(Add(digits, digits), d->Scale(), decimals), decimals);
}

std::optional<QByteArray> AverageLossCells(QByteArrayView a, QByteArrayView b)
{
    const std::optional<Decimal> da = ParseDecimal(a);
    const std::optional<Decimal> db = ParseDecimal(b);
    if (!da || !db) {
        const std::optional<float> fa = ReadSingle(a);
        const std::optional<float> fb = ReadSingle(b);
        if (!fa || !fb)
            return std::nullopt;
        return SinglePrecisionAverage(*fa, *fb);
    }
    const qsizetype scale = std::max(da->Scale(), db->Scale());

    // The sign follows IEEE addition: -0 + -0 is -0, x + -x is +0.
    if (da->Small && db->Small) {
        const std::optional<quint64> ma = ScaleUp(*da->Small, scale - da->Scale());
        const std::optional<quint64> mb = ScaleUp(*db->Small, scale - db->Scale());
        if (ma && mb) {
            quint64 sum = 0;
            bool negative = false;
            if (da->Negative == db->Negative) {
                sum = *ma + *mb;
                negative = da->Negative;
            } else if (*ma != *mb) {
                sum = *ma > *mb ? *ma - *mb : *mb - *ma;
                negative = *ma > *mb ? da->Negative : db->Negative;
            }
            if (const auto q = RoundHalfOfSmall(sum, scale, 2))
                return Format(negative, QByteArray::number(*q), 2);
        }
    }

    QByteArray ma = da->Digits() + QByteArray(scale - da->Scale(), '0');
    QByteArray mb = db->Digits() + QByteArray(scale - db->Scale(), '0');
    const qsizetype size = std::max(ma.size(), mb.size());
    PadLeft(ma, size);
    PadLeft(mb, size);
    QByteArray sum;
    bool negative = false;
    if (da->Negative == db->Negative) {
        sum = Add(ma, mb);
        negative = da->Negative;
    } else if (ma != mb) {
        const bool aLarger = mb < ma; // same length: byte order is numeric order
        sum = aLarger ? Subtract(ma, mb) : Subtract(mb, ma);
        negative = aLarger ? da->Negative : db->Negative;
    } else {
        sum = "0";
    }
    return Format(negative, RoundHalfOf(sum, scale, 2), 2);
}
