#include "library/ReportFolder.h"

#include "doc/NativeFileName.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// "*.LLR" in any case.
bool IsReportName(const fs::path &name)
{
    const auto &text = name.native();
    if (text.size() < 4)
        return false;
    const auto lower = [](auto c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; };
    const size_t at = text.size() - 4;
    return text[at] == '.' && lower(text[at + 1]) == 'l' && lower(text[at + 2]) == 'l' && lower(text[at + 3]) == 'r';
}

} // namespace

QStringList ListReportFiles(const QString &folder, const std::atomic<bool> *stop)
{
    // Walked with the system's own names: Qt's listing leaves out a name
    // that is not valid UTF-8, and says nothing of a folder it cannot read.
    QStringList files;
    std::vector<fs::path> folders{NativeFileName(folder)};
    while (!folders.empty()) {
        if (stop && stop->load(std::memory_order_relaxed))
            break;
        const fs::path at = std::move(folders.back());
        folders.pop_back();
        std::error_code error;
        fs::directory_iterator it(at, error);
        if (error) {
            if (error != std::errc::no_such_file_or_directory)
                files << FileNameFromNative(at); // listed: its row says why
            continue;
        }
        for (; !error && it != fs::directory_iterator(); it.increment(error)) {
            std::error_code ignored;
            if (it->is_symlink(ignored)) {
                // A link to a folder is not followed: a link back up the
                // tree would make the walk endless.
                if (fs::is_directory(it->path(), ignored))
                    continue;
            } else if (it->is_directory(ignored)) {
                folders.push_back(it->path());
                continue;
            }
            if (IsReportName(it->path().filename()))
                files << FileNameFromNative(it->path());
        }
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
    std::vector<bool> linked;
    for (auto &entry : keyed) {
        const fs::path native = NativeFileName(entry.second);
        std::error_code error;
        const fs::path target = fs::canonical(native, error);
        if (error) { // a dangling link lists, and says why
            files << std::move(entry.second);
            linked.push_back(false);
            continue;
        }
        const bool isLink = fs::is_symlink(fs::symlink_status(native, error));
        const QString key = FileNameFromNative(target);
        const auto found = byTarget.constFind(key);
        if (found == byTarget.constEnd()) {
            byTarget.insert(key, files.size());
            files << std::move(entry.second);
            linked.push_back(isLink);
        } else if (linked[size_t(*found)] && !isLink) {
            files[*found] = std::move(entry.second);
            linked[size_t(*found)] = false;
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
