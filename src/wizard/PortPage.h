#pragma once

#include "wizard/WizardPage.h"

class QGroupBox;
class QLabel;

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
    // Each COM item names its device in its tooltip; the line under the
    // group names the selected one's.
    void ShowPortDevices();

    bool Second;
    QGroupBox *Group;
    QButtonGroup *Ports;
    QLabel *Device;
};
