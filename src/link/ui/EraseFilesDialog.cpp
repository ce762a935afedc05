/*
 * Offers the names in a sorted list and returns the selected ones as Latin-1 bytes. The Erase
 * button runs the accept override, which gathers the selection and closes the dialog only if there
 * is one, so the result is to be read after acceptance.
 */
#include "link/ui/EraseFilesDialog.h"

#include "link/ui/NameListItem.h"
#include "res/DialogUnits.h"
#include "res/TextFit.h"

#include <QListWidget>
#include <QPushButton>

EraseFilesDialog::EraseFilesDialog(const QList<QByteArray> &names, QWidget *owner)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Erase Files"));
    const DialogUnits units(font());
    setFixedSize(units.X(160), units.Y(130));

    Names = new QListWidget(this);
    Names->setProperty("controlId", ListId);
    Names->setGeometry(units.Rect(7, 7, 72, 116));
    Names->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Names->setSortingEnabled(true);
    // Constructing an item with the list as parent inserts it and gives the list ownership, so no
    // pointer is kept.
    for (const QByteArray &name : names)
        new NameListItem(QString::fromLatin1(name), Names);

    auto *erase = new QPushButton(QStringLiteral("Erase"), this);
    erase->setGeometry(units.Rect(93, 34, 50, 14));
    erase->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setGeometry(units.Rect(93, 71, 50, 14));
    connect(erase, &QPushButton::clicked, this, &EraseFilesDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    FitChildrenToText(*this);
}

void EraseFilesDialog::accept()
{
    // Rebuilt on each call, so names from an earlier acceptance are not repeated.
    Chosen.clear();
    for (int i = 0; i < Names->count(); ++i)
        if (Names->item(i)->isSelected())
            Chosen.append(Names->item(i)->text().toLatin1());
    if (!Chosen.isEmpty())
        QDialog::accept();
}
