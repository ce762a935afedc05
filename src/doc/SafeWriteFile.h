#pragma once

#include "doc/SafeWrite.h"

#include <QFileDevice>
#include <QString>

#include <memory>

// The temporary file of the safe-write path and its atomic replace of the
// target, one implementation per platform (a file beside the target renamed
// over it under the name's own bytes on POSIX; moved over it with
// MoveFileExW on Windows).
class SafeWriteFile
{
public:
    SafeWriteFile(const QString &path, SymLinks links);
    ~SafeWriteFile();
    SafeWriteFile(const SafeWriteFile &) = delete;
    SafeWriteFile &operator=(const SafeWriteFile &) = delete;

    // Checks what stands at the target (only a regular file, or a link to
    // one unless links are refused, is replaced; a device name never on
    // Windows) and opens the temporary file; false with `error` saying why.
    bool Open(QString &error);
    // What the content is written to.
    QFileDevice &Device();
    void Cancel();
    // Replaces the target. On failure the target is untouched, the temporary
    // file gone, and `error` holds the system's reason when the platform
    // has one of its own (else the device's error string tells).
    bool Commit(QString &error);

private:
    struct Platform;
    std::unique_ptr<Platform> File;
};
