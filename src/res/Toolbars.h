#pragma once

#include "res/CommandIds.h"

#include <QString>
#include <array>

// A toolbar button set: its image strip (6 images of 16 x 15 pixels side by
// side, in the order of the buttons) and its 8 slots, 0 being a separator.
struct ToolbarSet
{
    QString Strip;
    std::array<int, 8> Slots;
};

namespace Toolbars {

inline constexpr int ImageWidth = 16;
inline constexpr int ImageHeight = 15;

// Shown while no report is open (bitmap 2).
inline const ToolbarSet StartSet = {
    QStringLiteral(":/tarnwell/toolbar-start.svg"),
    {ID_START_WIZARD, 0, ID_LOAD_FILES, ID_FILE_OPEN, 0, ID_BATCH_PRINT, ID_APP_ABOUT, ID_CONTEXT_HELP}};

// Shown while a report is open (bitmap 3).
inline const ToolbarSet ReportSet = {
    QStringLiteral(":/tarnwell/toolbar-report.svg"),
    {ID_START_WIZARD, 0, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_FILE_PRINT, ID_APP_ABOUT, ID_CONTEXT_HELP}};

} // namespace Toolbars
