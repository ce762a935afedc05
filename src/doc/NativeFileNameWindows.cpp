#include "doc/NativeFileName.h"

#include <QCoreApplication>

// Names are UTF-16 here, as QString is: nothing to keep aside.
QString FileNameFromNative(const std::filesystem::path &path)
{
    return QString::fromStdWString(path.native());
}

std::filesystem::path NativeFileName(const QString &name)
{
    return std::filesystem::path(name.toStdWString());
}

QStringList CommandLineArguments(int, char *[])
{
    return QCoreApplication::arguments();
}
