#include "doc/PrivateFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

bool MakePrivateFolder(const QString &path, QString &error)
{
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) == 0) {
        // The umask may have taken more away than that; it must be exactly 0700.
        if (::chmod(native.constData(), 0700) != 0) {
            error = SystemReason();
            return false;
        }
        return true;
    }
    if (errno != EEXIST) {
        error = SystemReason();
        return false;
    }
    // Looked at without following a link: a link planted under the name
    // would lead the downloads wherever its maker wanted.
    struct stat status{};
    if (::lstat(native.constData(), &status) != 0) {
        error = SystemReason();
        return false;
    }
    if (S_ISLNK(status.st_mode))
        error = QStringLiteral("It is a symbolic link, which is not followed here.");
    else if (!S_ISDIR(status.st_mode))
        error = QStringLiteral("It is not a folder.");
    else if (status.st_uid != ::geteuid())
        error = QStringLiteral("It belongs to another user.");
    else if ((status.st_mode & 07777) != 0700)
        error = QStringLiteral("It is open to other users (mode %1).").arg(status.st_mode & 07777, 4, 8, QLatin1Char('0'));
    else
        return true;
    return false;
}

QString UserStagingFolder(const QString &tempRoot, QString &error)
{
    const QString name = QStringLiteral("tarnwell-%1").arg(::geteuid());
    const QString fixed = QDir(tempRoot).filePath(name);
    if (MakePrivateFolder(fixed, error))
        return fixed;
    // The name is held by someone else: a folder no one can have made first.
    const QString refused = error;
    QByteArray unique = QFile::encodeName(QDir(tempRoot).filePath(name + QStringLiteral("-XXXXXX")));
    if (::mkdtemp(unique.data()) != nullptr)
        return QFile::decodeName(unique);
    error = QStringLiteral("%1: %2\nNor could a folder of a unique name be made: %3")
                .arg(QDir::toNativeSeparators(fixed), refused, SystemReason());
    return {};
}
