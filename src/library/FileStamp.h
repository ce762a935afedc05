#pragma once

#include <QDateTime>
#include <QString>

// A file's modification time and size, read by the name's own bytes, so
// that a name that is not valid UTF-8 (where QFileInfo finds no file) gets
// the same stamp each time: what the watcher compares to see a change.
struct FileStamp
{
    QDateTime Modified; // invalid when the file cannot be looked at
    qint64 Size = 0;    // of a regular file; 0 for anything else

    static FileStamp Of(const QString &path);
};
