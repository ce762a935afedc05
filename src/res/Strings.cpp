/*
 * Builds the texts that depend on a count, a path, a device, the version or a command. The
 * functions do not call one another, and the only state kept is the prompt table, filled on the
 * first lookup. Folder paths get the platform's separators just before they go into a message, so
 * callers can pass Qt's forward slashes. Optional parts, such as a device, a description or a
 * partial count, are left out when there is nothing to tell.
 */
#include "res/Strings.h"
#include "res/CommandIds.h"

#include <QDir>
#include <QHash>
#include <QStringList>

QString Strings::FolderNotMade(const QString &folder)
{
    return QStringLiteral("No files saved: the folder %1 could not be made").arg(QDir::toNativeSeparators(folder));
}

QString Strings::CommandPrompt(int id)
{
    // Built on the first call and kept, since prompts are looked up again and again by id. A
    // command with a new id needs its own entry here to show a prompt.
    static const QHash<int, QString> prompts = {
        {ID_LOAD_FILES, QStringLiteral("Load files from handheld.")},
        {ID_BATCH_PRINT, QStringLiteral("Batch print files")},
        {ID_ERASE_FILES, QStringLiteral("Erase files in handheld")},
        {ID_FORMAT_QEL, QStringLiteral("Format handheld storage space")},
        {ID_EDIT_HEADER, QStringLiteral("Edit the header strings")},
        {ID_EDIT_UNDO, QStringLiteral("Undo the last action")},
        {ID_EDIT_REDO, QStringLiteral("Redo the previously undone action")},
        {ID_SETUP_HANDHELD, QStringLiteral("Setup handheld.")},
        {ID_PORT_DEVICES, QStringLiteral("Choose the serial device behind each of COM1 to COM4")},
        {ID_SAVE_LINK_LOG, QStringLiteral("Save a copy of the record of the handheld link for support")},
        {ID_REPORT_LIBRARY, QStringLiteral("List the reports of a folder with their results")},
        {ID_GO_TO_RESULT, QStringLiteral("Move to the report's result and read it")},
        {ID_START_WIZARD, QStringLiteral("Starts Tarnwell Report Wizard")},
        {ID_FILE_NEW, QStringLiteral("Create a new document")},
        {ID_FILE_OPEN, QStringLiteral("Open an existing document")},
        {ID_FILE_CLOSE, QStringLiteral("Close the active document")},
        {ID_FILE_SAVE, QStringLiteral("Save the active document")},
        {ID_FILE_SAVE_AS, QStringLiteral("Save the active document with a new name")},
        {ID_FILE_PRINT_SETUP, QStringLiteral("Change the printer and printing options")},
        {ID_FILE_PRINT, QStringLiteral("Print the active document")},
        {ID_FILE_PRINT_PREVIEW, QStringLiteral("Show the pages of the active document as they will print")},
        {ID_FILE_EXPORT_PDF, QStringLiteral("Save the active report as a PDF file")},
        {ID_FILE_EXPORT_CSV, QStringLiteral("Save the loss table of the active report for spreadsheets")},
        {ID_OPEN_DATA_FILE, QStringLiteral("Open Data File")},
        {ID_FILE_MRU_FILE1, QStringLiteral("Open this document")},
        {ID_FILE_MRU_FILE2, QStringLiteral("Open this document")},
        {ID_FILE_MRU_FILE3, QStringLiteral("Open this document")},
        {ID_FILE_MRU_FILE4, QStringLiteral("Open this document")},
        {ID_APP_ABOUT, QStringLiteral("Display program information, version number and copyright")},
        {ID_APP_EXIT, QStringLiteral("Quit the application; prompts to save documents")},
        {ID_HELP_INDEX, QStringLiteral("List Help topics")},
        {ID_HELP_USING, QStringLiteral("Display instructions about how to use help")},
        {ID_CONTEXT_HELP, QStringLiteral("Display help for clicked on buttons, menus and windows")},
        {ID_HELP, QStringLiteral("Display help for current task or command")},
        {ID_WINDOW_NEW, QStringLiteral("Open another window for the active document")},
        {ID_WINDOW_ARRANGE, QStringLiteral("Arrange icons at the bottom of the window")},
        {ID_WINDOW_CASCADE, QStringLiteral("Arrange windows so they overlap")},
        {ID_WINDOW_TILE, QStringLiteral("Arrange windows as non-overlapping tiles")},
        {ID_VIEW_TOOLBAR, QStringLiteral("Show or hide the toolbar")},
        {ID_VIEW_STATUS_BAR, QStringLiteral("Show or hide the status bar")},
    };
    // An id that is not in the table gives a null QString, which tests as empty; the lookup adds
    // no entry for it.
    return prompts.value(id);
}

QString Strings::ComPortPrompt(const QString &portName, const QString &device, const QString &description)
{
    // On Windows the device is the port itself: named once.
    const QString prompt = device.isEmpty() || device == portName
                               ? QStringLiteral("Talk to the handheld on %1").arg(portName)
                               : QStringLiteral("Talk to the handheld on %1: %2").arg(portName, device);
    // COM1 with device /dev/ttyUSB0 and description "USB Serial" gives "Talk to the handheld on
    // COM1: /dev/ttyUSB0 (USB Serial)". Both texts go in through one arg call, so a percent sign
    // followed by a digit in either is not taken for a placeholder.
    return description.isEmpty() ? prompt : QStringLiteral("%1 (%2)").arg(prompt, description);
}

QString Strings::DefaultReportTitle()
{
    const QStringList parts = Version.split(QLatin1Char('.'));
    // Version "2.1.4" splits into three parts and gives "2.1"; a version without a dot, such as
    // "2", is used whole, so parts[1] is read only when it exists.
    const QString majorMinor = parts.size() >= 2 ? parts[0] + QLatin1Char('.') + parts[1] : Version;
    return QStringLiteral("Tarnwell %1 Report").arg(majorMinor);
}

QString Strings::FilesSaved(int count, const QString &folder, int partial)
{
    // One form whichever way the folder was given: no separator at its end.
    const QString where = QDir::toNativeSeparators(QDir::cleanPath(folder));
    // Only a count of exactly 1 takes the singular, so 0 reads "0 files saved in ...". The count
    // goes in before the folder: a folder name that contains "%1" is then inserted last and stays
    // as it is.
    QString text = count == 1 ? QStringLiteral("1 file saved in %1").arg(where)
                              : QStringLiteral("%1 files saved in %2").arg(count).arg(where);
    // Three files saved in /data/out/ with one partial give "3 files saved in /data/out, 1 file
    // left partial (.partial)". Zero or less adds nothing.
    if (partial > 0)
        text += partial == 1 ? QStringLiteral(", 1 file left partial (.partial)")
                             : QStringLiteral(", %1 files left partial (.partial)").arg(partial);
    return text;
}
