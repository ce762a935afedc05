#pragma once

#include "link/HandheldState.h"
#include "link/LinkHost.h"
#include "link/LinkOperation.h"

#include <QStringList>

class LinkTransfer;

// The entry points the main frame, the wizard and the console tool call.
// Each runs on the calling (user-interface) thread and pumps events while it
// works; only one runs at a time (HandheldState::LinkBusy).

// One link operation on state.PortName; true when it reached its end.
bool RunLinkOperation(HandheldState &state, LinkHost &host, LinkOperation op, LinkTransfer *transfer = nullptr);

// Lists the unit's files: kind 0 "dir" into FileList, 1 "dir all" into
// AllFileList, 2 "dir odd" into OddFileList, 3 "dir even" into EvenFileList.
// True only when the listing worked and its list holds a name; an empty list
// is reported with a warning ("No files saved in QEL." and its variants).
// Any other kind runs "dir" and gives the operation's result.
bool ListHandheldFiles(HandheldState &state, LinkHost &host, int kind);

// The handler of the baud items (32780 + index): finds the unit at whatever
// rate it uses, sends it "baud" and BaudTable[index] (also when that is the
// rate it is believed to use) and switches the port; done once the unit
// answers at the new rate. On success the item of `index` gets the check
// mark (CheckedBaudIndex); on failure both baud indexes return to what they
// were.
bool ChangeBaudRate(HandheldState &state, LinkHost &host, int index);

// Downloads the names queued in FileList into SaveFolder, each under its
// name in upper case, with its sum checked; with IncludeModel or
// WizardActive set the unit's model and config id are appended. An existing
// file is overwritten while the wizard is active and asked about
// (LinkHost::AskFileExists) otherwise. `written`, when given, receives the
// paths of the files saved whole, `partial` those of the NAME.partial files
// kept of a file the operation ended in. True when every name was handled.
bool DownloadFiles(HandheldState &state, LinkHost &host, QStringList *written = nullptr,
                   QStringList *partial = nullptr);

// The wizard's download: SaveFolder becomes `folder` (TempA or TempB; a
// separator is added when missing), then DownloadFiles. The caller queues
// the names in FileList and has WizardActive set, so files are overwritten.
// True only when every queued name was written; an empty `folder` (no
// private staging folder could be made) is refused.
bool DownloadToTempFolder(HandheldState &state, LinkHost &host, const QString &folder);

// Erases the names queued in FileList from the unit.
bool EraseFiles(HandheldState &state, LinkHost &host);
