/*
 * Sizes a report window before it is shown and watches its later state changes. Place picks the
 * starting size and connects a handler that fills the area if the window comes back to normal too
 * small by TooSmall's measure.
 */
#include "app/ReportWindowPlacement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

QSize Room(const QMdiArea &area)
{
    return area.viewport()->size();
}

} // namespace

void ReportWindowPlacement::Place(QMdiArea &area, QMdiSubWindow &window, const QMdiSubWindow *current)
{
    QSize size = Room(area);
    // A useful current size is still cut to the area: 1200 by 500 in a 1000 by 800 area gives 1000
    // by 500.
    if (current && !current->isMaximized() && !current->isMinimized() && !TooSmall(area, current->size()))
        size = current->size().boundedTo(size);
    window.resize(size);
    // Qt sets the restored geometry after it reports the new state, so the
    // check waits for that.
    QObject::connect(&window, &QMdiSubWindow::windowStateChanged, &window,
                     [&area, target = QPointer<QMdiSubWindow>(&window)](Qt::WindowStates, Qt::WindowStates now) {
                         if (now & (Qt::WindowMaximized | Qt::WindowMinimized))
                             return;
                         QMetaObject::invokeMethod(
                             target, [&area, target] {
                                 // The state is tested again because it may have changed while the
                                 // call was queued.
                                 if (target && !target->isMaximized() && !target->isMinimized()
                                     && TooSmall(area, target->size()))
                                     target->setGeometry(QRect(QPoint(0, 0), Room(area)));
                             },
                             Qt::QueuedConnection);
                     });
}

bool ReportWindowPlacement::TooSmall(const QMdiArea &area, const QSize &size)
{
    const QSize room = Room(area);
    // Doubling avoids rounding: in a 1000 by 800 area, 500 by 400 passes but 499 by 400 is too
    // small.
    return size.width() * 2 < room.width() || size.height() * 2 < room.height();
}
