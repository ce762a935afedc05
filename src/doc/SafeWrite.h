#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>

// The one way the program writes a file: into a temporary file in the
// target's folder, every write and the flush checked, then an atomic rename.
// Only a regular file is replaced: a directory, device or FIFO at `path` is
// refused. On failure the old file stays as it was and `error` says why.
enum class SymLinks {
    Follow, // a link the user chose as the target: its file is replaced
    Refuse, // a link planted in a download folder: never followed
};
bool WriteFileSafely(const QString &path, const QByteArray &bytes, QString &error,
                     SymLinks links = SymLinks::Follow);
// The same for content written in pieces, so that a large file needs no copy
// of its whole text: `write` writes to the temporary file and returns false
// when a write came short.
bool WriteFileSafely(const QString &path, const std::function<bool(QIODevice &)> &write, QString &error,
                     SymLinks links = SymLinks::Follow);
