#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <vector>

// The application's pictures, drawn as SVG in the resources and rendered at
// the pixel sizes the windows use.
namespace Artwork {

QPixmap Picture(const QString &resource, QSize size);
// Cuts an image strip into `count` images of `size` each, left to right.
std::vector<QPixmap> Strip(const QString &resource, QSize size, int count);
QIcon AppIcon();

inline const QString Splash = QStringLiteral(":/tarnwell/splash.svg");     // 500 x 360
inline const QString Welcome = QStringLiteral(":/tarnwell/welcome.svg");   // 160 x 240
inline const QString Icon = QStringLiteral(":/tarnwell/tarnwell-icon.svg");

} // namespace Artwork
