#pragma once

#include <QString>

class QPainter;

// Paints the picture in `resource` over the whole of the painter's device.
// One implementation per platform: the SVG itself, or on Windows (whose Qt
// has no SVG support) the PNG rendered from it at build time, which the
// resource holds under the same name. False when there is no picture.
bool PaintPicture(QPainter &painter, const QString &resource);
