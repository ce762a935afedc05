/*
 * Holds the list in memory and rewrites the stored copy after a change. Load comes first: Store
 * replaces the whole group, so adding to an unloaded list would drop the earlier entries.
 */
#include "app/RecentFileList.h"
#include "res/SettingsStore.h"

#include <QFileInfo>

namespace {
const QString Section = QStringLiteral("Recent File List");
}

void RecentFileList::Load()
{
    Files.clear();
    auto store = SettingsStore::Open();
    store->beginGroup(Section);
    for (int i = 1; i <= Size; ++i) {
        const QString path = SettingsStore::ReadText(*store, QStringLiteral("File%1").arg(i), {});
        if (!path.isEmpty())
            Files << path;
    }
}

void RecentFileList::Add(const QString &path)
{
    const QString full = QFileInfo(path).absoluteFilePath();
    // Compared as absolute paths, so a relative spelling finds its older entry.
    Files.removeAll(full);
    Files.prepend(full);
    while (Files.size() > Size)
        Files.removeLast();
    Store();
}

void RecentFileList::Remove(int index)
{
    if (index < 0 || index >= Files.size())
        return;
    Files.removeAt(index);
    Store();
}

void RecentFileList::Store() const
{
    auto store = SettingsStore::Open();
    // Without this, a list shrunk from four to three would leave File4 behind.
    store->remove(Section);
    store->beginGroup(Section);
    for (int i = 0; i < Files.size(); ++i)
        store->setValue(QStringLiteral("File%1").arg(i + 1), Files[i]);
}
