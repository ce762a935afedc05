#include "doc/SafeWrite.h"

#include "doc/SafeWriteFile.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {

// Qt says "Unknown error" for some failed writes (a file size limit, say);
// the system's reason is clearer.
QString Reason(const QFileDevice &file, int code)
{
    const QString text = file.errorString();
    if ((text.isEmpty() || text == QLatin1String("Unknown error")) && code != 0)
        return QString::fromLocal8Bit(std::strerror(code));
    return text;
}

} // namespace

bool WriteFileSafely(const QString &path, const QByteArray &bytes, QString &error, SymLinks links)
{
    return WriteFileSafely(
        path, [&bytes](QIODevice &file) { return file.write(bytes) == bytes.size(); }, error, links);
}

bool WriteFileSafely(const QString &path, const std::function<bool(QIODevice &)> &write, QString &error,
                     SymLinks links)
{
    if (SafeWriteFile::Refuses(path, error))
        return false;
    const QFileInfo target(path);
    if (target.isSymLink() && links == SymLinks::Refuse) {
        error = QStringLiteral("It is a symbolic link, which is not followed here.");
        return false;
    }
    // QSaveFile writes through a link to its file; what is there must be a
    // regular file (or nothing yet).
    const QFileInfo resolved(target.isSymLink() ? target.symLinkTarget() : path);
    if (resolved.exists() && !resolved.isFile()) {
        error = QStringLiteral("It is not a regular file.");
        return false;
    }
    SafeWriteFile safe(path);
    QFileDevice &file = safe.Device();
    errno = 0;
    if (!safe.Open()) {
        error = Reason(file, errno);
        return false;
    }
    // A link planted while the file was being opened is caught here.
    if (links == SymLinks::Refuse && QFileInfo(path).isSymLink()) {
        safe.Cancel();
        error = QStringLiteral("It is a symbolic link, which is not followed here.");
        return false;
    }
    // Qt's commit() does not notice a write that failed while flushing its
    // buffer (a full disk, say), so the writes and the flush are checked here.
    errno = 0;
    if (!write(file) || !file.flush()) {
        error = Reason(file, errno);
        safe.Cancel();
        return false;
    }
    errno = 0;
    if (QString reason; !safe.Commit(reason)) {
        error = reason.isEmpty() ? Reason(file, errno) : reason;
        return false;
    }
    return true;
}
