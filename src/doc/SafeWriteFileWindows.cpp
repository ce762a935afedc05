#include "doc/SafeWriteFile.h"
#include "doc/Win32Support.h"

#include <QDir>
#include <QTemporaryFile>

#include <io.h>
#include <windows.h>

struct SafeWriteFile::Platform
{
    explicit Platform(const QString &path)
        : Target(path)
        , Temp(path + QStringLiteral(".XXXXXX"))
    {
    }
    QString Target;
    QTemporaryFile Temp; // removed on destruction unless it became the target
};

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
    return File->Temp.open();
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
    QTemporaryFile &temp = File->Temp;
    if (!temp.flush())
        return false;
    // The content reaches the disk before the name moves to it.
    if (!FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(temp.handle())))) {
        error = SystemErrorText(GetLastError());
        Cancel();
        return false;
    }
    const QString from = QDir::toNativeSeparators(temp.fileName());
    temp.close();
    const QString to = QDir::toNativeSeparators(File->Target);
    if (!MoveFileExW(reinterpret_cast<const wchar_t *>(from.utf16()), reinterpret_cast<const wchar_t *>(to.utf16()),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = SystemErrorText(GetLastError());
        temp.remove();
        return false;
    }
    temp.setAutoRemove(false);
    return true;
}
