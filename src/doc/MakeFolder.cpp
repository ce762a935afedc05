#include "doc/MakeFolder.h"

#include "doc/NativeFileName.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace {

// The nearest part of the path that exists, when it is not a folder: the
// plain reason a folder cannot be made beneath it.
QString FileInTheWay(const QString &folder)
{
    for (QFileInfo part(folder); !part.isRoot() && !part.filePath().isEmpty(); part.setFile(part.absolutePath())) {
        if (part.exists())
            return part.isDir() ? QString() : part.absoluteFilePath();
    }
    return {};
}

} // namespace

bool MakeFolder(const QString &folder, QString &error)
{
    const QString shown = QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath());
    const auto fail = [&](const QString &reason) {
        error = QStringLiteral("Cannot make the folder %1:\n%2").arg(shown, reason);
        return false;
    };
    if (folder.isEmpty())
        return fail(QStringLiteral("No folder is named."));
    if (const QString file = FileInTheWay(folder); !file.isEmpty())
        return fail(QStringLiteral("%1 is a file, not a folder.").arg(QDir::toNativeSeparators(file)));
    std::error_code failure;
    std::filesystem::create_directories(NativeFileName(QFileInfo(folder).absoluteFilePath()), failure);
    if (failure)
        return fail(QString::fromLocal8Bit(failure.message()) + QLatin1Char('.'));
    // Made by someone else in the meantime, or there all along.
    if (!QFileInfo(folder).isDir())
        return fail(QStringLiteral("It is not a folder."));
    return true;
}
