#include "res/PaintPicture.h"

#include <QImage>
#include <QPainter>

bool PaintPicture(QPainter &painter, const QString &resource)
{
    // The name says SVG; the content is PNG.
    const QImage image(resource, "PNG");
    if (image.isNull())
        return false;
    const QSize size(painter.device()->width(), painter.device()->height());
    // The PNG is larger than any use of it: scaled down smoothly, never up.
    painter.drawImage(QPoint(), image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return true;
}
