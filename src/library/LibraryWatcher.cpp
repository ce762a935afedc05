#include "library/LibraryWatcher.h"

#include "doc/NativeFileName.h"
#include "library/FileStamp.h"
#include "library/LibraryModel.h"
#include "library/LibraryScan.h"
#include "library/ReportFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <algorithm>
#include <filesystem>

namespace {

// A changed folder's path with a trailing "/", to match the rows under it.
QString Under(const QString &folder) { return QDir(folder).absolutePath() + QLatin1Char('/'); }

// Whether a row's file is still there, also where its name is not valid
// UTF-8 (QFileInfo would say it is not).
bool Exists(const QString &path)
{
    std::error_code error;
    return std::filesystem::exists(NativeFileName(path), error);
}

} // namespace

LibraryWatcher::LibraryWatcher(LibraryModel &model, LibraryScan &scan, QObject *parent)
    : QObject(parent), Model(model), Scan(scan)
{
    Pause.setSingleShot(true);
    Pause.setInterval(150);
    connect(&Pause, &QTimer::timeout, this, &LibraryWatcher::Refresh);
    Slices.setInterval(0);
    connect(&Slices, &QTimer::timeout, this, &LibraryWatcher::WatchSlice);
    Poll.setInterval(PollInterval);
    connect(&Poll, &QTimer::timeout, this, &LibraryWatcher::PollUnwatched);
}

LibraryWatcher::~LibraryWatcher() = default;

void LibraryWatcher::Stop()
{
    Slices.stop();
    Poll.stop();
    Walk.reset();
    Watcher.reset();
    Pause.stop();
    ChangedFolders.clear();
    ChangedFiles.clear();
}

void LibraryWatcher::Watch(const QString &folder)
{
    Stop();
    Root = QDir(folder).absolutePath();
    Watcher = std::make_unique<QFileSystemWatcher>();
    connect(Watcher.get(), &QFileSystemWatcher::directoryChanged, this, &LibraryWatcher::FolderChanged);
    connect(Watcher.get(), &QFileSystemWatcher::fileChanged, this, &LibraryWatcher::FileChanged);
    Parent = QFileInfo(Root).absolutePath();
    QStringList first{Root};
    if (Parent != Root)
        first << Parent;
    Watcher->addPaths(first);
    Poll.start();
    Walk = std::make_unique<QDirIterator>(Root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                          QDirIterator::Subdirectories);
    WatchSlice();
}

void LibraryWatcher::WatchSlice()
{
    if (!Walk)
        return;
    QStringList folders;
    while (folders.size() < SliceFolders && Walk->hasNext()) {
        const QString path = Walk->next();
        if (!Walk->fileInfo().isSymLink())
            folders << path;
    }
    if (!folders.isEmpty())
        Watcher->addPaths(folders);
    if (Walk->hasNext()) {
        Slices.start();
        return;
    }
    Slices.stop();
    Walk.reset();
    Q_EMIT watchesReady();
}

QStringList LibraryWatcher::Folders() const
{
    return Watcher ? Watcher->directories() : QStringList();
}

void LibraryWatcher::WatchListedFiles()
{
    QStringList listed;
    listed.reserve(std::min(Model.rowCount(), FileWatchLimit));
    for (int row = 0; row < Model.rowCount() && listed.size() < FileWatchLimit; ++row)
        listed << Model.Row(row).Path;
    WatchFiles(listed);
}

void LibraryWatcher::WatchFiles(const QStringList &paths)
{
    if (!Watcher)
        return;
    QStringList files;
    const QStringList current = Watcher->files();
    QSet<QString> watched(current.begin(), current.end());
    const qsizetype room = FileWatchLimit - watched.size();
    for (const QString &path : paths) {
        if (files.size() >= room)
            break;
        if (!watched.contains(path)) {
            watched.insert(path);
            files << path;
        }
    }
    if (!files.isEmpty())
        Watcher->addPaths(files); // those the system refuses are polled with the rest
}

void LibraryWatcher::PollUnwatched()
{
    if (!Watcher || Model.rowCount() == 0)
        return;
    const QStringList current = Watcher->files();
    if (current.size() >= Model.rowCount())
        return; // every row has its watch
    const QSet<QString> watched(current.begin(), current.end());
    bool any = false;
    for (int at = 0; at < Model.rowCount(); ++at) {
        const LibraryRow &row = Model.Row(at);
        if (watched.contains(row.Path))
            continue;
        const FileStamp stamp = FileStamp::Of(row.Path);
        if (row.Modified != stamp.Modified || row.Size != stamp.Size) {
            ChangedFiles.insert(row.Path);
            any = true;
        }
    }
    if (any && !Pause.isActive())
        Pause.start();
}

void LibraryWatcher::FolderChanged(const QString &path)
{
    // The parent's other entries are none of the library's business.
    if (path == Parent && path != Root)
        ParentChanged = true;
    else
        ChangedFolders.insert(path);
    Pause.start();
}

void LibraryWatcher::FileChanged(const QString &path)
{
    ChangedFiles.insert(path);
    Pause.start();
}

void LibraryWatcher::Refresh()
{
    if (!Watcher)
        return;
    QStringList toRead;
    QSet<QString> seen;
    auto changed = [&](const QString &path) {
        const int at = Model.RowOf(path);
        if (at < 0)
            return true;
        const LibraryRow &row = Model.Row(at);
        const FileStamp stamp = FileStamp::Of(path);
        return row.Modified != stamp.Modified || row.Size != stamp.Size || !row.Readable();
    };

    if (ParentChanged) {
        ParentChanged = false;
        // Root made again after it was deleted: watched and read anew.
        if (QFileInfo(Root).isDir() && !Watcher->directories().contains(Root))
            ChangedFolders.insert(Root);
        else if (!QFileInfo(Root).isDir())
            ChangedFolders.insert(Root); // its rows go
    }
    for (const QString &folder : std::as_const(ChangedFolders)) {
        const QString prefix = Under(folder);
        // Rows whose file has gone, in this folder or below (a removed
        // subfolder takes its rows along).
        QStringList gone;
        for (int row = 0; row < Model.rowCount(); ++row) {
            const QString &path = Model.Row(row).Path;
            if (path.startsWith(prefix) && !Exists(path))
                gone << path;
        }
        for (const QString &path : std::as_const(gone))
            Model.Remove(path);
        if (!QFileInfo(folder).isDir())
            continue;
        // New subfolders are watched from now on.
        const QStringList current = Watcher->directories();
        const QSet<QString> watched(current.begin(), current.end());
        for (const QString &sub : ListFolders(folder)) {
            if (!watched.contains(sub))
                Watcher->addPath(sub);
        }
        for (const QString &path : ListReportFiles(folder)) {
            if (!seen.contains(path) && changed(path)) {
                seen.insert(path);
                toRead << path;
            }
        }
    }
    for (const QString &path : std::as_const(ChangedFiles)) {
        if (!Exists(path)) {
            Model.Remove(path);
        } else if (!seen.contains(path)) {
            seen.insert(path);
            toRead << path;
        }
    }
    ChangedFolders.clear();
    ChangedFiles.clear();
    // Watched before they are read: a file new to the folder (or replaced by
    // a rename, a new file to the system) that is written again in place
    // after this read is read again.
    WatchFiles(toRead);
    Scan.Read(toRead);
}
