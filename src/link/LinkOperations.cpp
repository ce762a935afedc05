#include "link/LinkOperations.h"

#include "link/HandheldLink.h"
#include "link/HandheldTransfer.h"

#include <QDir>

bool RunLinkOperation(HandheldState &state, LinkHost &host, LinkOperation op, LinkTransfer *transfer)
{
    HandheldLink link(state, host);
    return link.RunLinkOperation(op, transfer);
}

bool ListHandheldFiles(HandheldState &state, LinkHost &host, int kind)
{
    struct Listing
    {
        LinkOperation Op;
        QList<QByteArray> *List;
        const char *Empty;
    };
    const Listing listings[] = {
        {LinkOperation::ListFiles, &state.FileList, "No files saved in QEL."},
        {LinkOperation::ListAllFiles, &state.AllFileList, "No ALL files saved in QEL."},
        {LinkOperation::ListOddFiles, &state.OddFileList, "No ODD files saved in QEL."},
        {LinkOperation::ListEvenFiles, &state.EvenFileList, "No EVEN files saved in QEL."},
    };
    if (kind < 0 || kind > 3)
        return RunLinkOperation(state, host, LinkOperation::ListFiles);

    const Listing &listing = listings[kind];
    if (!RunLinkOperation(state, host, listing.Op))
        return false;
    if (listing.List->isEmpty()) {
        host.ShowMessage(LinkHost::MessageKind::Warning, QString::fromLatin1(listing.Empty));
        return false;
    }
    return true;
}

bool ChangeBaudRate(HandheldState &state, LinkHost &host, int index)
{
    if (index < 0 || index > HighestBaudIndex || state.LinkBusy)
        return false;
    // Sent even when `index` is the rate the unit is believed to use: the
    // unit is found first, and it may be at any rate.
    const int remembered = state.RequestedBaudIndex;
    state.RequestedBaudIndex = index;
    if (RunLinkOperation(state, host, LinkOperation::ChangeBaud)) {
        state.CheckedBaudIndex = index;
        return true;
    }
    state.CurrentBaudIndex = state.RequestedBaudIndex = remembered;
    return false;
}

bool DownloadFiles(HandheldState &state, LinkHost &host, QStringList *written, QStringList *partial)
{
    HandheldTransfer transfer;
    const bool done = RunLinkOperation(state, host, LinkOperation::DownloadFiles, &transfer);
    if (written)
        *written = transfer.Written();
    if (partial)
        *partial = transfer.Partial();
    return done;
}

bool DownloadToTempFolder(HandheldState &state, LinkHost &host, const QString &folder)
{
    // Never the current folder in place of a staging folder that could not be made.
    if (folder.isEmpty()) {
        host.ShowMessage(LinkHost::MessageKind::Error, QStringLiteral("Failed to Write Data File.\nThere is no private folder for downloads."));
        return false;
    }
    QString saveFolder = QDir::toNativeSeparators(folder);
    if (!saveFolder.isEmpty() && !saveFolder.endsWith(QDir::separator()))
        saveFolder += QDir::separator();
    state.SaveFolder = saveFolder;
    // Every name must have been written now: a file of an earlier run left
    // in the folder must not pass for one this download failed to write.
    const qsizetype queued = state.FileList.size();
    QStringList written;
    return DownloadFiles(state, host, &written) && written.size() == queued;
}

bool EraseFiles(HandheldState &state, LinkHost &host)
{
    HandheldTransfer transfer;
    return RunLinkOperation(state, host, LinkOperation::EraseFiles, &transfer);
}
