#include "link/ui/LinkStatusDialog.h"

#include "link/LinkStopFlag.h"
#include "res/DialogUnits.h"
#include "res/TextFit.h"

#include <QLabel>
#include <QPushButton>

LinkStatusDialog::LinkStatusDialog(QWidget *owner, bool topmost)
    : QDialog(owner)
{
    // A caption bar without system menu or close button: only Cancel ends it.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (topmost)
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    setModal(false);
    setWindowTitle(QStringLiteral("Handheld Link Status"));

    const DialogUnits units(font());
    setFixedSize(units.X(186), units.Y(69));

    StatusText = new QLabel(this);
    StatusText->setObjectName(QStringLiteral("status"));
    StatusText->setProperty("controlId", StatusId);
    StatusText->setGeometry(units.Rect(20, 20, 138, 9));

    Cancel = new QPushButton(QStringLiteral("Cancel"), this);
    Cancel->setObjectName(QStringLiteral("cancel"));
    Cancel->setProperty("controlId", CancelId);
    Cancel->setGeometry(units.Rect(67, 48, 50, 14));
    connect(Cancel, &QPushButton::clicked, this, &LinkStatusDialog::reject);
    FitChildrenToText(*this);

    if (owner) {
        const QPoint centre = owner->mapToGlobal(owner->rect().center());
        move(centre - QPoint(width() / 2, height() / 2));
    }
    show();
}

void LinkStatusDialog::ShowStatus(const QString &text)
{
    StatusText->setText(text);
    FitControlToText(*StatusText);
}

QString LinkStatusDialog::Status() const
{
    return StatusText->text();
}

void LinkStatusDialog::reject()
{
    LinkStopFlag = 1;
}
