#pragma once

#include "res/CommandIds.h"

#include <QString>
#include <vector>

// A toolbar button set: its image strip (one image of 16 x 15 pixels per
// button, side by side in the order of the buttons) and its slots, 0 being
// a separator.
struct ToolbarSet
{
    QString Strip;
    std::vector<int> Slots;

    int Buttons() const
    {
        int count = 0;
        for (int id : Slots)
            count += id != 0 ? 1 : 0;
        return count;
    }
};

namespace Toolbars {

inline constexpr int ImageWidth = 16;
inline constexpr int ImageHeight = 15;

// Shown while no report is open (bitmap 2, and the library's button).
inline const ToolbarSet StartSet = {
    QStringLiteral(":/tarnwell/toolbar-start.svg"),
    {ID_START_WIZARD, 0, ID_LOAD_FILES, ID_FILE_OPEN, ID_REPORT_LIBRARY, 0, ID_BATCH_PRINT, ID_APP_ABOUT, ID_CONTEXT_HELP}};

// Shown while a report is open (bitmap 3, the library's button, Undo and Redo).
inline const ToolbarSet ReportSet = {
    QStringLiteral(":/tarnwell/toolbar-report.svg"),
    {ID_START_WIZARD, 0, ID_FILE_OPEN, ID_FILE_SAVE, ID_REPORT_LIBRARY, 0, ID_EDIT_UNDO, ID_EDIT_REDO, 0, ID_FILE_PRINT,
     ID_APP_ABOUT, ID_CONTEXT_HELP}};

} // namespace Toolbars
