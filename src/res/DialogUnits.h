#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QRect>
#include <QtMath>

// Dialog layouts are given in dialog units of the dialog font; this turns them
// into pixels from the font's metrics, so every layout keeps its proportions
// on any screen. x: a quarter of the mean advance of the 52 Latin letters,
// y: an eighth of the line height. The letters' mean, not the font's declared
// average width: that one averages every glyph of the face, and for a large
// face such as DejaVu Sans it comes out a fifth below the letters the
// dialogs' texts are made of.
class DialogUnits
{
public:
    explicit DialogUnits(const QFont &font)
    {
        BaseX = QFontMetricsF(font).horizontalAdvance(
                    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
        BaseY = QFontMetrics(font).height(); // whole pixels: a one-line box holds a whole line
    }

    int X(int units) const { return qRound(units * BaseX / 4); }
    int Y(int units) const { return (units * BaseY + 4) / 8; }
    QRect Rect(int x, int y, int width, int height) const { return {X(x), Y(y), X(width), Y(height)}; }

private:
    qreal BaseX;
    int BaseY;
};
