/*
 * Lets the user keep or edit a file name that is already taken. Save runs the accept override,
 * which leaves the dialog open when the name's length is out of range; Cancel rejects. The dialog
 * does not say whether the name was changed: the caller compares Name() with what it passed in.
 */
#include "link/ui/FileExistsDialog.h"

#include "res/DialogUnits.h"
#include "res/TextFit.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

FileExistsDialog::FileExistsDialog(const QString &name, QWidget *owner)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("File Exists"));
    const DialogUnits units(font());
    setFixedSize(units.X(186), units.Y(100));

    auto *group = new QGroupBox(this);
    group->setGeometry(units.Rect(7, 4, 172, 38));
    auto *text = new QLabel(
        QStringLiteral(" The file exists. Click SAVE to overwrite or rename it. Click cancel to skip it."), this);
    text->setGeometry(units.Rect(13, 11, 160, 27));
    text->setWordWrap(true);

    auto *label = new QLabel(QStringLiteral("File to save:"), this);
    label->setGeometry(units.Rect(7, 53, 50, 9));
    Edit = new QLineEdit(name, this);
    Edit->setProperty("controlId", NameId);
    Edit->setGeometry(units.Rect(60, 51, 119, 13));

    auto *save = new QPushButton(QStringLiteral("Save"), this);
    save->setGeometry(units.Rect(35, 77, 50, 14));
    save->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setGeometry(units.Rect(101, 77, 50, 14));
    connect(save, &QPushButton::clicked, this, &FileExistsDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    FitChildrenToText(*this);
    // Set here because accept calls it without a check, and calling an empty std::function throws.
    Refuse = [this](const QString &why) {
        QMessageBox box(QMessageBox::Warning, QGuiApplication::applicationDisplayName(), why, QMessageBox::Ok, this);
        box.exec();
    };
    if (owner)
        move(owner->mapToGlobal(owner->rect().center()) - QPoint(width() / 2, height() / 2));
}

QString FileExistsDialog::Name() const
{
    return Edit->text();
}

void FileExistsDialog::accept()
{
    const QString name = Edit->text();
    // An empty name keeps the dialog open without a message.
    if (name.isEmpty())
        return;
    // The dot and extension count too: "LONGNAME.DAT" has 12 characters and passes,
    // "LONGNAME1.DAT" has 13 and is refused.
    if (name.size() > NameLimit) {
        Refuse(QStringLiteral("Please enter no more than %1 characters.").arg(NameLimit));
        return;
    }
    QDialog::accept();
}
