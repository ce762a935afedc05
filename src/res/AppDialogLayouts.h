#pragma once

#include <QHash>
#include <QString>
#include <vector>

class QDialog;
class QWidget;

// A control of a dialog layout, positioned in dialog units.
struct LayoutControl
{
    enum Kind { GroupBox, Static, CentredStatic, Edit, CentredEdit, ReadOnlyEdit, Radio, PushRadio, Button, DefaultButton, Picture, Icon };

    Kind Type;
    int Id; // -1 for controls nobody addresses
    QString Text;
    int X, Y, Width, Height;
    bool FirstOfGroup = false;
};

// A dialog layout: caption, size in dialog units and controls in tab order.
struct DialogLayout
{
    int Number;
    QString Caption;
    int Width, Height;
    std::vector<LayoutControl> Controls;
};

namespace AppDialogLayouts {

const DialogLayout &About();       // 100
const DialogLayout &Welcome();     // 120
const DialogLayout &Preferences(); // 184

// Creates the layout's controls on `dialog` (sized from the dialog font's
// dialog units) and returns them by id. Radio buttons starting a group get a
// button group of their own, so each group is exclusive on its own.
QHash<int, QWidget *> Build(QDialog &dialog, const DialogLayout &layout);

} // namespace AppDialogLayouts
