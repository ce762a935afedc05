/*
 * Parses the SVG afresh on each call and paints nothing if loading fails.
 */
#include "res/PaintPicture.h"

#include <QSvgRenderer>

bool PaintPicture(QPainter &painter, const QString &resource)
{
    QSvgRenderer renderer(resource);
    if (!renderer.isValid())
        return false;
    renderer.render(&painter);
    return true;
}
