#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window of `size` goes to be centred over `reference` and wholly on
// a screen of `screen` (a window larger than the screen keeps its left or top
// edge on it).
QPoint CenteredPosition(QSize size, const QRect &reference, QSize screen);

// Moves `window` (by its outer frame) to be centred over `reference`.
void CenterWindowOn(QWidget *window, const QRect &reference);
