/*
 * Describes the menu bar without a report, the one with a report, and the keyboard shortcuts, all
 * as data built from command ids. Small helpers make items, separators and popups, and the parts
 * that both bars have in common come from shared functions, so an edit there changes both. Each
 * public function builds its table on the first call and returns the same one afterwards. A key
 * such as Ctrl+L stands both in an item's text and in Accelerators, so changing it takes an edit
 * in both places.
 */
#include "res/Menus.h"
#include "res/CommandIds.h"

namespace {

MenuEntry Item(int id, const char *text) { return {id, QString::fromLatin1(text), {}}; }
// A separator is an entry with its fields left at their defaults.
MenuEntry Separator() { return {}; }
// A popup carries id 0, which no command uses, and owns its items.
MenuEntry Popup(const char *text, std::vector<MenuEntry> items) { return {0, QString::fromLatin1(text), std::move(items)}; }

MenuEntry ViewMenu()
{
    return Popup("&View", {Item(ID_VIEW_TOOLBAR, "&Toolbar"), Item(ID_VIEW_STATUS_BAR, "&Status Bar"), Separator(),
                           Item(ID_PREFERENCES, "&Preferences")});
}

// The handheld commands and the wizard, in the File menu with or without a
// report: their keys work in both, so the menus show them in both.
std::vector<MenuEntry> HandheldItems()
{
    // L, E, M, W and H are the menu letters used here, and this list goes into both File menus, so
    // a new item in either needs another letter to stay unambiguous.
    return {Item(ID_LOAD_FILES, "&Load Files from QEL...\tCtrl+L"), Item(ID_ERASE_FILES, "&Erase Files on QEL...\tCtrl+R"),
            Item(ID_FORMAT_QEL, "For&mat QEL\tCtrl+M"), Item(ID_START_WIZARD, "Start &Wizard...\tCtrl+W"),
            // The configuration upload has no other way in.
            Item(ID_SETUP_HANDHELD, "Setup &Handheld...")};
}

MenuEntry SettingMenu()
{
    return Popup("&Setting",
                 {Item(ID_COM1, "COM&1"), Item(ID_COM2, "COM&2"), Item(ID_COM3, "COM&3"), Item(ID_COM4, "COM&4"),
                  Item(ID_PORT_DEVICES, "Port &Devices..."), Separator(),
                  Popup("&Baud Rate", {Item(ID_BAUD_4800, "Baud &4800"), Item(ID_BAUD_2400, "Baud &2400"),
                                       Item(ID_BAUD_1200, "Baud &1200"), Item(ID_BAUD_300, "Baud &300")})});
}

// A braced list cannot splice in another vector, hence this helper: the first list is taken by
// value and extended, and the second is copied onto its end.
std::vector<MenuEntry> Joined(std::vector<MenuEntry> first, const std::vector<MenuEntry> &second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

MenuEntry HelpMenu()
{
    return Popup("&Help", {Item(ID_HELP_INDEX, "&Index\tF1"), Item(ID_HELP_USING, "&Using Help"), Separator(),
                           Item(ID_SAVE_LINK_LOG, "Save Link &Log..."), Separator(), Item(ID_APP_ABOUT, "&About Tarnwell...")});
}

} // namespace

const std::vector<MenuEntry> &Menus::NoReportMenu()
{
    // Print in this File menu sends ID_BATCH_PRINT, while Print in ReportMenu sends ID_FILE_PRINT.
    static const std::vector<MenuEntry> menu = {
        Popup("&File",
              Joined(HandheldItems(),
                     {Separator(), Item(ID_FILE_OPEN, "&Open...\tCtrl+O"), Item(ID_REPORT_LIBRARY, "Report Li&brary..."),
                      Item(ID_BATCH_PRINT, "&Print..."), Item(ID_FILE_PRINT_SETUP, "Print Set&up..."), Separator(),
                      Item(ID_FILE_MRU_FILE1, "Recent File"), Separator(), Item(ID_APP_EXIT, "E&xit\tCtrl+Q")})),
        SettingMenu(),
        ViewMenu(),
        HelpMenu(),
    };
    return menu;
}

const std::vector<MenuEntry> &Menus::ReportMenu()
{
    // The File list is joined in two steps: report items, then the handheld items, then the recent
    // file and exit. The separator that closes the first part keeps the groups apart, as
    // HandheldItems brings none of its own.
    static const std::vector<MenuEntry> menu = {
        Popup("&File",
              Joined({Item(ID_FILE_OPEN, "&Open...\tCtrl+O"), Item(ID_FILE_CLOSE, "&Close\tCtrl+F4"),
                      Item(ID_REPORT_LIBRARY, "Report Li&brary..."), Separator(),
                      Item(ID_FILE_SAVE, "&Save\tCtrl+S"), Item(ID_FILE_SAVE_AS, "Save &As...\tCtrl+Shift+S"), Separator(),
                      Item(ID_FILE_PRINT, "&Print...\tCtrl+P"), Item(ID_FILE_PRINT_PREVIEW, "Pr&int Preview..."),
                      Item(ID_FILE_PRINT_SETUP, "P&rint Setup..."),
                      Item(ID_FILE_EXPORT_PDF, "Export P&DF..."), Item(ID_FILE_EXPORT_CSV, "Export CS&V..."), Separator()},
                     Joined(HandheldItems(), {Separator(), Item(ID_FILE_MRU_FILE1, "Recent File"), Separator(),
                                              Item(ID_APP_EXIT, "E&xit\tCtrl+Q")}))),
        Popup("&Edit", {Item(ID_EDIT_UNDO, "&Undo\tCtrl+Z"), Item(ID_EDIT_REDO, "&Redo\tCtrl+Y"), Separator(),
                        Item(ID_EDIT_HEADER, "Title and &Header \tCtrl+H"), Item(ID_REPORT_TABLE, "Report &Table \tCtrl+T"),
                        Separator(), Item(ID_GO_TO_RESULT, "&Go to Result\tCtrl+End")}),
        SettingMenu(),
        ViewMenu(),
        Popup("&Window", {Item(ID_WINDOW_NEW, "&New Window"), Item(ID_WINDOW_CASCADE, "&Cascade"),
                          Item(ID_WINDOW_TILE, "&Tile"), Item(ID_WINDOW_ARRANGE, "&Arrange Icons")}),
        HelpMenu(),
    };
    return menu;
}

const std::vector<Accelerator> &Menus::Accelerators()
{
    // One table serves both menu bars, so it has keys such as Ctrl+S whose command NoReportMenu
    // does not offer. Copy, Cut and Paste have keys here but no item in either bar. A command with
    // two keys takes two rows, and their order matters: Ctrl+Y stands before Ctrl+Shift+Z, so it
    // is the key shown for Redo.
    static const std::vector<Accelerator> table = {
        {QStringLiteral("Ctrl+C"), ID_EDIT_COPY},     {QStringLiteral("Ctrl+Ins"), ID_EDIT_COPY},
        {QStringLiteral("Ctrl+H"), ID_EDIT_HEADER},   {QStringLiteral("Ctrl+L"), ID_LOAD_FILES},
        {QStringLiteral("Ctrl+M"), ID_FORMAT_QEL},    {QStringLiteral("Ctrl+O"), ID_FILE_OPEN},
        {QStringLiteral("Ctrl+P"), ID_FILE_PRINT},    {QStringLiteral("Ctrl+R"), ID_ERASE_FILES},
        {QStringLiteral("Ctrl+S"), ID_FILE_SAVE},     {QStringLiteral("Ctrl+T"), ID_REPORT_TABLE},
        {QStringLiteral("Ctrl+V"), ID_EDIT_PASTE},    {QStringLiteral("Shift+Ins"), ID_EDIT_PASTE},
        {QStringLiteral("Ctrl+W"), ID_START_WIZARD},
        // Ctrl+Z first: the menu shows an action's first key.
        {QStringLiteral("Ctrl+Z"), ID_EDIT_UNDO},     {QStringLiteral("Alt+Backspace"), ID_EDIT_UNDO},
        {QStringLiteral("Shift+Del"), ID_EDIT_CUT},   {QStringLiteral("F1"), ID_HELP},
        {QStringLiteral("Shift+F1"), ID_CONTEXT_HELP}, {QStringLiteral("F6"), ID_NEXT_PANE},
        {QStringLiteral("Shift+F6"), ID_PREV_PANE},
        // Keys users expect of any desktop program, beside the table above.
        {QStringLiteral("Ctrl+Q"), ID_APP_EXIT},      {QStringLiteral("Ctrl+Shift+S"), ID_FILE_SAVE_AS},
        // Redo by the keys of both desktops, whichever the user is used to.
        {QStringLiteral("Ctrl+Y"), ID_EDIT_REDO},     {QStringLiteral("Ctrl+Shift+Z"), ID_EDIT_REDO},
    };
    return table;
}
