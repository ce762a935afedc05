#include "doc/MakeFolder.h"

#include "doc/NativeFileName.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The nearest part of the path that exists, when it is not a folder: the
// plain reason a folder cannot be made beneath it. Looked at under the
// name's own bytes, as a name that is not UTF-8 has them.
fs::path FileInTheWay(const fs::path &folder)
{
    for (fs::path part = folder; !part.empty(); part = part.parent_path()) {
        std::error_code unknown;
        const fs::file_status status = fs::status(part, unknown);
        if (fs::exists(status))
            return fs::is_directory(status) ? fs::path() : part;
        if (part == part.parent_path())
            break;
    }
    return {};
}

} // namespace

bool MakeFolder(const QString &folder, QString &error)
{
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    const auto fail = [&](const QString &reason) {
        error = QStringLiteral("Cannot make the folder %1:\n%2").arg(QDir::toNativeSeparators(absolute), reason);
        return false;
    };
    if (folder.isEmpty())
        return fail(QStringLiteral("No folder is named."));
    const fs::path native = NativeFileName(absolute);
    if (const fs::path file = FileInTheWay(native); !file.empty())
        return fail(QStringLiteral("%1 is a file, not a folder.").arg(QDir::toNativeSeparators(FileNameFromNative(file))));
    std::error_code failure;
    fs::create_directories(native, failure);
    if (failure)
        return fail(QString::fromLocal8Bit(failure.message()) + QLatin1Char('.'));
    // Replaced by something else in the meantime.
    if (!fs::is_directory(native, failure))
        return fail(QStringLiteral("It is not a folder."));
    return true;
}
