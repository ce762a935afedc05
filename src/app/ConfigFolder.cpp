/*
 * Keeps one folder in the settings with native separators and hands it back with forward slashes,
 * once it has proved to be an absolute path to an existing folder.
 */
#include "app/ConfigFolder.h"
#include "res/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const QString Key = QStringLiteral("ConfigDir");
}

QString ConfigFolder::Last()
{
    auto store = SettingsStore::Open();
    const QString stored = SettingsStore::ReadText(*store, QStringLiteral("Settings/") + Key, {});
    // A folder since removed (or a hand-edited value) falls back too.
    if (!stored.isEmpty() && QFileInfo(stored).isAbsolute() && QFileInfo(stored).isDir())
        return QDir::fromNativeSeparators(stored);
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void ConfigFolder::Remember(const QString &folder)
{
    // An empty folder leaves the stored one as it was.
    if (!folder.isEmpty())
        SettingsStore::Write(Key, QDir::toNativeSeparators(folder));
}
