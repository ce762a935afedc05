/*
 * Finds fixtures through the environment and moves whole files between disk and memory.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QtTest>

// Small helpers shared by the tests: fixtures and scratch files.
namespace TestFiles {

inline QString Fixture(const QString &name)
{
    // With the variable unset, this gives a path at the root, "/" + name.
    return qEnvironmentVariable("TARNWELL_FIXTURES") + QLatin1Char('/') + name;
}

inline QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    // To the caller a missing file looks the same as an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline QString Write(const QDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // WriteOnly truncates a file already there; the folder itself must exist.
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
    return path;
}

} // namespace TestFiles
