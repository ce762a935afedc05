#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <memory>

class LibraryModel;
class LibraryScan;
class QDirIterator;
class QFileSystemWatcher;

// Keeps the library's rows in step with its folder: a report saved, added,
// renamed or removed there (or in a subfolder) reads again or leaves the
// table. The folders are watched, which sees files come and go (the
// program's own saves replace a file by renaming); the files themselves are
// watched too, up to a limit, to see one rewritten in place (however its
// time and size come out: a rewrite within the clock's tick keeps both),
// also those that arrive while the window is open; the rest are looked at
// every PollInterval for a changed time or size. A tree of
// thousands of folders is taken in slices, one a turn of the event loop, so
// that the window stays live while its watches are set up.
class LibraryWatcher : public QObject
{
    Q_OBJECT

public:
    // Files watched one by one at most: each costs one of the user's
    // inotify watches, which other programs need too.
    static constexpr int FileWatchLimit = 2000;
    // Folders listed and watched in one turn of the event loop.
    static constexpr int SliceFolders = 200;
    // How often the files beyond FileWatchLimit are looked at.
    static constexpr int PollInterval = 1000;

    LibraryWatcher(LibraryModel &model, LibraryScan &scan, QObject *parent = nullptr);
    ~LibraryWatcher() override;

    // Watches `folder` and its subfolders (and their listed files); what
    // was watched before is forgotten. Returns after the first slice;
    // watchesReady() says when the last is done.
    void Watch(const QString &folder);
    bool SettingUp() const { return Walk != nullptr; }
    // The folders watched so far.
    QStringList Folders() const;
    // Watches the files of the rows listed so far, up to the limit.
    void WatchListedFiles();
    void Stop();

Q_SIGNALS:
    void watchesReady();

private:
    // Lists and watches the next slice of folders.
    void WatchSlice();
    void FolderChanged(const QString &path);
    void FileChanged(const QString &path);
    // Watches those of `paths` not watched yet, up to the limit.
    void WatchFiles(const QStringList &paths);
    // Marks the listed files that are not watched and whose stamp changed.
    void PollUnwatched();
    // After a short pause (a copy of many files is one change): compares the
    // changed folders with the rows under them and reads what is new or
    // changed.
    void Refresh();

    LibraryModel &Model;
    LibraryScan &Scan;
    std::unique_ptr<QFileSystemWatcher> Watcher;
    QString Root;
    // The folder that holds Root: watched so that a Root deleted and made
    // again (its own watch is gone with it) is picked up.
    QString Parent;
    bool ParentChanged = false;
    QSet<QString> ChangedFolders;
    QSet<QString> ChangedFiles;
    QTimer Pause;
    std::unique_ptr<QDirIterator> Walk; // the folders not yet watched
    QTimer Slices;
    QTimer Poll;
};
