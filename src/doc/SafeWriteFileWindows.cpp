#include "doc/SafeWriteFile.h"
#include "doc/Win32Support.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <windows.h>

struct SafeWriteFile::Platform
{
    explicit Platform(const QString &path)
        : Target(path)
    {
    }
    ~Platform()
    {
        // Neither committed nor cancelled: the temporary file goes.
        if (Temp.isOpen()) {
            Temp.close();
            Temp.remove();
        }
    }
    QString Target;
    QFile Temp;
};

namespace {

std::wstring Native(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

} // namespace

SafeWriteFile::SafeWriteFile(const QString &path)
    : File(std::make_unique<Platform>(path))
{
}

SafeWriteFile::~SafeWriteFile() = default;

bool SafeWriteFile::Refuses(const QString &path, QString &error)
{
    if (!NamesDevice(path))
        return false;
    error = QStringLiteral("It names a device, not a file.");
    return true;
}

bool SafeWriteFile::Open()
{
    // A new file of our own beside the target, so the move stays on its volume.
    for (int attempt = 0; attempt < 16; ++attempt) {
        File->Temp.setFileName(File->Target
                               + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                               QLatin1Char('0')));
        if (File->Temp.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        if (!File->Temp.exists())
            return false; // not a name clash: the folder refuses
    }
    return false;
}

QFileDevice &SafeWriteFile::Device()
{
    return File->Temp;
}

void SafeWriteFile::Cancel()
{
    File->Temp.close();
    File->Temp.remove();
}

bool SafeWriteFile::Commit(QString &error)
{
    QFile &temp = File->Temp;
    if (!temp.flush())
        return false;
    temp.close();
    const std::wstring from = Native(temp.fileName());
    // The content reaches the disk before the name moves to it.
    const HANDLE handle = CreateFileW(from.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool flushed = handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle);
    const DWORD flushError = GetLastError();
    if (handle != INVALID_HANDLE_VALUE)
        CloseHandle(handle);
    if (!flushed) {
        error = SystemErrorText(flushError);
        temp.remove();
        return false;
    }
    if (!MoveFileExW(from.c_str(), Native(File->Target).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = SystemErrorText(GetLastError());
        temp.remove();
        return false;
    }
    return true;
}
