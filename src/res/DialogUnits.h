#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRect>

// Dialog layouts are given in dialog units of the dialog font; this turns them
// into pixels from the font's metrics (x: average character width / 4,
// y: height / 8), so every layout keeps its proportions on any screen.
class DialogUnits
{
public:
    explicit DialogUnits(const QFont &font)
    {
        const QFontMetrics metrics(font);
        BaseX = metrics.averageCharWidth();
        BaseY = metrics.height();
    }

    int X(int units) const { return (units * BaseX + 2) / 4; }
    int Y(int units) const { return (units * BaseY + 4) / 8; }
    QRect Rect(int x, int y, int width, int height) const { return {X(x), Y(y), X(width), Y(height)}; }

private:
    int BaseX;
    int BaseY;
};
