/*
 * Renders the SVG pictures at the requested pixel size; a strip is drawn once at full width and
 * then cut up.
 */
#include "app/Artwork.h"
#include "res/PaintPicture.h"

#include <QPainter>

static void InitResources()
{
    // The artwork lives in the static resource library.
    Q_INIT_RESOURCE(tarnwell);
}

QPixmap Artwork::Picture(const QString &resource, QSize size)
{
    InitResources();
    QPixmap pixmap(size);
    // A new pixmap's contents are undefined, so it is cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    PaintPicture(painter, resource);
    return pixmap;
}

std::vector<QPixmap> Artwork::Strip(const QString &resource, QSize size, int count)
{
    // Three 16 x 15 images make a 48 x 15 strip; the last starts at x = 32.
    const QPixmap strip = Picture(resource, QSize(size.width() * count, size.height()));
    std::vector<QPixmap> images;
    for (int i = 0; i < count; ++i)
        images.push_back(strip.copy(i * size.width(), 0, size.width(), size.height()));
    return images;
}

QIcon Artwork::AppIcon()
{
    QIcon icon;
    for (int side : {16, 32, 48, 64})
        icon.addPixmap(Picture(Icon, QSize(side, side)));
    return icon;
}
