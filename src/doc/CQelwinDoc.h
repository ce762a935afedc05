#pragma once

#include "doc/HeaderItemList.h"
#include "doc/ReportRows.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class DocumentHost;

// One link-loss report: its rows and header items, and the display settings
// the view derives from the hidden header items.
class CQelwinDoc : public QObject
{
    Q_OBJECT

public:
    enum class BuildStatus { Built, Rejected, FileError };

    explicit CQelwinDoc(DocumentHost &host, QObject *parent = nullptr);

    ReportRows ReportLines;
    HeaderItemList HeaderItems;

    // Display cache, refreshed by the view from the hidden header items.
    QByteArray Title;
    int Precision = 102;
    int FibersPerConnector = 1;
    QByteArray LossBudget = "0.0";
    int LossBudgetFlag = 0;
    int Summary = 0; // 1: the summary block under the loss table

    // Builds the report from the host's request. On Rejected the document has
    // shown the builder's message and closed itself; on FileError it has shown
    // which file could not be read, deleted no data file and stays empty.
    BuildStatus BuildReport(bool oddEvenFiles, bool bidirectional);
    // Deletes the data files the last build read (downloads are not kept).
    // BuildReport does it itself unless the request keeps them; a console
    // tool keeps them until the report is safely written.
    void DeleteDataFiles();

    // Reads a report file into this (new) document and counts it as open.
    bool Load(const QString &path, QString &error);
    // Writes the report file atomically: on failure the old file is untouched.
    bool Save(const QString &path, QString &error);

    bool IsModified() const { return Modified; }
    void SetModifiedFlag(bool modified = true);
    bool IsCounted() const { return Counted; }
    QString PathName() const { return Path; }
    void SetPathName(const QString &path) { Path = path; }
    // Whether PathName is a report file that Save may write: false for a
    // report read from a data file (or any file not laid out as a report),
    // which must never be written over.
    bool OwnsFile() const { return OwnFile; }

    // New: forgets the path and clears the modified flag; the lists stay.
    bool OnNewDocument();
    // Leaves the open-report count and asks the frame to close the windows.
    void OnCloseDocument();

    // Tells the views that the content changed.
    void UpdateAllViews() { Q_EMIT contentChanged(); }

Q_SIGNALS:
    void contentChanged();
    void modifiedChanged(bool modified);
    void closed();

private:
    void Reject(const struct Rejection &rejection);

    DocumentHost &Host;
    QString Path;
    bool OwnFile = false;
    QStringList UsedDataFiles;
    bool Modified = false;
    bool Counted = false;
};
