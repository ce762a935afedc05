#pragma once

#include "link/BaudTable.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Everything the handheld link keeps between operations. The main frame owns
// one; the link operations read and change it.
class HandheldState
{
public:
    // The port of the next operation: "COM1".."COM4" (mapped to a device, see
    // PortNames.h) or a device path used as it is.
    QString PortName = QStringLiteral("COM1");

    // Names as the unit listed them, in the order received. FileList is also
    // the queue of names for the next download or erasure.
    QList<QByteArray> FileList;
    QList<QByteArray> AllFileList;
    QList<QByteArray> OddFileList;
    QList<QByteArray> EvenFileList;

    QString SaveFolder;        // downloads go here; ends with a separator
    bool IncludeModel = false; // downloads ask for model and config id
    bool WizardActive = false; // the status window stays on top meanwhile

    int CurrentBaudIndex = HighestBaudIndex;   // rate the unit is believed to use
    int RequestedBaudIndex = HighestBaudIndex; // rate asked for by the last baud command
    int CheckedBaudIndex = HighestBaudIndex;   // the baud menu item with the check mark

    QByteArray ConfigId = "0"; // config id for the next configuration upload
    QString LastConfigFile;    // the last configuration file's title + ".cfo"
    QString LastConfigFolder;  // and the folder it was chosen in

    // Where each link operation appends its record of the line; empty: none.
    QString LinkLogPath;
    // The program's own log folder is made again when it has gone; a log
    // named on a command line must be in a folder that exists.
    bool MakeLinkLogFolder = false;

    int LinkState = 0;   // state of the running operation
    int PendingStep = 0; // what follows once the last command's echo is confirmed
    bool LinkBusy = false; // an operation (or an upload) owns the link

    // A failed operation drops every name it may have half-listed.
    void EmptyFileLists()
    {
        FileList.clear();
        AllFileList.clear();
        OddFileList.clear();
        EvenFileList.clear();
    }
};
