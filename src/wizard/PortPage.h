#pragma once

#include "wizard/WizardPage.h"

class QGroupBox;

// Pages 125 and 142: the COM port of the first (or only) and of the second
// unit; Next lists the unit's files.
class PortPage : public WizardPage
{
    Q_OBJECT

public:
    PortPage(const PageContext &context, bool second);

    void OnActivated() override;
    NextResult OnNext() override;

protected:
    void OnCreated() override;

private:
    bool Second;
    QGroupBox *Group;
    QButtonGroup *Ports;
};
