#include "doc/ExactDecimal.h"

#include <algorithm>
#include <vector>

namespace {

// Exponents beyond this are far outside any loss or budget; clamping them
// keeps a cell such as "1e999999" from growing a million digits.
constexpr int ExponentLimit = 400;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

qsizetype SkipDigits(QByteArrayView text, qsizetype i)
{
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i;
}

QByteArrayView WithoutLeadingZeros(QByteArrayView digits)
{
    while (digits.size() > 1 && digits.front() == '0')
        digits = digits.sliced(1);
    return digits;
}

int CompareMagnitudes(QByteArrayView a, QByteArrayView b)
{
    a = WithoutLeadingZeros(a);
    b = WithoutLeadingZeros(b);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a < b ? -1 : (b < a ? 1 : 0);
}

QByteArray AddMagnitudes(const QByteArray &a, const QByteArray &b)
{
    QByteArray sum(std::max(a.size(), b.size()) + 1, '0');
    int carry = 0;
    for (qsizetype i = 0; i < sum.size(); ++i) {
        const int da = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
        const int db = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        const int digit = da + db + carry;
        sum[sum.size() - 1 - i] = char('0' + digit % 10);
        carry = digit / 10;
    }
    return sum;
}

// a - b for a >= b.
QByteArray SubtractMagnitudes(QByteArray a, const QByteArray &b)
{
    int borrow = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const int db = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        int digit = a[a.size() - 1 - i] - '0' - db - borrow;
        borrow = digit < 0;
        a[a.size() - 1 - i] = char('0' + digit + 10 * borrow);
    }
    return a;
}

// Whole-number division by a small positive divisor, remainder dropped.
QByteArray DivideMagnitude(const QByteArray &digits, int divisor)
{
    QByteArray quotient(digits.size(), '0');
    qint64 rest = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        rest = rest * 10 + (digits[i] - '0');
        quotient[i] = char('0' + rest / divisor);
        rest %= divisor;
    }
    return quotient;
}

} // namespace

ExactDecimal ExactDecimal::FromInt(qint64 value)
{
    ExactDecimal d;
    d.Negative = value < 0;
    d.Digits = QByteArray::number(value).remove(0, value < 0 ? 1 : 0);
    return d;
}

std::optional<ExactDecimal> ExactDecimal::Leading(QByteArrayView text, qsizetype *end)
{
    qsizetype i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    ExactDecimal d;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        d.Negative = text[i++] == '-';
    const qsizetype intStart = i;
    i = SkipDigits(text, i);
    QByteArray digits = text.sliced(intStart, i - intStart).toByteArray();
    qsizetype fraction = 0;
    if (i < text.size() && text[i] == '.') {
        const qsizetype fracStart = ++i;
        i = SkipDigits(text, i);
        fraction = i - fracStart;
        digits += text.sliced(fracStart, fraction).toByteArray();
    }
    if (digits.isEmpty())
        return std::nullopt;

    qint64 exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        qsizetype e = i + 1;
        const bool minus = e < text.size() && text[e] == '-';
        if (e < text.size() && (text[e] == '+' || text[e] == '-'))
            ++e;
        const qsizetype expEnd = SkipDigits(text, e);
        if (expEnd > e) {
            for (qsizetype k = e; k < expEnd && exponent <= ExponentLimit; ++k)
                exponent = exponent * 10 + (text[k] - '0');
            exponent = std::min<qint64>(exponent, ExponentLimit) * (minus ? -1 : 1);
            i = expEnd;
        }
    }

    const qint64 scale = fraction - exponent;
    if (scale < 0)
        digits.append(QByteArray(-scale, '0'));
    d.Digits = digits;
    d.Scale = int(std::max<qint64>(scale, 0));
    d.Normalise();
    if (end)
        *end = i;
    return d;
}

std::optional<ExactDecimal> ExactDecimal::Parse(QByteArrayView text)
{
    qsizetype end = 0;
    const std::optional<ExactDecimal> d = Leading(text, &end);
    if (!d || !std::all_of(text.begin() + end, text.end(), IsBlank))
        return std::nullopt;
    return d;
}

void ExactDecimal::Normalise()
{
    qsizetype zeros = 0;
    while (zeros + 1 < Digits.size() && Digits[zeros] == '0')
        ++zeros;
    Digits.remove(0, zeros);
    while (Scale > 0 && Digits.size() > 1 && Digits.endsWith('0')) {
        Digits.chop(1);
        --Scale;
    }
    if (Digits == "0") {
        Scale = 0;
        Negative = false;
    }
}

