/*
 * Shows link progress in a modeless window that opens itself on construction. The button and
 * Escape both arrive at reject, which just raises LinkStopFlag for the running operation to
 * notice. Each new status or reason goes through ShowDetail, which works out the window's size
 * from the measures the constructor stored, so repeated changes do not add up. SetHeld turns the
 * same button into an acknowledgement and has the texts announced.
 */
#include "link/ui/LinkStatusDialog.h"

#include "link/LinkStopFlag.h"
#include "res/AccessibleAnnouncer.h"
#include "res/DialogUnits.h"
#include "res/TextFit.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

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
    DesignSize = QSize(units.X(186), units.Y(69));
    setFixedSize(DesignSize);

    StatusText = new QLabel(this);
    StatusText->setObjectName(QStringLiteral("status"));
    StatusText->setProperty("controlId", StatusId);
    StatusText->setGeometry(units.Rect(20, 20, 138, 9));

    DetailText = new QLabel(this);
    DetailText->setObjectName(QStringLiteral("detail"));
    DetailText->setWordWrap(true);
    DetailText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    DetailText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    DetailText->setGeometry(units.Rect(20, 31, 146, 9));
    DetailText->hide();

    Cancel = new QPushButton(QStringLiteral("Cancel"), this);
    Cancel->setObjectName(QStringLiteral("cancel"));
    Cancel->setProperty("controlId", CancelId);
    Cancel->setGeometry(units.Rect(67, 48, 50, 14));
    // The button's resting place. ShowDetail measures from this and not from the current position,
    // which may already be shifted.
    CancelTop = Cancel->y();
    Gap = units.Y(4);
    connect(Cancel, &QPushButton::clicked, this, &LinkStatusDialog::reject);
    Speaker = new AccessibleAnnouncer(this);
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
    // Besides clearing the old reason, this fits the window to the new status line.
    ShowDetail({});
}

void LinkStatusDialog::ShowDetail(const QString &text)
{
    DetailText->setText(text);
    DetailText->setVisible(!text.isEmpty());
    // The window grows just as far as the status line and the reason need,
    // and back: wider for a long status line, taller for the reason.
    const int width = std::max(DesignSize.width(), StatusText->geometry().right() + 1 + StatusText->x());
    // The width comes first, as the height of wrapped text depends on it.
    DetailText->resize(width - 2 * DetailText->x(), DetailText->height());
    int extra = 0;
    if (!text.isEmpty()) {
        DetailText->resize(DetailText->width(), DetailText->heightForWidth(DetailText->width()));
        // With the reason's bottom at 120, Gap 8 and CancelTop 100, button and window height move
        // by 28. A reason that fits above the button gives a negative value, held at 0.
        extra = std::max(0, DetailText->geometry().bottom() + Gap - CancelTop);
    }
    Cancel->move((width - Cancel->width()) / 2, CancelTop + extra);
    setFixedSize(QSize(width, DesignSize.height() + extra));
}

QString LinkStatusDialog::Detail() const
{
    return DetailText->text();
}

QString LinkStatusDialog::Status() const
{
    return StatusText->text();
}

void LinkStatusDialog::SetHeld(bool held)
{
    Cancel->setText(held ? QStringLiteral("OK") : QStringLiteral("Cancel"));
    if (!held)
        return;
    Cancel->setFocus();
    const QString detail = Detail();
    Speaker->Announce(detail.isEmpty() ? Status() : Status() + QLatin1Char(' ') + detail);
}

void LinkStatusDialog::reject()
{
    // QDialog::reject is not called, as it would hide the window while the operation is still
    // winding down.
    LinkStopFlag = 1;
}
