#pragma once

#include <QFileDevice>
#include <QString>

#include <memory>

// The temporary file of the safe-write path and its atomic replace of the
// target, one implementation per platform (QSaveFile; a temporary file
// moved over the target with MoveFileExW on Windows).
class SafeWriteFile
{
public:
    explicit SafeWriteFile(const QString &path);
    ~SafeWriteFile();
    SafeWriteFile(const SafeWriteFile &) = delete;
    SafeWriteFile &operator=(const SafeWriteFile &) = delete;

    // A target this platform never writes (a device name on Windows): true
    // with `error` saying why.
    static bool Refuses(const QString &path, QString &error);

    bool Open();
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
