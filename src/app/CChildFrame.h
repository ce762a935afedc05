#pragma once

#include "res/CommandTarget.h"

#include <QMdiSubWindow>

class CQelwinDoc;
class CQelwinView;
class DocumentManager;

// A report window: one view of one document. It carries the document's
// commands (Close, Save, Save As) for its document.
class CChildFrame : public QMdiSubWindow, public CommandTarget
{
    Q_OBJECT

public:
    CChildFrame(CQelwinDoc &doc, DocumentManager &manager, QWidget *parent = nullptr);

    CQelwinDoc &Document() const { return Doc; }
    CQelwinView &View() const { return *ReportView; }

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, CommandState &state) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Undo or Redo on the report's history, said on the status bar.
    void UndoOrRedo(int id);

    CQelwinDoc &Doc;
    DocumentManager &Manager;
    CQelwinView *ReportView;
};
