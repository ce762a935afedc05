#pragma once

#include <QPixmap>
#include <QSize>

inline constexpr int HeaderPictureId = 154;
inline constexpr QSize HeaderPictureSize(49, 49);
inline constexpr QSize PagePictureSize(160, 240);

// The wizard's artwork by picture id, drawn at the given size; a null pixmap
// for an unknown id.
QPixmap WizardPicture(int id, QSize size);
