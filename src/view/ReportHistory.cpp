#include "view/ReportHistory.h"

#include "doc/CQelwinDoc.h"
#include "view/ReportEdit.h"

#include <utility>

ReportHistory &ReportHistory::Of(CQelwinDoc &doc)
{
    if (auto *history = doc.findChild<ReportHistory *>(QString(), Qt::FindDirectChildrenOnly))
        return *history;
    return *new ReportHistory(doc);
}

ReportHistory::ReportHistory(CQelwinDoc &doc)
    : QUndoStack(&doc), Doc(doc)
{
    // A report that is already modified has no clean state to come back to.
    if (Doc.IsModified())
        resetClean();
    connect(this, &QUndoStack::cleanChanged, &Doc, [this](bool clean) { Doc.SetModifiedFlag(!clean); });
    connect(&Doc, &CQelwinDoc::modifiedChanged, this, [this](bool modified) {
        // Saved, loaded or made new: this state is the clean one. Modified
        // by a build rather than a step: no state of the history is.
        if (!modified)
            setClean();
        else if (isClean())
            resetClean();
    });
}

void ReportHistory::Apply(const QString &text, HeaderItemList items)
{
    push(new ReportEdit(Doc, text, std::move(items)));
}
