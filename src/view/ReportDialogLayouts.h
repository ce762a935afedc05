#pragma once

#include <QHash>
#include <QString>
#include <vector>

class QDialog;
class QWidget;

// The layouts of the report editors, in dialog units, as a resource script
// would give them.
namespace ReportDialogLayouts {

struct Control
{
    enum Kind { Static, CentredStatic, Edit, CentredEdit, ListBox, Button, DefaultButton, GroupBox, Radio };

    Kind Type;
    int Id; // -1 for controls nobody addresses
    QString Text;
    int X, Y, Width, Height;
    bool FirstOfGroup = false;
};

struct Layout
{
    int Number;
    QString Caption;
    int Width, Height;
    std::vector<Control> Controls; // in tab order
};

const Layout &HeaderEditor();  // 107, "Edit Title and Header Data"
const Layout &TableSettings(); // 187, "Edit Table"

// Creates the layout's controls on `dialog`, placed in pixels from the dialog
// font's dialog units, and returns the addressed ones by id. Each radio
// button that starts a group gets an exclusive button group of its own.
QHash<int, QWidget *> Build(QDialog &dialog, const Layout &layout);

} // namespace ReportDialogLayouts
