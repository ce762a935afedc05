/*
 * Converts file names between the system's bytes and QString without losing any byte.
 * FileNameFromNative decodes the runs that SequenceLength finds valid and turns each other byte
 * into a lone low surrogate; NativeFileName finds those surrogates and puts the bytes back. The
 * two must agree on the escape range, or a name read from a folder would no longer open.
 */
#include "doc/NativeFileName.h"

#include <string>

namespace {

// A stray byte is added to this: 0xE9 becomes U+DCE9. Bytes below 0x80 are always valid, so
// escapes start at U+DC80.
constexpr char16_t EscapeBase = 0xDC00;

// The length of the valid UTF-8 sequence at `at`, or 0 when its first byte
// does not begin one.
size_t SequenceLength(const std::string &bytes, size_t at)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    size_t length = 0;
    // The range allowed for the second byte. Some lead bytes narrow it below; later bytes always
    // have the full 0x80 to 0xBF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong form
        else if (lead == 0xED)
            high = 0x9F; // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F; // nothing past U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the name is not valid, and this test keeps the reads below
    // inside the string.
    if (at + length > bytes.size())
        return 0;
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    }
    return length;
}

} // namespace

QString FileNameFromNative(const std::filesystem::path &path)
{
    const std::string &bytes = path.native();
    QString name;
    name.reserve(qsizetype(bytes.size()));
    size_t valid = 0; // the start of the valid run not yet added
    size_t at = 0;
    while (at < bytes.size()) {
        const size_t length = SequenceLength(bytes, at);
        if (length > 0) {
            at += length;
            continue;
        }
        // The valid run before the stray byte goes in first, to keep the order. For the bytes 'a',
        // 0xE9, 'b' this adds "a", then U+DCE9, and the next run starts at 'b', which is added
        // after the loop.
        name += QString::fromUtf8(bytes.data() + valid, qsizetype(at - valid));
        name += QChar(char16_t(EscapeBase + static_cast<unsigned char>(bytes[at])));
        valid = ++at;
    }
    name += QString::fromUtf8(bytes.data() + valid, qsizetype(at - valid));
    return name;
}

std::filesystem::path NativeFileName(const QString &name)
{
    std::string bytes;
    bytes.reserve(size_t(name.size()));
    qsizetype valid = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        // A low surrogate after a high one is half of a real character, not an escape: U+1F480 is
        // D83D DC80, and taking its second half for byte 0x80 would break the name.
        const bool pairedLow = i > 0 && name[i - 1].isHighSurrogate();
        if (unit < EscapeBase + 0x80 || unit > EscapeBase + 0xFF || pairedLow)
            continue;
        bytes += name.sliced(valid, i - valid).toStdString();
        bytes += char(unit - EscapeBase);
        valid = i + 1;
    }
    bytes += name.sliced(valid).toStdString();
    return std::filesystem::path(std::move(bytes));
}

QStringList CommandLineArguments(int argc, char *argv[])
{
    QStringList arguments;
    // Taken from argv itself, where the bytes are still as the system passed them.
    for (int i = 0; i < argc; ++i)
        arguments << FileNameFromNative(std::filesystem::path(argv[i]));
    return arguments;
}
