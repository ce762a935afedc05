#include "doc/SafeWriteFile.h"

#include "doc/NativeFileName.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

// The name goes to the system as its own bytes (NativeFileName): Qt's
// files would write a name that is not valid UTF-8 with U+FFFD in it, a
// different file.
struct SafeWriteFile::Platform
{
    Platform(const QString &path, SymLinks links)
        : Target(NativeFileName(path)), Links(links)
    {
    }
    ~Platform()
    {
        // Neither committed nor cancelled: the temporary file goes.
        if (Temp.isOpen())
            Discard();
    }
    void Discard()
    {
        Temp.close();
        ::unlink(TempName.c_str());
    }
    fs::path Target;
    fs::path Final; // where the content goes: the target, or the file its links lead to
    SymLinks Links;
    std::string TempName;
    QFile Temp;
};

namespace {

QString SystemReason(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Where the content goes: the file a chain of links leads to, so the
// link stays a link; a dangling link's end is made.
fs::path FinalName(fs::path path)
{
    for (int depth = 0; depth < 40; ++depth) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)))
            break;
        const fs::path next = fs::read_symlink(path, error);
        if (error)
            break;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path;
}

} // namespace

SafeWriteFile::SafeWriteFile(const QString &path, SymLinks links)
    : File(std::make_unique<Platform>(path, links))
{
}

SafeWriteFile::~SafeWriteFile() = default;

bool SafeWriteFile::Open(QString &error)
{
    Platform &p = *File;
    struct stat status{};
    fs::path final = p.Target;
    if (::lstat(p.Target.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        if (p.Links == SymLinks::Refuse) {
            error = QStringLiteral("It is a symbolic link, which is not followed here.");
            return false;
        }
        final = FinalName(p.Target);
    }
    const bool exists = ::stat(final.c_str(), &status) == 0;
    if (exists && !S_ISREG(status.st_mode)) {
        error = QStringLiteral("It is not a regular file.");
        return false;
    }
    // A file made read-only is not replaced, though the rename could.
    if (exists && ::access(final.c_str(), W_OK) != 0) {
        error = SystemReason(errno);
        return false;
    }
    // A new name beside the target, so the rename stays on its file system;
    // until the old file's mode is copied over, no one else may read it.
    const std::string base = final.native();
    for (int attempt = 0; attempt < 64; ++attempt) {
        const std::string name = base + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36).toStdString();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, exists ? 0600 : 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            error = SystemReason(errno);
            return false;
        }
        if (exists)
            ::fchmod(fd, status.st_mode & 07777);
        p.TempName = name;
        p.Final = final;
        if (!p.Temp.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            ::unlink(name.c_str());
            error = p.Temp.errorString();
            return false;
        }
        return true;
    }
    error = SystemReason(EEXIST);
    return false;
}

QFileDevice &SafeWriteFile::Device()
{
    return File->Temp;
}

void SafeWriteFile::Cancel()
{
    File->Discard();
}

bool SafeWriteFile::Commit(QString &error)
{
    Platform &p = *File;
    if (!p.Temp.flush()) {
        error = p.Temp.errorString();
        p.Discard();
        return false;
    }
    // The content reaches the disk before the name moves to it.
    if (::fsync(int(p.Temp.handle())) != 0) {
        error = SystemReason(errno);
        p.Discard();
        return false;
    }
    p.Temp.close();
    if (p.Temp.error() != QFileDevice::NoError) {
        error = p.Temp.errorString();
        ::unlink(p.TempName.c_str());
        return false;
    }
    // rename() never follows a link at the target: one planted since Open
    // is replaced, not written through.
    if (::rename(p.TempName.c_str(), p.Final.c_str()) != 0) {
        error = SystemReason(errno);
        ::unlink(p.TempName.c_str());
        return false;
    }
    return true;
}
