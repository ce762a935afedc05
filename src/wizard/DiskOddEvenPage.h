#pragma once

#include "wizard/WizardPage.h"

class QLabel;
class QLineEdit;

// Pages 151 and 152: the odd- and even-fibre files of location A or B,
// chosen on disk.
class DiskOddEvenPage : public WizardPage
{
    Q_OBJECT

public:
    DiskOddEvenPage(const PageContext &context, bool locationB);

    void OnActivated() override;
    NextResult OnNext() override;

private:
    void OnBrowse(bool even);
    void OnPathTyped(bool even, const QString &text);
    // Next once both files are known.
    void UpdateButtons();
    QString &Slot(bool even) const;

    bool LocationB;
    QLabel *Location;
    QLineEdit *OddPath;
    QLineEdit *EvenPath;
};
