#include "doc/StorableText.h"

#include <QStringList>

QString StorableTextProblem(const QString &field, const QString &text)
{
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        return QStringLiteral("%1 cannot hold a line break.").arg(field);
    QStringList refused;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character beyond the 16-bit range is a surrogate pair: name it whole.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length - 1;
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
