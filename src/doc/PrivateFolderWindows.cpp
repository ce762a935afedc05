#include "doc/PrivateFolder.h"

#include <QDir>
#include <QFileInfo>

bool MakePrivateFolder(const QString &path, QString &error)
{
    // Under the user's own temporary folder (in the profile, closed to other
    // users) a new folder inherits that protection; a link is still refused.
    const QFileInfo existing(path);
    if (existing.isSymLink()) {
        error = QStringLiteral("It is a symbolic link, which is not followed here.");
        return false;
    }
    if (existing.exists() && !existing.isDir()) {
        error = QStringLiteral("It is not a folder.");
        return false;
    }
    if (!QDir().mkpath(path)) {
        error = QStringLiteral("The folder cannot be made.");
        return false;
    }
    return true;
}

QString UserStagingFolder(const QString &tempRoot, QString &error)
{
    const QString fixed = QDir(tempRoot).filePath(QStringLiteral("Tarnwell"));
    if (MakePrivateFolder(fixed, error))
        return fixed;
    error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(fixed), error);
    return {};
}
