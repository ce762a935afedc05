#pragma once

#include "wizard/WizardPage.h"

class QGroupBox;
class QLabel;
class QListWidget;

// Pages 147 and 148: the odd- and even-fibre files of a dual-fibre assembly
// for location A or B, downloaded at Next. With two units and a
// uni-directional test ("single-file mode") each unit gives one file, and
// the second unit's must be of the other kind.
class UnitOddEvenPage : public WizardPage
{
    Q_OBJECT

public:
    UnitOddEvenPage(const PageContext &context, bool locationB);

    void OnActivated() override;
    NextResult OnNext() override;

private:
    bool SingleFileMode() const;
    void OnListNotified(QListWidget *notifier);
    NextResult NextA();
    NextResult NextB();
    // Queues the selected names, sets their slots and clears the selections;
    // returns the names queued.
    QStringList QueueSelected(int folder, QString &oddSlot, QString &evenSlot);

    bool LocationB;
    QGroupBox *Group;
    QLabel *Location;
    QListWidget *Odd;
    QListWidget *Even;
};
