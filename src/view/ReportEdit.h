#pragma once

#include "doc/HeaderItemList.h"

#include <QUndoCommand>

class CQelwinDoc;

// One edit of a report as an undo step. Every editor changes only the
// header items (title, visible lines, the table settings), so a step holds
// the items before and after the edit; the lists share their texts with
// the document until one of them changes.
class ReportEdit : public QUndoCommand
{
public:
    ReportEdit(CQelwinDoc &doc, const QString &text, HeaderItemList after);

    void redo() override;
    void undo() override;

private:
    void Show(const HeaderItemList &items);

    CQelwinDoc &Doc;
    HeaderItemList Before;
    HeaderItemList After;
};
