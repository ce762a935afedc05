#include "library/ReportFolder.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <utility>
#include <vector>

QStringList ListReportFiles(const QString &folder, const std::atomic<bool> *stop)
{
    QStringList files;
    // Name filters match without regard to case unless asked otherwise.
    QDirIterator it(folder, {QStringLiteral("*.llr")}, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        if (stop && stop->load(std::memory_order_relaxed))
            break;
        files << it.next();
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    // Keys made once: comparing through the collator each time is slow on
    // a folder of thousands.
    std::vector<std::pair<QCollatorSortKey, QString>> keyed;
    keyed.reserve(size_t(files.size()));
    for (const QString &file : std::as_const(files))
        keyed.emplace_back(collator.sortKey(file), file);
    std::sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
    files.clear();
    // A report reached through several links is listed once: by its own
    // name where that is in the folder, else by the first link's.
    QHash<QString, qsizetype> byTarget;
    for (auto &entry : keyed) {
        const QFileInfo info(entry.second);
        const QString target = info.canonicalFilePath();
        if (target.isEmpty()) { // a dangling link lists, and says why
            files << std::move(entry.second);
            continue;
        }
        const auto found = byTarget.constFind(target);
        if (found == byTarget.constEnd()) {
            byTarget.insert(target, files.size());
            files << std::move(entry.second);
        } else if (QFileInfo(files[*found]).isSymLink() && !info.isSymLink()) {
            files[*found] = std::move(entry.second);
        }
    }
    return files;
}

QStringList ListFolders(const QString &folder)
{
    QStringList folders{QDir(folder).absolutePath()};
    QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!it.fileInfo().isSymLink())
            folders << path;
    }
    return folders;
}
