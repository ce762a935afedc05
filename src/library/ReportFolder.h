#pragma once

#include <QString>
#include <QStringList>
#include <atomic>

// The report files of a folder and its subfolders: "*.LLR" in any case,
// files of any kind (a FIFO or a dangling link lists too, and its row says
// why it cannot be read), and the folders that cannot be read (listed, as
// their reports cannot be), sorted by their path as a user reads it. Names
// that are not valid UTF-8 list as NativeFileName keeps them. Symbolic links to folders are not followed, so a link
// back up the tree cannot make the walk endless. `stop`, when set, ends the
// walk early.
QStringList ListReportFiles(const QString &folder, const std::atomic<bool> *stop = nullptr);

// The folder and every folder below it (not through symbolic links).
QStringList ListFolders(const QString &folder);
