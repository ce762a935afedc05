#pragma once

#include "wizard/WizardPage.h"

class QLabel;
class QLineEdit;

// Pages 146 and 150: the data file of location A or B, chosen on disk.
class DiskFilePage : public WizardPage
{
    Q_OBJECT

public:
    DiskFilePage(const PageContext &context, bool locationB);

    void OnActivated() override;
    NextResult OnNext() override;

private:
    void OnBrowse();
    void OnPathTyped(const QString &text);
    void UsePath(const QString &path);

    bool LocationB;
    QLabel *Location;
    QLineEdit *Path;
};
