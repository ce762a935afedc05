#include "doc/NativeFileName.h"

#include <QCoreApplication>
#include <QDir>

// Names are UTF-16 here, as QString is: nothing to keep aside. Qt's names
// separate folders with '/', as the rest of the program compares them.
QString FileNameFromNative(const std::filesystem::path &path)
{
    return QDir::fromNativeSeparators(QString::fromStdWString(path.native()));
}

std::filesystem::path NativeFileName(const QString &name)
{
    return std::filesystem::path(name.toStdWString());
}

QStringList CommandLineArguments(int, char *[])
{
    return QCoreApplication::arguments();
}
