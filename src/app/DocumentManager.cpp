/*
 * Carries a report through its life: a document is created and listed first, then gets one or more
 * frames, and leaves the lists when its closed signal arrives. Docs, AllFrames and Untitled are
 * kept in step here, and window titles are worked out from the last two. Questions and errors go
 * through the application's prompts, and a cancelled question or a failed save comes back as
 * false, so the caller stops before anything is closed.
 */
#include "app/DocumentManager.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CTarnwellApp.h"
#include "app/ReportSaveName.h"
#include "doc/CQelwinDoc.h"
#include "doc/HeaderBlock.h"
#include "res/Strings.h"
#include "view/CQelwinView.h"

#include <QFileInfo>

DocumentManager::DocumentManager(CTarnwellApp &app)
    : App(app)
{
}

DocumentManager::~DocumentManager() = default;

CQelwinDoc *DocumentManager::CreateDocument()
{
    auto *doc = new CQelwinDoc(App, this);
    Docs << doc;
    connect(doc, &CQelwinDoc::closed, this, [this, doc] { OnDocumentClosed(doc); });
    return doc;
}

CChildFrame *DocumentManager::CreateFrame(CQelwinDoc &doc)
{
    CChildFrame *frame = App.MainWindow()->CreateReportWindow(doc);
    AllFrames << frame;
    // Only the pointer value is used: when destroyed is emitted the CChildFrame part is already
    // gone, so nothing may be called on it. A frame taken off the list earlier is simply not
    // found.
    connect(frame, &QObject::destroyed, this, [this, frame] { AllFrames.removeAll(frame); });
    UpdateFrameTitles(doc);
    return frame;
}

CQelwinDoc *DocumentManager::NewDocument()
{
    CQelwinDoc *doc = CreateDocument();
    // Entered before the frame is made, since CreateFrame sets the title from it. The count only
    // goes up: with two new reports open and the first closed, the next one is still number 3.
    Untitled.insert(doc, QStringLiteral("%1%2").arg(Strings::DocumentTypeName).arg(++UntitledCount));
    CreateFrame(*doc);
    return doc;
}

CQelwinDoc *DocumentManager::OpenFile(const QString &path)
{
    // Made absolute so that a relative and a full spelling of one path match in the search below;
    // links are not resolved.
    const QString full = QFileInfo(path).absoluteFilePath();
    for (CQelwinDoc *doc : std::as_const(Docs)) {
        if (!doc->PathName().isEmpty() && QFileInfo(doc->PathName()).absoluteFilePath() == full) {
            const QList<CChildFrame *> frames = Frames(*doc);
            if (!frames.isEmpty())
                App.MainWindow()->ActivateReportWindow(*frames.first());
            return doc;
        }
    }

    CQelwinDoc *doc = CreateDocument();
    QString error;
    // Loading comes before the frame, so a file that cannot be read never shows a window.
    if (!doc->Load(full, error)) {
        App.Ask().Message(App.MainWindow(), error, QMessageBox::Warning);
        // The document is in Docs by now, so it is closed like any other instead of being deleted
        // here.
        doc->OnCloseDocument();
        return nullptr;
    }
    CreateFrame(*doc);
    App.RecentFiles().Add(full);
    Q_EMIT App.recentFilesChanged();
    return doc;
}

bool DocumentManager::Save(CQelwinDoc &doc)
{
    if (!doc.OwnsFile())
        return SaveAs(doc);
    QString error;
    if (!doc.Save(doc.PathName(), error)) {
        App.Ask().Message(App.MainWindow(), error, QMessageBox::Critical);
        return false;
    }
    App.MainWindow()->Feedback().Say(StatusFeedback::ReportSaved(doc.PathName()));
    return true;
}

