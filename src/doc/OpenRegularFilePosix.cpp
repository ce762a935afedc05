/*
 * Opens first and checks afterwards: the type is asked of the open descriptor, not of the path, so
 * the file checked is the one that will be read even if the path is replaced meanwhile. The
 * descriptor then passes to the QFile.
 */
#include "doc/OpenRegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool OpenRegularFile(const QString &path, QFile &file, QString &error, SymLinks links)
{
    // Opened without waiting (a FIFO would block until a writer came), then
    // taken only when it is a regular file.
    const int noFollow = links == SymLinks::Refuse ? O_NOFOLLOW : 0;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | noFollow);
    if (fd < 0) {
        // ELOOP also reports too many links in a path, so it is read as a refused link only when
        // O_NOFOLLOW was asked for.
        const QString reason = errno == ELOOP && noFollow ? QStringLiteral("It is a symbolic link, which is not followed here.")
                                                          : QString::fromLocal8Bit(std::strerror(errno));
        error = QStringLiteral("Cannot open the file %1:\n%2").arg(path, reason);
        return false;
    }
    struct stat status{};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        error = QStringLiteral("Cannot open the file %1:\nIt is not a regular file.").arg(path);
        return false;
    }
    // From here the QFile closes the descriptor; when this open fails it is still ours to close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        error = QStringLiteral("Cannot open the file %1:\n%2").arg(path, file.errorString());
        return false;
    }
    return true;
}
