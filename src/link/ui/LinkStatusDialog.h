#pragma once

#include <QDialog>

class AccessibleAnnouncer;
class QLabel;
class QPushButton;

// The modeless "Handheld Link Status" window (layout 105): one line of link
// progress, under it why a step failed when the link knows, and a Cancel
// button. Cancel sets LinkStopFlag and leaves the
// window open; the running operation closes it once the port is drained
// and closed.
class LinkStatusDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int StatusId = 1016;
    static constexpr int CancelId = 1017;

    // Centred over `owner`; above every other window when `topmost`.
    explicit LinkStatusDialog(QWidget *owner, bool topmost = false);

    // A new status line; it clears the reason shown under the last one.
    void ShowStatus(const QString &text);
    QString Status() const;
    void ShowDetail(const QString &text);
    QString Detail() const;
    QPushButton *CancelButton() const { return Cancel; }
    // The operation is over and the status only waits to be read: the
    // button reads "OK" (it still sets LinkStopFlag); false: "Cancel" again.
    // Held, the status and its reason are spoken to a screen reader, which
    // would otherwise read only the button taking the focus.
    void SetHeld(bool held);
    const AccessibleAnnouncer &Announcements() const { return *Speaker; }

public Q_SLOTS:
    // The dialog's own cancel command (Escape) acts like the button.
    void reject() override;

private:
    QLabel *StatusText;
    QLabel *DetailText;
    QPushButton *Cancel;
    AccessibleAnnouncer *Speaker;
    QSize DesignSize;
    int CancelTop = 0;
    int Gap = 0;
};
