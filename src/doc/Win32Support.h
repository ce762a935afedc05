#pragma once

#include <QString>

// Small helpers of the Windows seams (Windows only).

// The system's text for a Win32 error code, e.g. from GetLastError().
QString SystemErrorText(unsigned long code);
// CON, NUL, COM1 and the like name devices in any folder (the system's
// full form of such a name is \\.\NAME): never a data or report file.
bool NamesDevice(const QString &path);
