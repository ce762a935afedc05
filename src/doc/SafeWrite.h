#pragma once

#include <QByteArray>
#include <QString>

// The one way the program writes a file: into a temporary file in the
// target's folder, every write and the flush checked, then an atomic rename.
// On failure the old file stays as it was and `error` says why.
bool WriteFileSafely(const QString &path, const QByteArray &bytes, QString &error);