bool DocumentManager::SaveAs(CQelwinDoc &doc)
{
    const QString proposed = ReportSaveName::Proposal(doc, ReportSaveName::DefaultFolder());
    const QString chosen = App.Ask().SaveFileName(App.MainWindow(), QStringLiteral("Save As"), Strings::ReportFilters, proposed);
    // An empty name counts as a cancelled prompt. The false also stops a close that was waiting
    // for this save.
    if (chosen.isEmpty())
        return false;
    // A name typed without an extension is saved as a report file, so the
    // library and the open prompt's report filter find it; the prompt only
    // asked about the name as typed.
    const QString path = ReportSaveName::WithExtension(chosen);
    if (path != chosen && QFileInfo::exists(path)
        && App.Ask().Message(App.MainWindow(), Strings::ReplaceFile.arg(QFileInfo(path).fileName()), QMessageBox::Warning,
                             QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    QString error;
    if (!doc.Save(path, error)) {
        App.Ask().Message(App.MainWindow(), error, QMessageBox::Critical);
        return false;
    }
    // Must go before the titles are rebuilt, because Title prefers this entry to the file name.
    Untitled.remove(&doc);
    UpdateFrameTitles(doc);
    App.RecentFiles().Add(path);
    Q_EMIT App.recentFilesChanged();
    App.MainWindow()->Feedback().Say(StatusFeedback::ReportSaved(path));
    return true;
}

bool DocumentManager::SaveModified(CQelwinDoc &doc)
{
    if (!doc.IsModified())
        return true;
    const auto answer = App.Ask().Message(App.MainWindow(), Strings::SaveChanges.arg(DisplayName(doc)), QMessageBox::Warning,
                                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Yes)
        return Save(doc);
    // No lets the caller go on without saving; any other answer left here stops it.
    return answer == QMessageBox::No;
}

bool DocumentManager::Close(CQelwinDoc &doc)
{
    if (!SaveModified(doc))
        return false;
    doc.OnCloseDocument();
    return true;
}

bool DocumentManager::CloseAll()
{
    // All the questions come before the first close, so Cancel at the third of three reports
    // leaves all three open. Those saved on the way stay saved.
    for (CQelwinDoc *doc : Documents()) {
        if (!SaveModified(*doc))
            return false;
    }
    // Documents() returns a copy, so entries can leave Docs through OnDocumentClosed while this
    // loop runs.
    for (CQelwinDoc *doc : Documents())
        doc->OnCloseDocument();
    return true;
}

CChildFrame *DocumentManager::NewWindow(CQelwinDoc &doc)
{
    return CreateFrame(doc);
}

bool DocumentManager::CanCloseFrame(CChildFrame &frame)
{
    CQelwinDoc &doc = frame.Document();
    if (Frames(doc).size() > 1) {
        // Dropped now and not when the frame is destroyed, so the titles are already counted
        // without it: of two windows, the one that stays loses its ":1" or ":2".
        AllFrames.removeAll(&frame);
        UpdateFrameTitles(doc);
        return true;
    }
    return Close(doc);
}

QList<CChildFrame *> DocumentManager::Frames(const CQelwinDoc &doc) const
{
    QList<CChildFrame *> frames;
    for (CChildFrame *frame : AllFrames) {
        if (&frame->Document() == &doc)
            frames << frame;
    }
    return frames;
}

QString DocumentManager::Title(const CQelwinDoc &doc) const
{
    const QString untitled = Untitled.value(&doc);
    return untitled.isEmpty() ? QFileInfo(doc.PathName()).fileName() : untitled;
}

QString DocumentManager::DisplayName(const CQelwinDoc &doc) const
{
    return Untitled.contains(&doc) ? UnsavedReportName(doc.HeaderItems) : Title(doc);
}

void DocumentManager::OnDocumentClosed(CQelwinDoc *doc)
{
    // The windows go first: their views refer to the document.
    for (CChildFrame *frame : Frames(*doc)) {
        AllFrames.removeAll(frame);
        App.MainWindow()->RemoveReportWindow(*frame);
    }
    Docs.removeAll(doc);
    Untitled.remove(doc);
    // Deferred, because the document is still emitting the signal that led here.
    doc->deleteLater();
}

void DocumentManager::UpdateFrameTitles(const CQelwinDoc &doc)
{
    const QList<CChildFrame *> frames = Frames(doc);
    for (int i = 0; i < frames.size(); ++i) {
        // The number is the frame's place in the list, so closing the first of three windows
        // renumbers the other two as 1 and 2.
        const QString title = frames.size() > 1 ? QStringLiteral("%1:%2").arg(Title(doc)).arg(i + 1) : Title(doc);
        // "[*]": where the window shows its unsaved changes.
        frames[i]->setWindowTitle(title + QStringLiteral("[*]"));
        // The printed footer names the file; a report without one goes by
        // its title, which the view reads as it prints.
        frames[i]->View().SetDocumentTitle(Untitled.contains(&doc) ? QString() : Title(doc));
    }
    App.MainWindow()->UpdateFrameState();
}
