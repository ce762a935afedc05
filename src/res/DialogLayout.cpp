/*
 * Turns a layout table into live widgets on a dialog in one pass: each row creates its control,
 * places it in pixels and, if it has an id, files it in the returned hash. The dialog owns the
 * widgets, so the pointers in the hash are good only as long as those widgets live. The dialog's
 * font must be set before the call because the sizes are derived from it.
 */
#include "res/DialogLayout.h"

#include "res/SingleLineValidator.h"
#include "res/ArrowKeySelection.h"
#include "res/CaptionNames.h"
#include "res/DialogUnits.h"
#include "res/TextFit.h"

#include <QCheckBox>

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

QHash<int, QWidget *> BuildDialogLayout(QDialog &dialog, const DialogLayout &layout)
{
    const DialogUnits units(dialog.font());
    dialog.setWindowTitle(layout.Caption);
    // With a mean letter advance of 8 and a line height of 16, a 217 by 55 layout becomes 217 * 8
    // / 4 = 434 by (55 * 16 + 4) / 8 = 110 pixels.
    dialog.setFixedSize(units.X(layout.Width), units.Y(layout.Height));

    QHash<int, QWidget *> controls;
    QButtonGroup *group = nullptr;
    for (const LayoutControl &c : layout.Controls) {
        QWidget *widget = nullptr;
        switch (c.Type) {
        case LayoutControl::GroupBox:
            widget = new QGroupBox(c.Text, &dialog);
            widget->lower(); // behind the controls it frames
            break;
        case LayoutControl::Static:
        case LayoutControl::CentredStatic: {
            auto *label = new QLabel(c.Text, &dialog);
            if (c.Type == LayoutControl::CentredStatic)
                label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            widget = label;
            break;
        }
        case LayoutControl::Edit:
        case LayoutControl::CentredEdit:
        case LayoutControl::ReadOnlyEdit: {
            auto *edit = new QLineEdit(c.Text, &dialog);
            edit->setValidator(new SingleLineValidator(edit));
            if (c.Type == LayoutControl::CentredEdit)
                edit->setAlignment(Qt::AlignCenter);
            if (c.Type == LayoutControl::ReadOnlyEdit) {
                edit->setReadOnly(true);
                edit->setFrame(false);
                // Keeps the field out of the Tab order and stops a click from focusing it, so it
                // behaves like a plain text.
                edit->setFocusPolicy(Qt::NoFocus);
                edit->setStyleSheet(QStringLiteral("background: transparent"));
            }
            widget = edit;
            break;
        }
        case LayoutControl::ListBox: {
            auto *list = new QListWidget(&dialog);
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            ArrowKeySelection::Install(*list);
            widget = list;
            break;
        }
        case LayoutControl::Radio: {
            auto *button = new QRadioButton(c.Text, &dialog);
            // A group stays open across rows of other kinds until the next radio button with
            // FirstOfGroup; a first radio button without the flag still gets a group.
            if (c.FirstOfGroup || !group)
                group = new QButtonGroup(&dialog);
            group->addButton(button, c.Id);
            widget = button;
            break;
        }
        case LayoutControl::CheckBox:
            widget = new QCheckBox(c.Text, &dialog);
            break;
        case LayoutControl::Button:
        case LayoutControl::DefaultButton: {
            auto *button = new QPushButton(c.Text, &dialog);
            button->setDefault(c.Type == LayoutControl::DefaultButton);
            // Push buttons in a dialog are auto-default unless told otherwise, and one with the
            // focus would then take Enter from the default button.
            button->setAutoDefault(c.Type == LayoutControl::DefaultButton);
            widget = button;
            break;
        }
        case LayoutControl::Picture:
        case LayoutControl::Icon: {
            auto *label = new QLabel(&dialog);
            label->setAlignment(Qt::AlignCenter);
            widget = label;
            break;
        }
        }
        if (auto *group = qobject_cast<QGroupBox *>(widget))
            PlaceGroupBox(*group, units.Rect(c.X, c.Y, c.Width, c.Height));
        else
            widget->setGeometry(units.Rect(c.X, c.Y, c.Width, c.Height));
        if (c.Id >= 0) {
            widget->setObjectName(QStringLiteral("control%1").arg(c.Id));
            controls.insert(c.Id, widget);
        }
    }
    FitChildrenToText(dialog);
    // Runs last because it compares positions and sizes, which the fitting above may change.
    NameControlsFromCaptions(dialog);
    return controls;
}
