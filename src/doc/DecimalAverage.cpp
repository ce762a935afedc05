#include "doc/DecimalAverage.h"

#include <charconv>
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

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Fills `d` (a fresh Decimal) from the cell; false when the cell is not plain
// decimal text. Filling the caller's Decimal in place, rather than returning
// one, keeps the compiler from copying it through the stack in pieces, which
// cost more than the parsing.
bool ParseDecimal(QByteArrayView cell, Decimal &d)
{
    if (!cell.isEmpty() && (IsSpace(cell.front()) || IsSpace(cell.back())))
        cell = cell.trimmed();
    const char *at = cell.data();
    const char *const end = at + cell.size();
    if (at != end && (*at == '+' || *at == '-'))
        d.Negative = *at++ == '-';

    // One pass over the digits, reading them into Small while they fit.
    quint64 value = 0;
    bool small = true;
    auto digits = [&] {
        const char *const start = at;
        for (; at != end && IsDigit(*at); ++at) {
            if (value >= SmallLimit / 10)
                small = false;
            else
                value = value * 10 + quint64(*at - '0');
        }
        return QByteArrayView(start, at - start);
    };
    d.Int = digits();
    if (at != end && *at == '.') {
        ++at;
        d.Frac = digits();
    }
    if (at != end || (d.Int.isEmpty() && d.Frac.isEmpty()))
        return false;
    if (small)
        d.Small = value;
    return true;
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
    // Cells as written by the units already have the places wanted: a shift
    // then does what a 64-bit division would do at many times its cost.
    if (unit == 1)
        return (twice + 1) >> 1;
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

// Appends like "%.*f": at least one digit before the point.
void AppendFormatted(QByteArray &out, bool negative, QByteArrayView digits, int decimals)
{
    while (digits.size() > decimals + 1 && digits.front() == '0')
        digits = digits.sliced(1);
    if (negative)
        out.append('-');
    if (digits.size() <= decimals)
        out.append('0').append('.').append(decimals - digits.size(), '0').append(digits);
    else if (decimals == 0)
        out.append(digits);
    else
        out.append(digits.first(digits.size() - decimals)).append('.').append(digits.last(decimals));
}

// The same for a value held in 64 bits: its digits are written straight into
// `out`, from the last one back, with no text of the number made first.
void AppendFormatted(QByteArray &out, bool negative, quint64 value, int decimals)
{
    int digits = 1;
    for (quint64 rest = value / 10; rest != 0; rest /= 10)
        ++digits;
    digits = std::max(digits, decimals + 1);
    const qsizetype start = out.size();
    out.resize(start + qsizetype(negative) + digits + (decimals > 0 ? 1 : 0));
    char *at = out.data() + out.size();
    for (int i = 0; i < digits; ++i) {
        if (i == decimals && decimals > 0)
            *--at = '.';
        *--at = char('0' + value % 10);
        value /= 10;
    }
    if (negative)
        *--at = '-';
}

} // namespace

char *WriteHundredths(char *out, quint64 hundredths)
{
    out = std::to_chars(out, out + 20, hundredths / 100).ptr;
    const auto cents = unsigned(hundredths % 100);
    out[0] = '.';
    out[1] = char('0' + cents / 10);
    out[2] = char('0' + cents % 10);
    return out + 3;
}

char *WriteUnitAverageLoss(char *out, QByteArrayView a, QByteArrayView b)
{
    UnitValue va;
    UnitValue vb;
    const char *const aEnd = a.data() + a.size();
    const char *const bEnd = b.data() + b.size();
    const char *const aStop = ReadUnitValue(a.data(), aEnd, va);
    const char *const bStop = ReadUnitValue(b.data(), bEnd, vb);
    if (!aStop || aStop != aEnd || !bStop || bStop != bEnd)
        return nullptr;
    return WriteUnitAverage(out, va, vb);
}

bool IsPlainDecimal(QByteArrayView cell)
{
    Decimal d;
    return ParseDecimal(cell, d);
}

std::optional<QByteArray> RoundDecimalText(QByteArrayView cell, int decimals)
{
    Decimal d;
    if (!ParseDecimal(cell, d))
        return std::nullopt;
    QByteArray text;
    if (d.Small) {
        if (const auto q = RoundHalfOfSmall(2 * *d.Small, d.Scale(), decimals)) {
            AppendFormatted(text, d.Negative, *q, decimals);
            return text;
        }
    }
    const QByteArray digits = d.Digits();
    AppendFormatted(text, d.Negative, RoundHalfOf(Add(digits, digits), d.Scale(), decimals), decimals);
    return text;
}

bool AppendAverageLoss(QByteArray &out, QByteArrayView a, QByteArrayView b)
{
    const qsizetype start = out.size();
    out.resize(start + UnitAverageRoom);
    if (const char *end = WriteUnitAverageLoss(out.data() + start, a, b)) {
        out.truncate(end - out.constData());
        return true;
    }
    out.truncate(start);

    Decimal da;
    Decimal db;
    if (!ParseDecimal(a, da) || !ParseDecimal(b, db))
        return false;
    const qsizetype scale = std::max(da.Scale(), db.Scale());

    // The sign follows IEEE addition: -0 + -0 is -0, x + -x is +0.
    if (da.Small && db.Small) {
        const std::optional<quint64> ma = ScaleUp(*da.Small, scale - da.Scale());
        const std::optional<quint64> mb = ScaleUp(*db.Small, scale - db.Scale());
        if (ma && mb) {
            const SignedSum sum(*ma, da.Negative, *mb, db.Negative);
            if (const auto q = RoundHalfOfSmall(sum.Magnitude, scale, 2)) {
                AppendFormatted(out, sum.Negative, *q, 2);
                return true;
            }
        }
    }

    QByteArray ma = da.Digits() + QByteArray(scale - da.Scale(), '0');
    QByteArray mb = db.Digits() + QByteArray(scale - db.Scale(), '0');
    const qsizetype size = std::max(ma.size(), mb.size());
    PadLeft(ma, size);
    PadLeft(mb, size);
    QByteArray sum;
    bool negative = false;
    if (da.Negative == db.Negative) {
        sum = Add(ma, mb);
        negative = da.Negative;
    } else if (ma != mb) {
        const bool aLarger = mb < ma; // same length: byte order is numeric order
        sum = aLarger ? Subtract(ma, mb) : Subtract(mb, ma);
        negative = aLarger ? da.Negative : db.Negative;
    } else {
        sum = "0";
    }
    AppendFormatted(out, negative, RoundHalfOf(sum, scale, 2), 2);
    return true;
}

std::optional<QByteArray> AverageLossCells(QByteArrayView a, QByteArrayView b)
{
    QByteArray text;
    if (!AppendAverageLoss(text, a, b))
        return std::nullopt;
    return text;
}
