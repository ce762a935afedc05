#include "doc/SafeWriteFile.h"
#include "doc/Win32Support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <windows.h>

struct SafeWriteFile::Platform
{
    Platform(const QString &path, SymLinks links)
        : Target(path), Links(links)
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
    SymLinks Links;
    QFile Temp;
};

namespace {

std::wstring Native(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

} // namespace

SafeWriteFile::SafeWriteFile(const QString &path, SymLinks links)
    : File(std::make_unique<Platform>(path, links))
{
}

SafeWriteFile::~SafeWriteFile() = default;

bool SafeWriteFile::Open(QString &error)
{
    const QString &path = File->Target;
    if (NamesDevice(path)) {
        error = QStringLiteral("It names a device, not a file.");
        return false;
    }
    const QFileInfo target(path);
    if (target.isSymLink() && File->Links == SymLinks::Refuse) {
        error = QStringLiteral("It is a symbolic link, which is not followed here.");
        return false;
    }
    // What is there, or what a link there leads to, must be a regular
    // file (or nothing yet).
    const QFileInfo resolved(target.isSymLink() ? target.symLinkTarget() : path);
    if (resolved.exists() && !resolved.isFile()) {
        error = QStringLiteral("It is not a regular file.");
        return false;
    }
    // A new file of our own beside the target, so the move stays on its volume.
    for (int attempt = 0; attempt < 16; ++attempt) {
        File->Temp.setFileName(path
                               + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                               QLatin1Char('0')));
        if (File->Temp.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // A link planted while the file was being opened is caught here.
            if (File->Links == SymLinks::Refuse && QFileInfo(path).isSymLink()) {
                Cancel();
                error = QStringLiteral("It is a symbolic link, which is not followed here.");
                return false;
            }
            return true;
        }
        if (!File->Temp.exists())
            break; // not a name clash: the folder refuses
    }
    error = File->Temp.errorString();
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
