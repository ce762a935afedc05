#pragma once

#include <QByteArray>
#include <QString>

// Data and report files are read whole. Anything larger than this is not a
// report or a unit's test data, and is refused instead of being loaded.
constexpr qint64 MaxInputFileSize = 64 * 1024 * 1024;

// Reads a whole file; on failure returns false with a message naming the file.
bool ReadFileContent(const QString &path, QByteArray &content, QString &error);
