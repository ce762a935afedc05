/*
 * Walks the name once in UTF-16 units and picks one form for each: a doubled backslash, an escape,
 * or the unit itself.
 */
#include "doc/ShownFileName.h"

namespace {

// The padding keeps the width fixed and the hex is lowercase: a TAB gives \x09, and the stray byte
// U+DCE9, less 0xDC00, gives \xe9.
QString Escaped(char16_t code, int digits)
{
    return (digits == 2 ? QStringLiteral("\\x") : QStringLiteral("\\u")) + QString::number(code, 16).rightJustified(digits, u'0');
}

} // namespace

QString ShownFileName(const QString &name)
{
    QString shown;
    shown.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        const char16_t code = c.unicode();
        // Each half looks at its own neighbour, so both halves of a whole pair pass and are copied
        // in two turns.
        const bool paired = (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate())
                            || (c.isLowSurrogate() && i > 0 && name[i - 1].isHighSurrogate());
        if (code == u'\\')
            shown += QStringLiteral("\\\\");
        else if (code < 0x20 || code == 0x7F)
            shown += Escaped(code, 2);
        else if (c.isSurrogate() && !paired)
            // A stray byte; any other lone half of a pair (a broken Windows name) by its code.
            shown += code >= 0xDC80 && code <= 0xDCFF ? Escaped(code - 0xDC00, 2) : Escaped(code, 4);
        else
            shown += c;
    }
    return shown;
}
