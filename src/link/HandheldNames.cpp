/*
 * Decides whether a byte name may be used and words the reason when it may not. NameProblem
 * returns the first reason it meets; NameRefusal wraps that in a message, showing the name through
 * PrintableName because a refused one may hold control characters.
 */
#include "link/HandheldNames.h"

#include <algorithm>

namespace {

bool IsControl(char byte)
{
    // Where char is signed, a byte such as 0xE9 would be negative and count as a control character
    // without this cast.
    const auto value = static_cast<unsigned char>(byte);
    return value < 0x20 || value == 0x7F;
}

} // namespace

QString NameProblem(const QByteArray &name, bool becomesPath)
{
    if (name.isEmpty())
        return QStringLiteral("it is empty");
    if (name.size() > FileNameLimit)
        return QStringLiteral("longer than %1 characters").arg(FileNameLimit);
    if (std::any_of(name.begin(), name.end(), IsControl))
        return QStringLiteral("it holds control characters");
    // The unit's echo of a command holding '>' ends at it, as its answers do.
    if (name.contains('>'))
        return QStringLiteral("it holds '>', which ends the unit's answers");
    if (becomesPath) {
        if (name.contains('/') || name.contains('\\'))
            return QStringLiteral("it holds a path separator");
        // Two dots anywhere count, so A..B is refused too.
        if (name.contains(".."))
            return QStringLiteral("it holds \"..\"");
        if (name == ".")
            return QStringLiteral("it names the folder itself");
        if (name.contains(':'))
            return QStringLiteral("it names a drive");
    }
    return {};
}

QString NameRefusal(const QByteArray &name, bool becomesPath)
{
    if (name.isEmpty())
        return QStringLiteral("Refused an empty file name.");
    const QString problem = NameProblem(name, becomesPath);
    if (problem.isEmpty())
        return {};
    // Both values go in with one arg call, so a %2 inside the name stays as text.
    return QStringLiteral("Refused file name %1: %2.").arg(PrintableName(name), problem);
}

QByteArray DownloadName(const QByteArray &listed)
{
    // QByteArray::toUpper changes ASCII letters only.
    return listed.toUpper();
}

QString PrintableName(const QByteArray &name)
{
    // Latin-1 turns each byte into one character, so no byte fails to decode.
    QString shown = QString::fromLatin1(name);
    for (QChar &c : shown)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('?');
    return shown;
}
