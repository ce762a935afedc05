#pragma once

#include "doc/HeaderItemList.h"
#include "doc/ReportRows.h"

#include <QList>
#include <QString>
#include <optional>

// Why a builder refused its data files, and in which order the document
// shows the message and closes itself.
struct Rejection
{
    QString Message;
    bool CloseBeforeMessage = false;

    bool operator==(const Rejection &) const = default;
};

// What a report builder makes of its data files: the rows and header items
// of a report, or a rejection.
struct BuildOutcome
{
    ReportRows Lines;
    HeaderItemList Items;
    std::optional<Rejection> Rejected;
};

namespace ReportMessages {
inline const QString Orl = QStringLiteral("ORL files are not supported\nNo report will be created.");
inline const QString SizeMismatch = QStringLiteral("File Sizes Mismatch\nNo Report Will be Created!");
inline const QString NotComparable = QStringLiteral("Files are not comparable\nNo report will be created.");
inline const QString NotComparableFour = QStringLiteral("Files are not comparable\nNo report will be created!");
// %1: the data file's name.
inline const QString TooManyWavelengths =
    QStringLiteral("%1 holds more than two wavelengths; a report holds two at most.\nNo report will be created.");
// %1: the data file's name; %2: why it is binary (BinaryByteReason).
inline const QString NotADataFile = QStringLiteral("%1 is not a test data file: %2.\nNo report will be created.");
} // namespace ReportMessages

inline BuildOutcome Rejected(const QString &message, bool closeBeforeMessage = false)
{
    return {{}, {}, Rejection{message, closeBeforeMessage}};
}
