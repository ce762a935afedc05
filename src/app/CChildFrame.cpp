#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CTarnwellApp.h"
#include "app/DocumentManager.h"
#include "doc/CQelwinDoc.h"
#include "res/CommandIds.h"
#include "view/CQelwinView.h"
#include "view/ReportHistory.h"

#include <QCloseEvent>
#include <QMenu>

CChildFrame::CChildFrame(CQelwinDoc &doc, DocumentManager &manager, QWidget *parent)
    : QMdiSubWindow(parent), Doc(doc), Manager(manager), ReportView(new CQelwinView(doc, this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(ReportView);
    // The window's keys go to its report (the arrows move its current row),
    // also when the window is shown or activated from the keyboard.
    setFocusProxy(ReportView);
    // The window's own Close keeps Ctrl+F4 only: Ctrl+W starts the wizard,
    // and two actions on one key would leave it doing nothing.
    if (QMenu *menu = systemMenu()) {
        for (QAction *action : menu->actions()) {
            if (action->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_W)))
                action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
        }
    }
    ReportView->SetPrintHost(&manager.Application());
    // The title's "[*]" shows as "*" while the report has unsaved changes.
    setWindowModified(doc.IsModified());
    connect(&doc, &CQelwinDoc::modifiedChanged, this, &QWidget::setWindowModified);
}

bool CChildFrame::OnCommand(int id)
{
    switch (id) {
    case ID_FILE_CLOSE:
        Manager.Close(Doc);
        return true;
    case ID_FILE_SAVE:
        Manager.Save(Doc);
        return true;
    case ID_FILE_SAVE_AS:
        Manager.SaveAs(Doc);
        return true;
    case ID_FILE_NEW:
        Doc.OnNewDocument();
        return true;
    case ID_EDIT_UNDO:
    case ID_EDIT_REDO:
        UndoOrRedo(id);
        return true;
    default:
        return false;
    }
}

void CChildFrame::UndoOrRedo(int id)
{
    ReportHistory &history = ReportHistory::Of(Doc);
    const bool undo = id == ID_EDIT_UNDO;
    if (undo ? !history.canUndo() : !history.canRedo())
        return;
    const QString step = undo ? history.undoText() : history.redoText();
    if (undo)
        history.undo();
    else
        history.redo();
    Manager.Application().MainWindow()->Feedback().Say(undo ? StatusFeedback::Undid(step) : StatusFeedback::Redid(step));
}

bool CChildFrame::OnUpdateCommand(int id, CommandState &state)
{
    switch (id) {
    case ID_FILE_SAVE:
        state.Enabled = Doc.IsModified();
        return true;
    case ID_EDIT_UNDO: {
        const ReportHistory &history = ReportHistory::Of(Doc);
        state.Enabled = history.canUndo();
        state.Text = state.Enabled ? QStringLiteral("&Undo %1").arg(history.undoText()) : QStringLiteral("&Undo");
        return true;
    }
    case ID_EDIT_REDO: {
        const ReportHistory &history = ReportHistory::Of(Doc);
        state.Enabled = history.canRedo();
        state.Text = state.Enabled ? QStringLiteral("&Redo %1").arg(history.redoText()) : QStringLiteral("&Redo");
        return true;
    }
    case ID_FILE_CLOSE:
    case ID_FILE_SAVE_AS:
    case ID_FILE_NEW:
        state.Enabled = true;
        return true;
    default:
        return false;
    }
}

void CChildFrame::closeEvent(QCloseEvent *event)
{
    // The document closes with its last window, after asking to save it.
    if (Manager.CanCloseFrame(*this)) {
        event->accept();
        QMdiSubWindow::closeEvent(event);
    } else {
        event->ignore();
    }
}
