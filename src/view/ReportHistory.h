#pragma once

#include "doc/HeaderItemList.h"

#include <QString>
#include <QUndoStack>

class CQelwinDoc;

// The undo history of one report, shared by all its windows. The report's
// modified flag follows it: undoing or redoing back to the state last
// loaded or saved leaves the report unmodified, and a report modified
// outside the history (one just built) stays modified at its start.
class ReportHistory : public QUndoStack
{
    Q_OBJECT

public:
    // The names of the steps, as Undo and Redo show them.
    static inline const QString TitleAndHeader = QStringLiteral("Title and Header");
    static inline const QString ReportTable = QStringLiteral("Report Table");

    // The history of `doc`, made with the document's first edit or window;
    // it goes with the document.
    static ReportHistory &Of(CQelwinDoc &doc);

    // Gives the report `items` as one step named `text`.
    void Apply(const QString &text, HeaderItemList items);

private:
    explicit ReportHistory(CQelwinDoc &doc);

    CQelwinDoc &Doc;
};
