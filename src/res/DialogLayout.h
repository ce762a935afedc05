#pragma once

#include <QHash>
#include <QString>
#include <vector>

class QDialog;
class QWidget;

// A control of a dialog layout, positioned in dialog units.
struct LayoutControl
{
    enum Kind {
        GroupBox, Static, CentredStatic, Edit, CentredEdit, ReadOnlyEdit, ListBox,
        Radio, CheckBox, Button, DefaultButton, Picture, Icon
    };

    Kind Type;
    int Id; // -1 for controls nobody addresses
    QString Text;
    int X, Y, Width, Height;
    bool FirstOfGroup = false;
};

// A dialog layout, as a resource script gives it: number, caption, size in
// dialog units and the controls in tab order.
struct DialogLayout
{
    int Number;
    QString Caption;
    int Width, Height;
    std::vector<LayoutControl> Controls;
};

// Creates the layout's controls on `dialog`, placed in pixels from the dialog
// font's dialog units, and returns the addressed ones by id (each also named
// "control<id>"). Each radio button that starts a group gets an exclusive
// button group of its own. Controls too small for their text in the dialog's
// font grow to it (TextFit.h).
QHash<int, QWidget *> BuildDialogLayout(QDialog &dialog, const DialogLayout &layout);
