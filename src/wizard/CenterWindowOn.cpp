/*
 * Centres a window over a reference rectangle, then shifts it to stay on the screen.
 */
#include "wizard/CenterWindowOn.h"

#include <QScreen>
#include <QWidget>

QPoint CenteredPosition(QSize size, const QRect &reference, QSize screen)
{
    const int w = size.width();
    const int h = size.height();
    // With a reference at 1000 that is 400 wide, a window 600 wide starts at 900; a screen 1280
    // wide pulls it back to 680.
    int x = reference.left() + (reference.width() - w) / 2;
    if (x < 0)
        x = 0;
    else if (x + w > screen.width())
        x = screen.width() - w;
    int y = reference.top() + (reference.height() - h) / 2;
    if (y < 0)
        y = 0;
    else if (y + h > screen.height())
        y = screen.height() - h;
    // Larger than the screen: the edge goes to the screen's edge, not off it.
    return {qMax(x, 0), qMax(y, 0)};
}

void CenterWindowOn(QWidget *window, const QRect &reference)
{
    const QScreen *screen = window->screen();
    const QSize screenSize = screen ? screen->geometry().size() : reference.size();
    window->move(CenteredPosition(window->frameGeometry().size(), reference, screenSize));
}
