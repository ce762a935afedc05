#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class CChildFrame;
class CQelwinDoc;
class CTarnwellApp;

// Our document manager: creates report documents with their windows, opens,
// saves and closes them with the usual questions, and keeps the recent file
// list up to date.
class DocumentManager : public QObject
{
    Q_OBJECT

public:
    explicit DocumentManager(CTarnwellApp &app);
    ~DocumentManager() override;

    // A new, empty, untitled document with its report window shown.
    CQelwinDoc *NewDocument();
    // Reads a report file into a new document with its window; an open
    // document of the same file is activated instead. nullptr on failure
    // (the message has been shown).
    CQelwinDoc *OpenFile(const QString &path);

    // Save writes to the document's file, or asks for one like Save As.
    bool Save(CQelwinDoc &doc);
    bool SaveAs(CQelwinDoc &doc);
    // Asks "Save changes to ...?" for a modified document; false on Cancel
    // or a failed save.
    bool SaveModified(CQelwinDoc &doc);
    // Close command: asks, then closes the document and all its windows.
    bool Close(CQelwinDoc &doc);
    // Exit: asks for each modified document, then closes them all; false
    // when the user cancelled.
    bool CloseAll();

    // Another window on the same document.
    CChildFrame *NewWindow(CQelwinDoc &doc);
    // The user closed one window: the document closes with its last one.
    bool CanCloseFrame(CChildFrame &frame);

    QList<CQelwinDoc *> Documents() const { return Docs; }
    QList<CChildFrame *> Frames(const CQelwinDoc &doc) const;
    // The name the user sees: the file name, or "Tarnwell1" for a new report.
    QString Title(const CQelwinDoc &doc) const;
    // The name in questions and on paper: the file name, or for a new report
    // its title (else "Report"), never the window's temporary name.
    QString DisplayName(const CQelwinDoc &doc) const;

    CTarnwellApp &Application() const { return App; }

private:
    CQelwinDoc *CreateDocument();
    CChildFrame *CreateFrame(CQelwinDoc &doc);
    void OnDocumentClosed(CQelwinDoc *doc);
    void UpdateFrameTitles(const CQelwinDoc &doc);

    CTarnwellApp &App;
    QList<CQelwinDoc *> Docs;          // owned (children of this object)
    QList<CChildFrame *> AllFrames;    // owned by the main frame's area
    QHash<const CQelwinDoc *, QString> Untitled; // names of reports without a file
    int UntitledCount = 0;
};
