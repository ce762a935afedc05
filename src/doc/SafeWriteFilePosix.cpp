#include "doc/SafeWriteFile.h"

#include <QSaveFile>

struct SafeWriteFile::Platform
{
    explicit Platform(const QString &path)
        : Save(path)
    {
    }
    QSaveFile Save;
};

SafeWriteFile::SafeWriteFile(const QString &path)
    : File(std::make_unique<Platform>(path))
{
}

SafeWriteFile::~SafeWriteFile() = default;

bool SafeWriteFile::Refuses(const QString &, QString &)
{
    return false; // FIFOs and devices are caught as files that are not regular
}

bool SafeWriteFile::Open()
{
    return File->Save.open(QIODevice::WriteOnly);
}

QFileDevice &SafeWriteFile::Device()
{
    return File->Save;
}

void SafeWriteFile::Cancel()
{
    File->Save.cancelWriting();
}

bool SafeWriteFile::Commit(QString &)
{
    return File->Save.commit();
}
