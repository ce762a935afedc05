#pragma once

#include <QHeaderView>

class AccessibleAnnouncer;

// A table's column headings as a place of their own for the keyboard: Tab
// (or the window's F6) comes here, Left and Right choose a heading, Home and
// End the first and last, Space or Enter sorts by it. The chosen heading is
// framed while the headings have the focus, and spoken on each move.
class KeyboardSortHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit KeyboardSortHeader(QWidget *parent = nullptr);

    // The logical index of the heading chosen.
    int CurrentSection() const;
    const AccessibleAnnouncer &Announcements() const { return *Speaker; }

Q_SIGNALS:
    void sortRequested(int logicalIndex);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    void Choose(int visual);
    void SayCurrent();

    int Current = 0; // visual
    AccessibleAnnouncer *Speaker;
};
