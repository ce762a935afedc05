#pragma once

#include <QString>
#include <vector>

// One entry of a menu resource: a command item (Id and Text), a separator
// (no Id, no Text) or a popup (Text and Items). Texts keep their mnemonic and
// the "\t" shortcut hint as the menu shows them.
struct MenuEntry
{
    int Id = 0;
    QString Text;
    std::vector<MenuEntry> Items;

    bool IsSeparator() const { return Id == 0 && Text.isEmpty(); }
    bool IsPopup() const { return !Items.empty(); }
};

// A key and the command it issues.
struct Accelerator
{
    QString Key; // in QKeySequence's portable text form
    int Id;
};

namespace Menus {

// Menu 2: the main frame's own menu, shown while no report window is active.
const std::vector<MenuEntry> &NoReportMenu();
// Menu 3: shown while a report window is active.
const std::vector<MenuEntry> &ReportMenu();
// The one accelerator table of both menus.
const std::vector<Accelerator> &Accelerators();

} // namespace Menus
