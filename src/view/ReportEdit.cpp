/*
 * Swaps the document's whole header item list and refreshes its views. The old list is copied at
 * construction, so a step must be made before the document changes; pushing it on the stack calls
 * redo, which applies the edit.
 */
#include "view/ReportEdit.h"

#include "doc/CQelwinDoc.h"

#include <utility>

ReportEdit::ReportEdit(CQelwinDoc &doc, const QString &text, HeaderItemList after)
    : QUndoCommand(text), Doc(doc), Before(doc.HeaderItems), After(std::move(after))
{
}

void ReportEdit::redo()
{
    Show(After);
}

void ReportEdit::undo()
{
    Show(Before);
}

void ReportEdit::Show(const HeaderItemList &items)
{
    Doc.HeaderItems = items;
    Doc.UpdateAllViews();
}
