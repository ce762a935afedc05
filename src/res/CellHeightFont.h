#pragma once

#include <QFont>

class QPaintDevice;

// `font` sized by its cell height, ascent plus descent, as fonts asked for by
// a positive height are: Qt sizes a font by its em, so the pixel size is
// brought down until the font's height on `device` fits `cellHeight` pixels.
QFont CellHeightFont(QFont font, int cellHeight, const QPaintDevice *device = nullptr);
