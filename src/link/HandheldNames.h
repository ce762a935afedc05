#pragma once

#include <QByteArray>
#include <QString>

// Names from the unit's listing are outside input: they become unit commands
// ("send NAME", "erase NAME") and, for downloads, file paths.

// The longest name a unit lists; the dialogs and transfers hold no longer one.
inline constexpr int FileNameLimit = 19;
// The longest name the file-exists dialog accepts.
inline constexpr int RenameLimit = 12;

// Why `name` cannot be used ("it holds ..."), or an empty text when it can.
// Every use refuses an empty name, one over FileNameLimit, one with control
// characters (a CR would end the command early) and one with '>' (its echo
// would end there); a name that becomes a file path must also stay inside
// the save folder: no path separator, no ".." or ".", no drive.
QString NameProblem(const QByteArray &name, bool becomesPath);
// The same as the message shown when a name is refused.
QString NameRefusal(const QByteArray &name, bool becomesPath);

// The name a listed file is asked for and saved under: its ASCII letters in
// upper case, every other byte as it is (the unit matches bytes, and a
// Latin-1 letter has no upper case of the same length everywhere).
QByteArray DownloadName(const QByteArray &listed);

// The name as it can be shown: control characters replaced by '?'.
QString PrintableName(const QByteArray &name);
