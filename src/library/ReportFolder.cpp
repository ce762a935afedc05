#include "library/ReportFolder.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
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
    for (auto &entry : keyed)
        files << std::move(entry.second);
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
