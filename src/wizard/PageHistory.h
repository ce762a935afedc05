#pragma once

#include <QList>

// The ids of the pages left by an accepted Next, most recent last: Back takes
// the top id, so it always returns to the page the user came from.
class PageHistory
{
public:
    void Push(int pageId) { Ids.append(pageId); }
    // The top id, removed; 0 when the history is empty.
    int Take() { return Ids.isEmpty() ? 0 : Ids.takeLast(); }
    bool IsEmpty() const { return Ids.isEmpty(); }
    const QList<int> &Entries() const { return Ids; }

private:
    QList<int> Ids;
};
