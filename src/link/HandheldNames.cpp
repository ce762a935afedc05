#include "link/HandheldNames.h"

#include <algorithm>

namespace {

bool IsControl(char byte)
{
    const auto value = static_cast<unsigned char>(byte);
    return value < 0x20 || value == 0x7F;
}

} // namespace

QString NameRefusal(const QByteArray &name, bool becomesPath)
{
    if (name.isEmpty())
        return QStringLiteral("Refused an empty file name.");
    const QString shown = PrintableName(name);
    if (name.size() > FileNameLimit)
        return QStringLiteral("Refused file name %1: longer than %2 characters.").arg(shown).arg(FileNameLimit);
    if (std::any_of(name.begin(), name.end(), IsControl))
        return QStringLiteral("Refused file name %1: it holds control characters.").arg(shown);
    if (becomesPath) {
        if (name.contains('/') || name.contains('\\'))
            return QStringLiteral("Refused file name %1: it holds a path separator.").arg(shown);
        if (name.contains(".."))
            return QStringLiteral("Refused file name %1: it holds \"..\".").arg(shown);
        if (name == ".")
            return QStringLiteral("Refused file name %1: it names the folder itself.").arg(shown);
        if (name.contains(':'))
            return QStringLiteral("Refused file name %1: it names a drive.").arg(shown);
    }
    return {};
}

QByteArray DownloadName(const QByteArray &listed)
{
    // QByteArray::toUpper changes ASCII letters only.
    return listed.toUpper();
}

QString PrintableName(const QByteArray &name)
{
    QString shown = QString::fromLatin1(name);
    for (QChar &c : shown)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('?');
    return shown;
}
