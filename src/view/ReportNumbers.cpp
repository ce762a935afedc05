#include "view/ReportNumbers.h"

#include <QByteArrayView>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

qsizetype SkipBlanks(const QByteArray &text, qsizetype i)
{
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return i;
}

qsizetype SkipDigits(const QByteArray &text, qsizetype i)
{
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i;
}

// Adds one to a string of decimal digits.
void Increment(std::string &digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

std::optional<int> LeadingInt(const QByteArray &text)
{
    qsizetype i = SkipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const qsizetype end = SkipDigits(text, i);
    if (end == i)
        return std::nullopt;
    long long value = 0;
    const auto [ptr, ec] = std::from_chars(text.constData() + i, text.constData() + end, value);
    Q_UNUSED(ptr);
    if (ec == std::errc::result_out_of_range)
        value = std::numeric_limits<long long>::max();
    value = negative ? -value : value;
    return int(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::optional<float> LeadingFloat(const QByteArray &text)
{
    qsizetype i = SkipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const qsizetype number = i;
    i = SkipDigits(text, i);
    bool digits = i > number;
    if (i < text.size() && text[i] == '.') {
        const qsizetype fraction = i + 1;
        i = SkipDigits(text, fraction);
        digits = digits || i > fraction;
    }
    if (!digits)
        return std::nullopt;
    bool tinyExponent = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        qsizetype e = i + 1;
        const bool minus = e < text.size() && text[e] == '-';
        if (e < text.size() && (text[e] == '+' || text[e] == '-'))
            ++e;
        const qsizetype end = SkipDigits(text, e);
        if (end > e) {
            i = end;
            tinyExponent = minus;
        }
    }
    double value = 0;
    const auto [ptr, ec] = std::from_chars(text.constData() + number, text.constData() + i, value);
    Q_UNUSED(ptr);
    // Out of range reads as zero (underflow) or infinity (overflow), as "%f" does.
    if (ec == std::errc::result_out_of_range)
        value = tinyExponent ? 0.0 : std::numeric_limits<double>::infinity();
    if (std::abs(value) > double(std::numeric_limits<float>::max()))
        value = std::numeric_limits<double>::infinity();
    const float single = float(value);
    return negative ? -single : single;
}

QByteArray OneDecimalLoss(const QByteArray &cell)
{
    // Plain decimal text: blanks, a sign, digits with an optional point.
    qsizetype i = SkipBlanks(cell, 0);
    bool negative = false;
    if (i < cell.size() && (cell[i] == '+' || cell[i] == '-'))
        negative = cell[i++] == '-';
    const qsizetype whole = i;
    const qsizetype wholeEnd = SkipDigits(cell, whole);
    qsizetype fraction = wholeEnd;
    qsizetype end = wholeEnd;
    if (end < cell.size() && cell[end] == '.') {
        fraction = end + 1;
        end = SkipDigits(cell, fraction);
    }
    const bool plain = (wholeEnd > whole || end > fraction) && SkipBlanks(cell, end) == cell.size();

    if (!plain) {
        const float value = LeadingFloat(cell).value_or(0.0f);
        std::string text(64, '\0');
        const auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 1);
        if (result.ec != std::errc())
            return std::signbit(value) ? "-inf" : " inf";
        text.resize(size_t(result.ptr - text.data()));
        return (std::signbit(value) ? QByteArray() : QByteArray(" ")) + QByteArray::fromStdString(text);
    }

    // Tenths as a digit string: the whole digits and the first decimal, plus
    // one when the second decimal is 5 or more (halves away from zero).
    std::string tenths(cell.constData() + whole, size_t(wholeEnd - whole));
    if (tenths.empty())
        tenths = "0";
    tenths += fraction < end ? cell[fraction] : '0';
    if (fraction + 1 < end && cell[fraction + 1] >= '5')
        Increment(tenths);
    const size_t nonZero = std::min(tenths.find_first_not_of('0'), tenths.size() - 2);
    tenths.erase(0, nonZero);
    tenths.insert(tenths.size() - 1, 1, '.');
    return QByteArray(negative ? "-" : " ") + QByteArray::fromStdString(tenths);
}
