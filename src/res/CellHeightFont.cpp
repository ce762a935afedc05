/*
 * Starts with the cell height as pixel size and scales it down once if the measured font height is
 * larger.
 */
#include "res/CellHeightFont.h"

#include <QFontMetrics>
#include <QPaintDevice>

#include <algorithm>

QFont CellHeightFont(QFont font, int cellHeight, const QPaintDevice *device)
{
    const int cell = std::max(1, cellHeight);
    font.setPixelSize(cell);
    const int height = device ? QFontMetrics(font, device).height() : QFontMetrics(font).height();
    // A cell of 20 with a measured height of 24 gives 20 * 20 / 24 = 16.
    if (height > cell)
        font.setPixelSize(std::max(1, cell * cell / height));
    return font;
}
