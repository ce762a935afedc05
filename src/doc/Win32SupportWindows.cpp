/*
 * Leaves both answers to Windows: the text of an error code, and whether a path's full form is a
 * device.
 */
#include "doc/Win32Support.h"

#include <QDir>

#include <string>
#include <windows.h>

QString SystemErrorText(unsigned long code)
{
    wchar_t *text = nullptr;
    // With ALLOCATE_BUFFER the system stores a pointer to its own buffer in text, hence the cast
    // and the LocalFree below.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
        reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    QString message = length ? QString::fromWCharArray(text, int(length)).trimmed()
                             : QStringLiteral("System error %1").arg(code);
    LocalFree(text);
    return message;
}

bool NamesDevice(const QString &path)
{
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    if (native.starts_with(L"\\\\.\\") || native.starts_with(L"\\\\?\\GLOBALROOT"))
        return true;
    // A call without a buffer returns the size needed, terminating null included.
    const DWORD size = GetFullPathNameW(native.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return false;
    std::wstring full(size, L'\0');
    GetFullPathNameW(native.c_str(), size, full.data(), nullptr);
    return full.starts_with(L"\\\\.\\");
}
