#include "res/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

void KeepOnScreen(QWidget &window)
{
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The frame counts: a title bar pushed above the screen cannot be dragged.
    QSize frameExtra = window.frameGeometry().size() - window.geometry().size();
    if (frameExtra.isEmpty()) // not framed yet: a usual border and title bar
        frameExtra = QSize(16, 40);
    const QSize room = (available.size() - frameExtra).expandedTo(QSize(1, 1));
    if (window.width() > room.width() || window.height() > room.height())
        window.resize(window.size().boundedTo(room));
    QRect frame(window.frameGeometry().topLeft(), window.size() + frameExtra);
    frame.moveLeft(std::clamp(frame.left(), available.left(), std::max(available.left(), available.right() - frame.width() + 1)));
    frame.moveTop(std::clamp(frame.top(), available.top(), std::max(available.top(), available.bottom() - frame.height() + 1)));
    window.move(frame.topLeft());
}
