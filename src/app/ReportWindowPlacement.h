#pragma once

#include <QSize>

class QMdiArea;
class QMdiSubWindow;

// The size of a report window that is not maximised. A window shown
// maximised straight away never had a normal size of its own, and Qt
// restores it at its small size hint in the corner (when another maximised
// window closes, for one): every report window starts at the size of the
// current one when that is useful, else the area's, and one restored too
// small to read grows to the area.
class ReportWindowPlacement
{
public:
    // Sizes `window` before it is first shown; `current` may be nullptr.
    static void Place(QMdiArea &area, QMdiSubWindow &window, const QMdiSubWindow *current);
    // Less than half the area either way.
    static bool TooSmall(const QMdiArea &area, const QSize &size);
};
