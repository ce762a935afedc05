/*
 * Works out the main window's first rectangle from the screen area it is given.
 */
#include "app/MainWindowPlacement.h"

#include <algorithm>

namespace MainWindowPlacement {

QRect FirstGeometry(const QRect &available)
{
    // The screen limit is applied last: 1920 gives 1440, 1000 gives 900, 800 gives 800.
    const int width = std::min(std::max(available.width() * 3 / 4, MinimumWidth), available.width());
    const int height = std::min(std::max(available.height() * 3 / 4, MinimumHeight), available.height());
    QRect placed(0, 0, width, height);
    placed.moveCenter(available.center());
    return placed;
}

} // namespace MainWindowPlacement