ExactDecimal ExactDecimal::Abs() const
{
    ExactDecimal d = *this;
    d.Negative = false;
    return d;
}

ExactDecimal ExactDecimal::operator-() const
{
    ExactDecimal d = *this;
    d.Negative = !IsZero() && !Negative;
    return d;
}

ExactDecimal ExactDecimal::Shifted(int places) const
{
    ExactDecimal d = *this;
    if (places >= 0) {
        d.Scale += places;
    } else if (-places <= d.Scale) {
        d.Scale += places;
    } else {
        d.Digits.append(QByteArray(-places - d.Scale, '0'));
        d.Scale = 0;
    }
    d.Normalise();
    return d;
}

ExactDecimal operator+(const ExactDecimal &a, const ExactDecimal &b)
{
    const int scale = std::max(a.Scale, b.Scale);
    const QByteArray ma = a.Digits + QByteArray(scale - a.Scale, '0');
    const QByteArray mb = b.Digits + QByteArray(scale - b.Scale, '0');
    ExactDecimal sum;
    sum.Scale = scale;
    if (a.Negative == b.Negative) {
        sum.Digits = AddMagnitudes(ma, mb);
        sum.Negative = a.Negative;
    } else if (CompareMagnitudes(ma, mb) >= 0) {
        sum.Digits = SubtractMagnitudes(ma, mb);
        sum.Negative = a.Negative;
    } else {
        sum.Digits = SubtractMagnitudes(mb, ma);
        sum.Negative = b.Negative;
    }
    sum.Normalise();
    return sum;
}

ExactDecimal operator*(const ExactDecimal &a, const ExactDecimal &b)
{
    std::vector<int> columns(size_t(a.Digits.size() + b.Digits.size()), 0);
    for (qsizetype i = 0; i < a.Digits.size(); ++i)
        for (qsizetype j = 0; j < b.Digits.size(); ++j)
            columns[size_t(i + j + 1)] += (a.Digits[i] - '0') * (b.Digits[j] - '0');
    QByteArray digits(qsizetype(columns.size()), '0');
    int carry = 0;
    for (size_t k = columns.size(); k-- > 0;) {
        const int value = columns[k] + carry;
        digits[qsizetype(k)] = char('0' + value % 10);
        carry = value / 10;
    }
    ExactDecimal product;
    product.Digits = digits;
    product.Scale = a.Scale + b.Scale;
    product.Negative = a.Negative != b.Negative;
    product.Normalise();
    return product;
}

std::strong_ordering operator<=>(const ExactDecimal &a, const ExactDecimal &b)
{
    if (a.Negative != b.Negative)
        return a.Negative ? std::strong_ordering::less : std::strong_ordering::greater;
    const int scale = std::max(a.Scale, b.Scale);
    const int magnitude = CompareMagnitudes(a.Digits + QByteArray(scale - a.Scale, '0'),
                                            b.Digits + QByteArray(scale - b.Scale, '0'));
    const int order = a.Negative ? -magnitude : magnitude;
    return order < 0 ? std::strong_ordering::less
                     : (order > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

QByteArray ExactDecimal::Rounded(int decimals, int divisor) const
{
    // q = floor((2N + divisor x 10^k) / (2 x divisor x 10^k)), N the digits at
    // `decimals` places (k of them beyond): halves away from zero. Dividing
    // in three steps (by the divisor, by 10^k, by 2) gives the same floor.
    QByteArray n = Digits;
    int k = Scale - decimals;
    if (k < 0) {
        n.append(QByteArray(-k, '0'));
        k = 0;
    }
    QByteArray q = AddMagnitudes(AddMagnitudes(n, n), QByteArray::number(divisor) + QByteArray(k, '0'));
    q = DivideMagnitude(q, divisor);
    q.chop(k);
    q = DivideMagnitude(q.isEmpty() ? QByteArray("0") : q, 2);

    qsizetype zeros = 0;
    while (zeros + 1 < q.size() && q[zeros] == '0')
        ++zeros;
    q.remove(0, zeros);
    if (q.size() <= decimals)
        q.prepend(QByteArray(decimals + 1 - q.size(), '0'));
    if (decimals > 0)
        q.insert(q.size() - decimals, '.');
    return Negative ? '-' + q : q;
}

QByteArray ExactDecimal::Text() const
{
    QByteArray text = Digits;
    if (Scale > 0) {
        if (text.size() <= Scale)
            text.prepend(QByteArray(Scale + 1 - text.size(), '0'));
        text.insert(text.size() - Scale, '.');
    }
    return Negative ? '-' + text : text;
}
