#pragma once

#include <QDialog>
#include <QHash>
#include <QString>

// "Edit Default Preferences" (layout 184): the defaults the wizard offers for
// a new report; "Calculate..." fills the budget from a link's make-up. Works on a copy; the caller takes Result() after OK.
class PreferencesDialog : public QDialog
{
    Q_OBJECT

public:
    struct Values
    {
        QString Title;
        int Precision = 101; // 101: 0.1 dB, 102: 0.01 dB; anything else selects neither
        int LossBudgetFlag = 0;
        QString LossBudget;
        QString Operator;
        QString Customer;
        int Summary = 1; // 1: new reports show the summary block
    };

    explicit PreferencesDialog(const Values &values, QWidget *parent = nullptr);

    // The values as the dialog shows them; taken as typed, without checks.
    Values Result() const;

    QWidget *Control(int id) const { return Controls.value(id); }

    // Stays open, saying why, while a text could not be stored as typed.
    void accept() override;

private:
    QHash<int, QWidget *> Controls;
};
