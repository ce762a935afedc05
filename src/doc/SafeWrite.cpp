#include "doc/SafeWrite.h"

#include "doc/SafeWriteFile.h"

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
    SafeWriteFile safe(path, links);
    QFileDevice &file = safe.Device();
    if (!safe.Open(error))
        return false;
    // A write that fails while the buffer is flushed (a full disk, say)
    // shows only in flush(), so the writes and the flush are checked here.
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
