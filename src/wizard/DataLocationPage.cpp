/*
 * Records where the test data is stored and picks the next page from it. DataLocation is 2 for one
 * unit, 3 for two units and 4 for a local disk. Two units are offered only for some connector and
 * method answers, so the offer is worked out again at each activation.
 */
#include "wizard/DataLocationPage.h"

#include "wizard/WizardAnswers.h"
#include "wizard/WizardHost.h"
#include "wizard/WizardIds.h"

#include <QButtonGroup>
#include <QRadioButton>

DataLocationPage::DataLocationPage(const PageContext &context)
    : WizardPage(context, PageDataLocation, tr("Specify the Test Data Location"), 178)
{
    AddGroup(tr("Where is the Test Data Stored?"), 130, 20, 195, 75);
    Locations = new QButtonGroup(this);
    AddRadio(IdcRadio1, tr("On 1 QEL Unit"), 140, 30, 125, 20, Locations);
    AddRadio(IdcRadio2, tr("On 2 QEL Units"), 140, 50, 125, 20, Locations);
    AddRadio(IdcRadio3, tr("On a Local Disk"), 140, 70, 125, 20, Locations);
    connect(Locations, &QButtonGroup::idClicked, this, [this](int id) {
        Answers.DataLocation = id == IdcRadio1 ? 2 : id == IdcRadio2 ? 3 : 4;
    });
}

bool DataLocationPage::TwoUnitsOffered() const
{
    return Answers.ConnectorType == 2 || Answers.TestMethod == 1;
}

void DataLocationPage::OnCreated()
{
    Locations->button(IdcRadio2)->setEnabled(TwoUnitsOffered());
    Locations->button(IdcRadio1)->setChecked(true);
    Answers.DataLocation = 2;
}

void DataLocationPage::OnActivated()
{
    SetButtons(WizardButtons::BackNext);
    // The user may have gone back and changed the connector or the method.
    if (TwoUnitsOffered()) {
        Locations->button(IdcRadio2)->setEnabled(true);
    } else {
        Locations->button(IdcRadio2)->setEnabled(false);
        Locations->button(IdcRadio1)->setChecked(true);
        // setChecked does not emit idClicked, so the answer is set by hand; otherwise a 3 chosen
        // before the other answers changed would remain.
        Answers.DataLocation = 2;
    }
}

NextResult DataLocationPage::OnNext()
{
    if (Answers.DataLocation == 4) {
        // Written on both paths, so a changed choice replaces the flag from an earlier visit.
        Host.Request().KeepDataFiles = true;
        return PushAndGo(Answers.ConnectorType == 2 ? PageDiskOddEvenA : PageDiskFileA);
    }
    Host.Request().KeepDataFiles = false;
    return PushAndGo(PagePortFirst);
}
