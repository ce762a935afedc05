#pragma once

#include <QStringList>

// The recently used report files, newest first, kept in the settings
// ("Recent File List", File1..File4) and written whenever they change.
class RecentFileList
{
public:
    static constexpr int Size = 4;

    void Load();
    const QStringList &Entries() const { return Files; }
    // Puts `path` on top, dropping an older entry of the same file.
    void Add(const QString &path);
    void Remove(int index);

private:
    void Store() const;

    QStringList Files;
};
