#pragma once

#include "wizard/WizardPage.h"

class QLabel;
class QListWidget;

// Pages 144 and 149: one file of location A or B, picked from the unit's
// listing and downloaded into TempA or TempB at Next.
class UnitFilePage : public WizardPage
{
    Q_OBJECT

public:
    UnitFilePage(const PageContext &context, bool locationB);

    void OnActivated() override;
    NextResult OnNext() override;
    int OnBack() override;

private:
    bool LocationB;
    QLabel *Location;
    QListWidget *Names;
};
