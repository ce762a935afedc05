/*
 * Finds the extent of a number by scanning characters, then gives exactly that range to
 * std::from_chars, which ignores the locale. The sign is taken off beforehand and put back at the
 * end, since from_chars does not accept a plus. LeadingInt and LeadingFloat return nothing when
 * there are no digits. OneDecimalLoss rounds the decimal text itself where it can and goes through
 * LeadingFloat otherwise.
 */
#include "view/ReportNumbers.h"

#include "doc/DecimalAverage.h"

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

qsizetype SkipBlanks(QByteArrayView text, qsizetype i)
{
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return i;
}

qsizetype SkipDigits(QByteArrayView text, qsizetype i)
{
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i;
}

} // namespace

std::optional<int> LeadingInt(QByteArrayView text)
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
    // from_chars leaves `value` at 0 on overflow, so the largest number is put in for the clamp to
    // work on: "-99999999999999999999" ends as the smallest int.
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
    // Digits on one side of the point are enough: "5." and ".5" are numbers, "." is not.
    bool digits = i > number;
    if (i < text.size() && text[i] == '.') {
        const qsizetype fraction = i + 1;
        i = SkipDigits(text, fraction);
        digits = digits || i > fraction;
    }
    if (!digits)
        return std::nullopt;
    // from_chars reports too large and too small with the same error, so the sign of the exponent
    // tells them apart: "1e-999" becomes 0, "1e999" infinity.
    bool tinyExponent = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        qsizetype e = i + 1;
        const bool minus = e < text.size() && text[e] == '-';
        if (e < text.size() && (text[e] == '+' || text[e] == '-'))
            ++e;
        const qsizetype end = SkipDigits(text, e);
        // An exponent without digits is not part of the number: "2e+" reads as 2.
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
    // Converting a double beyond the float range is undefined, so a value such as 1e39 becomes
    // infinity first.
    if (std::abs(value) > double(std::numeric_limits<float>::max()))
        value = std::numeric_limits<double>::infinity();
    const float single = float(value);
    return negative ? -single : single;
}

QByteArray OneDecimalLoss(const QByteArray &cell)
{
    if (const std::optional<QByteArray> rounded = RoundDecimalText(cell, 1))
        return rounded->startsWith('-') ? *rounded : ' ' + *rounded;

    // A cell without a number counts as zero and shows " 0.0".
    const float value = LeadingFloat(cell).value_or(0.0f);
    // Room for every float: the largest has 39 digits before the point, 42 characters with sign,
    // point and one decimal.
    std::string text(64, '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 1);
    if (result.ec != std::errc())
        return std::signbit(value) ? "-inf" : " inf";
    text.resize(size_t(result.ptr - text.data()));
    // The sign bit is tested rather than `value < 0`, because negative zero also prints its own
    // minus and must not get a blank as well.
    return (std::signbit(value) ? QByteArray() : QByteArray(" ")) + QByteArray::fromStdString(text);
}
