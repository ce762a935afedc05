#pragma once

#include "wizard/WizardPage.h"

// Page 121: where the test data is, on one unit, two units or a local disk.
class DataLocationPage : public WizardPage
{
    Q_OBJECT

public:
    explicit DataLocationPage(const PageContext &context);

    void OnActivated() override;
    NextResult OnNext() override;

protected:
    void OnCreated() override;

private:
    // Two units: odd and even fibres on one each, or one unit per location.
    bool TwoUnitsOffered() const;

    QButtonGroup *Locations;
};
