#pragma once

#include "link/HandheldState.h"
#include "link/LinkHost.h"

#include <QStringList>

// The main frame's handheld commands, with their questions asked through
// the host: Load Files from QEL (32771), Erase Files on QEL (32784) and
// Format QEL (32785). Each starts from a fresh listing: FileList is emptied
// first, so names left from an earlier command never reappear.

// Lists the unit's files, lets the user choose names, folder and "Include
// Model", and downloads them. `dataDir` is the folder the dialog starts in;
// on OK it becomes the chosen folder (ending with a separator), to be saved
// as the DataDir setting. A missing folder is made; one that cannot be is
// said in one message and nothing is downloaded. `written` and `partial`, when given, receive the
// files saved whole and the NAME.partial files kept (see DownloadFiles).
// True when a download ran and handled every name.
bool LoadFilesFromUnit(HandheldState &state, LinkHost &host, QString &dataDir, QStringList *written = nullptr,
                       QStringList *partial = nullptr);

// Lists the unit's files, lets the user choose some, asks for confirmation
// and erases them. True when an erasure ran to its end.
bool EraseFilesOnUnit(HandheldState &state, LinkHost &host);

// Asks for confirmation, then formats the unit's storage.
bool FormatUnit(HandheldState &state, LinkHost &host);
