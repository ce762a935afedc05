/*
 * Checks a text in a fixed order and returns the message for the first check that fails: line
 * breaks, a refused TAB, other control characters, then characters above 0xFF. The last two checks
 * gather their distinct offenders before reporting, so one message names them all.
 */
#include "doc/StorableText.h"

#include <QStringList>

namespace {

// A byte the report reader takes for binary data, or one that ends a line.
bool IsControl(QChar c, TabInText tab)
{
    const char16_t u = c.unicode();
    if (u == u'\t')
        return tab == TabInText::Refused;
    return u < 0x20 || u == 0x7f;
}

} // namespace

QString StorableTextProblem(const QString &field, const QString &text, TabInText tab)
{
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        return QStringLiteral("%1 cannot hold a line break.").arg(field);
    if (tab == TabInText::Refused && text.contains(QLatin1Char('\t')))
        return QStringLiteral("%1 cannot hold a TAB.").arg(field);
    QStringList controls;
    for (const QChar c : text) {
        if (!IsControl(c, tab))
            continue;
        // Codes are listed once, in order of first appearance: the bytes 0x1B, 0x07, 0x1B read as
        // "0x1B 0x07".
        if (const QString code = QString::asprintf("0x%02X", unsigned(c.unicode())); !controls.contains(code))
            controls << code;
    }
    // One arg() call fills all three places together, so a "%2" inside the field name stays plain
    // text.
    if (!controls.isEmpty())
        return QStringLiteral("%1 cannot hold %2 (%3): a report stores lines of text only.")
            .arg(field, controls.size() == 1 ? QStringLiteral("the control character") : QStringLiteral("the control characters"),
                 controls.join(QStringLiteral(" ")));
    QStringList refused;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character beyond the 16-bit range is a surrogate pair: name it whole.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        // With the loop's own step this passes over both units of a pair.
        i += length - 1;
        // "é" (U+00E9) passes and "€" (U+20AC) is refused.
        if (character.size() == 1 && character[0].unicode() <= 0xff)
            continue;
        if (!refused.contains(character))
            refused << character;
    }
    if (refused.isEmpty())
        return {};
    return QStringLiteral("%1 cannot hold %2 (%3): a report stores Western European letters only.")
        .arg(field, refused.size() == 1 ? QStringLiteral("the character") : QStringLiteral("the characters"),
             refused.join(QStringLiteral(" ")));
}
