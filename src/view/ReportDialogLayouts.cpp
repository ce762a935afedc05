#include "view/ReportDialogLayouts.h"

#include "res/DialogUnits.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace ReportDialogLayouts {

const Layout &HeaderEditor()
{
    static const Layout layout = {
        107, QStringLiteral("Edit Title and Header Data"), 340, 206,
        {
            {Control::CentredStatic, -1, QStringLiteral("Tarnwell Report Title:"), 94, 12, 153, 11},
            {Control::CentredEdit, 1075, {}, 20, 26, 300, 12},
            {Control::CentredStatic, 2000, QStringLiteral("Header Name:"), 7, 56, 153, 8},
            {Control::CentredStatic, 2001, QStringLiteral("Header Contents:"), 180, 56, 153, 8},
            {Control::Edit, 1019, {}, 20, 66, 130, 12},
            {Control::Edit, 1020, {}, 190, 66, 130, 12},
            {Control::CentredStatic, -1, QStringLiteral("Header List:"), 7, 86, 163, 8},
            {Control::ListBox, 1037, {}, 7, 96, 163, 89},
            {Control::Button, 1021, QStringLiteral("Add New Header"), 201, 102, 105, 14},
            {Control::Button, 1024, QStringLiteral("Delete Header"), 201, 126, 105, 14},
            {Control::DefaultButton, 1, QStringLiteral("OK"), 201, 171, 35, 14},
            {Control::Button, 2, QStringLiteral("Cancel"), 271, 171, 35, 14},
        }};
    return layout;
}

const Layout &TableSettings()
{
    static const Layout layout = {
        187, QStringLiteral("Edit Table"), 240, 121,
        {
            {Control::GroupBox, -1, QStringLiteral("Display Precision"), 7, 7, 107, 85},
            {Control::Radio, 1076, QStringLiteral("0.1 dB"), 27, 25, 37, 10, true},
            {Control::Radio, 1077, QStringLiteral("0.01 dB"), 28, 59, 41, 10},
            {Control::GroupBox, -1, QStringLiteral("Loss/Link Budget"), 126, 7, 107, 85},
            {Control::Radio, 1079, QStringLiteral("Yes"), 149, 25, 28, 10, true},
            {Control::Radio, 1080, QStringLiteral("No"), 189, 25, 25, 10},
            {Control::Edit, 1051, {}, 161, 62, 40, 14},
            {Control::DefaultButton, 1, QStringLiteral("OK"), 51, 100, 50, 14},
            {Control::Button, 2, QStringLiteral("Cancel"), 137, 100, 50, 14},
        }};
    return layout;
}

QHash<int, QWidget *> Build(QDialog &dialog, const Layout &layout)
{
    const DialogUnits units(dialog.font());
    dialog.setWindowTitle(layout.Caption);
    dialog.setFixedSize(units.X(layout.Width), units.Y(layout.Height));

    QHash<int, QWidget *> controls;
    QButtonGroup *group = nullptr;
    for (const Control &control : layout.Controls) {
        QWidget *widget = nullptr;
        switch (control.Type) {
        case Control::Static:
        case Control::CentredStatic: {
            auto *label = new QLabel(control.Text, &dialog);
            label->setAlignment(control.Type == Control::CentredStatic ? Qt::AlignHCenter | Qt::AlignTop
                                                                       : Qt::AlignLeft | Qt::AlignTop);
            widget = label;
            break;
        }
        case Control::Edit:
        case Control::CentredEdit: {
            auto *edit = new QLineEdit(&dialog);
            if (control.Type == Control::CentredEdit)
                edit->setAlignment(Qt::AlignHCenter);
            widget = edit;
            break;
        }
        case Control::ListBox: {
            auto *list = new QListWidget(&dialog);
            list->setSelectionMode(QAbstractItemView::SingleSelection);
            list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            widget = list;
            break;
        }
        case Control::Button:
        case Control::DefaultButton: {
            auto *button = new QPushButton(control.Text, &dialog);
            button->setAutoDefault(false);
            button->setDefault(control.Type == Control::DefaultButton);
            widget = button;
            break;
        }
        case Control::GroupBox:
            widget = new QGroupBox(control.Text, &dialog);
            widget->lower();
            break;
        case Control::Radio: {
            auto *radio = new QRadioButton(control.Text, &dialog);
            if (control.FirstOfGroup || !group)
                group = new QButtonGroup(&dialog);
            group->addButton(radio);
            widget = radio;
            break;
        }
        }
        widget->setGeometry(units.Rect(control.X, control.Y, control.Width, control.Height));
        if (control.Id >= 0) {
            widget->setObjectName(QStringLiteral("control%1").arg(control.Id));
            controls.insert(control.Id, widget);
        }
    }
    return controls;
}

} // namespace ReportDialogLayouts
