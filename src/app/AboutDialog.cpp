/*
 * Builds the About box from its layout table, then fills in its texts and icon.
 */
#include "app/AboutDialog.h"
#include "app/Artwork.h"
#include "res/AppDialogLayouts.h"
#include "res/Strings.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    const auto controls = BuildDialogLayout(*this, AppDialogLayouts::About());
    // The casts are unchecked, so the layout must keep 1088 and 1089 as line edits and 1 as a
    // button.
    static_cast<QLineEdit *>(controls.value(1088))->setText(Strings::VersionLine);
    static_cast<QLineEdit *>(controls.value(1089))->setText(Strings::MakerLine);
    // Setting the picture replaces any text a label had.
    for (QLabel *icon : findChildren<QLabel *>())
        icon->setPixmap(Artwork::Picture(Artwork::Icon, QSize(32, 32)));
    connect(static_cast<QAbstractButton *>(controls.value(1)), &QAbstractButton::clicked, this, &QDialog::accept);
}
