#pragma once

#include <QByteArray>
#include <QString>

// Data and report files are read whole. Anything larger than these is not a
// unit's test data or a report, and is refused instead of being loaded. A
// report holds up to four data files' rows and their averages, so its limit
// is larger: every report the program writes can be opened again.
constexpr qint64 MaxInputFileSize = 64 * 1024 * 1024;
constexpr qint64 MaxReportFileSize = 8 * MaxInputFileSize;

// Reads a whole regular file of at most `limit` bytes; anything else (a
// FIFO, a device, a directory) is refused without waiting on it. On failure
// returns false with a message naming the file.
bool ReadFileContent(const QString &path, QByteArray &content, QString &error, qint64 limit = MaxInputFileSize);

// What every reader says of a file that fitted the limit but not the memory
// there is to read it in.
inline QString TooLargeForMemory(const QString &path)
{
    return QStringLiteral("The file %1 is too large to be read in the memory available.").arg(path);
}
