#include "doc/DecimalAverage.h"

#include <cmath>
#include <limits>

namespace {

// A decimal number as written: |value| = Digits x 10^-Scale, with Digits the
// ASCII digits, most significant first. Arithmetic on the digits is exact for
// any length of cell.
struct Decimal
{
    bool Negative = false;
    QByteArray Digits;
    qsizetype Scale = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<Decimal> ParseDecimal(QByteArrayView cell)
{
    cell = cell.trimmed();
    Decimal d;
    qsizetype i = 0;
    if (!cell.isEmpty() && (cell[0] == '+' || cell[0] == '-'))
        d.Negative = cell[i++] == '-';
    bool point = false;
    for (; i < cell.size(); ++i) {
        const char c = cell[i];
        if (IsDigit(c)) {
            d.Digits.append(c);
            d.Scale += point;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (d.Digits.isEmpty())
        return std::nullopt;
    return d;
}

void PadLeft(QByteArray &digits, qsizetype size)
{
    if (digits.size() < size)
        digits.prepend(size - digits.size(), '0');
}

// The digits of `d` at a larger or equal scale.
QByteArray AtScale(const Decimal &d, qsizetype scale)
{
    return d.Digits + QByteArray(scale - d.Scale, '0');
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
QByteArray Format(bool negative, const QByteArray &digits, int decimals)
{
    qsizetype first = 0;
    while (first < digits.size() - (decimals + 1) && digits[first] == '0')
        ++first;
    QByteArray text = digits.mid(first);
    PadLeft(text, decimals + 1);
    if (decimals > 0)
        text.insert(text.size() - decimals, '.');
    if (negative)
        text.prepend('-');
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
    return Format(d->Negative, RoundHalfOf(Add(d->Digits, d->Digits), d->Scale, decimals), decimals);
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

    const qsizetype scale = std::max(da->Scale, db->Scale);
    QByteArray ma = AtScale(*da, scale);
    QByteArray mb = AtScale(*db, scale);
    const qsizetype size = std::max(ma.size(), mb.size());
    PadLeft(ma, size);
    PadLeft(mb, size);

    // The sign follows IEEE addition: -0 + -0 is -0, x + -x is +0.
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
