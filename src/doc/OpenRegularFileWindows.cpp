/*
 * Opens a file through the Win32 API, checks its type on the open handle, and hands it on in two
 * steps: handle to C descriptor, descriptor to QFile. Each step takes over ownership, so each
 * failure closes just the outermost owner reached so far.
 */
#include "doc/OpenRegularFile.h"
#include "doc/Win32Support.h"

#include <QDir>

#include <fcntl.h>
#include <io.h>
#include <string>
#include <windows.h>

bool OpenRegularFile(const QString &path, QFile &file, QString &error)
{
    const QString notRegular = QStringLiteral("Cannot open the file %1:\nIt is not a regular file.").arg(path);
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    // Device names are refused by name, before CreateFileW could open the device itself.
    if (NamesDevice(path)) {
        error = notRegular;
        return false;
    }
    // Backup semantics let a folder open too, so that it is refused as not
    // a regular file rather than with "Access is denied".
    const HANDLE handle = CreateFileW(native.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = QStringLiteral("Cannot open the file %1:\n%2").arg(path, SystemErrorText(GetLastError()));
        return false;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    // The file type sorts out pipes and consoles; the attributes sort out the folders that backup
    // semantics let through.
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info)
        || (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))) {
        CloseHandle(handle);
        error = notRegular;
        return false;
    }
    // Binary mode keeps the C runtime from changing CR LF pairs or stopping at a Ctrl+Z.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        error = QStringLiteral("Cannot open the file %1:\nToo many open files.").arg(path);
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        // Closing the descriptor closes the handle beneath it too, so CloseHandle must not follow.
        _close(fd);
        error = QStringLiteral("Cannot open the file %1:\n%2").arg(path, file.errorString());
        return false;
    }
    return true;
}
