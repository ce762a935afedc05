#include "doc/SafeWrite.h"

#include <QSaveFile>

bool WriteFileSafely(const QString &path, const QByteArray &bytes, QString &error)
{
    QSaveFile file(path);
    // Qt's commit() does not notice a write that failed while flushing its
    // buffer (a full disk, say), so the write and the flush are checked here.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}
