#include "doc/FileContent.h"

#include <QFile>

bool ReadFileContent(const QString &path, QByteArray &content, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot open the file %1:\n%2").arg(path, file.errorString());
        return false;
    }
    if (file.size() > MaxInputFileSize) {
        error = QStringLiteral("The file %1 is too large (%2 bytes) to be a report or test data file.")
                    .arg(path)
                    .arg(file.size());
        return false;
    }
    // Read at most one byte past the limit: a device that reports no size
    // (a pipe) cannot make us load more than that.
    content = file.read(MaxInputFileSize + 1);
    if (file.error() != QFile::NoError) {
        error = QStringLiteral("Cannot read the file %1:\n%2").arg(path, file.errorString());
        return false;
    }
    if (content.size() > MaxInputFileSize) {
        error = QStringLiteral("The file %1 is too large to be a report or test data file.").arg(path);
        content.clear();
        return false;
    }
    return true;
}
