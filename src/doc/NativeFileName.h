#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>

// File names exactly as the system has them. Where names are bytes, one that
// is not valid UTF-8 (written on a system with another encoding) must still
// open: its stray bytes are kept in the text as the UTF-16 low surrogates
// U+DC80..U+DCFF, which no valid name holds on its own, and given back as
// those bytes. Qt's own conversion would turn them into U+FFFD, a name that
// does not exist. One implementation per platform.
QString FileNameFromNative(const std::filesystem::path &path);
std::filesystem::path NativeFileName(const QString &name);

// The program's arguments with file names kept as above.
QStringList CommandLineArguments(int argc, char *argv[]);
