#include "doc/FileContent.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool ReadFileContent(const QString &path, QByteArray &content, QString &error, qint64 limit)
{
    // Opened without waiting (a FIFO would block until a writer came), then
    // taken only when it is a regular file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = QStringLiteral("Cannot open the file %1:\n%2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat status{};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        error = QStringLiteral("Cannot open the file %1:\nIt is not a regular file.").arg(path);
        return false;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        error = QStringLiteral("Cannot open the file %1:\n%2").arg(path, file.errorString());
        return false;
    }
    if (file.size() > limit) {
        error = QStringLiteral("The file %1 is too large (%2 bytes) to be a report or test data file.")
                    .arg(path)
                    .arg(file.size());
        return false;
    }
    // Read at most one byte past the limit: a file that grows meanwhile
    // cannot make us load more than that.
    content = file.read(limit + 1);
    if (file.error() != QFile::NoError) {
        error = QStringLiteral("Cannot read the file %1:\n%2").arg(path, file.errorString());
        return false;
    }
    if (content.size() > limit) {
        error = QStringLiteral("The file %1 is too large to be a report or test data file.").arg(path);
        content.clear();
        return false;
    }
    return true;
}
