/*
 * Lets the user choose the COM port of the first or second QEL unit, then reads the unit's file
 * lists before leaving the page. A click issues a port command through the host and refreshes the
 * device text. OnNext has the lists read into the shared HandheldState and moves on if they hold
 * the files needed; otherwise the page stays, with its buttons restored.
 */
#include "wizard/PortPage.h"

#include "wizard/WizardAnswers.h"
#include "wizard/WizardHost.h"
#include "wizard/WizardIds.h"

#include "link/HandheldState.h"
#include "res/CommandIds.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <array>

namespace {

// The position in this array, 0 to 3, is also the port number in the settings and the offset from
// ID_COM1.
constexpr std::array PortButtons{IdcRadio1, IdcRadio2, IdcRadio3, IdcRadio4};

} // namespace

PortPage::PortPage(const PageContext &context, bool second)
    : WizardPage(context, second ? PagePortSecond : PagePortFirst,
                 tr("Specify the COM Port QEL is Connected to"), 179),
      Second(second)
{
    Group = AddGroup(tr("Select the Com Port"), 130, 20, 195, 95);
    Ports = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i)
        AddRadio(PortButtons[size_t(i)], tr("COM %1").arg(i + 1), 140, 30 + 20 * i, 61, 20, Ports);
    Device = AddStatic(QString(), 130, 121, 195, 28);
    Device->setObjectName(QStringLiteral("portDevice"));
    connect(Ports, &QButtonGroup::idClicked, this, [this](int id) {
        for (int i = 0; i < 4; ++i) {
            // Relies on four consecutive command ids: COM 3 has i = 2 and sends ID_COM1 + 2.
            if (PortButtons[size_t(i)] == id)
                Host.IssueCommand(ID_COM1 + i);
        }
        ShowPortDevices();
    });
}

void PortPage::ShowPortDevices()
{
    for (int i = 0; i < 4; ++i) {
        QAbstractButton *button = Ports->button(PortButtons[size_t(i)]);
        const QString prompt = Host.PortPrompt(i);
        button->setToolTip(prompt);
        button->setStatusTip(prompt);
        if (button->isChecked()) {
            // A device path is one long word: it may break after each "/".
            QString shown = prompt;
            // The zero-width space after each slash gives the label places to wrap. It goes into a
            // copy, so the tooltip keeps the plain text.
            Device->setText(shown.replace(QLatin1Char('/'), QStringLiteral("/\u200b")));
        }
    }
}

void PortPage::OnCreated()
{
    const int port = Host.Settings().ComPort;
    if (port >= 0 && port <= 3) {
        Ports->button(PortButtons[size_t(port)])->setChecked(true);
    } else {
        Ports->button(IdcRadio1)->setChecked(true);
        // A port outside 0 to 3 falls back to COM 1. setChecked does not emit idClicked, so the
        // command is issued here.
        Host.IssueCommand(ID_COM1);
    }
}

void PortPage::OnActivated()
{
    SetButtons(WizardButtons::BackNext);
    // Adapters come and go, and Port Devices may have changed a port.
    ShowPortDevices();
    if (Answers.DataLocation == 2)
        Group->setTitle(tr("Select a Port to Connect the QEL"));
    else if (Answers.DataLocation == 3)
        Group->setTitle(Second ? tr("Select a Port to Connect the Second QEL")
                               : tr("Select a Port to Connect the First QEL"));
}

NextResult PortPage::OnNext()
{
    Host.ShowWarning(this, Second ? tr("Please Make Sure QEL 2 is Connected to the Selected Port!")
                                  : tr("Please Make Sure QEL 1 is Connected to the Selected Port!"));
    // Next is off while the lists are read; OnActivated turns it on again at a later visit.
    SetButtons(WizardButtons::BackOnly);

    HandheldState &state = Host.Handheld();
    bool goOn = false;
    if (Answers.ConnectorType == 2) {
        // Emptied first, so files from an earlier reading cannot pass for this unit's.
        state.OddFileList.clear();
        state.EvenFileList.clear();
        if (Answers.DataLocation == 3) {
            // One unit may hold only odd-fibre files, the other only even ones.
            Host.ListHandheldFiles(window(), ListOdd);
            Host.ListHandheldFiles(window(), ListEven);
            // The return values of both listings are ignored here: one non-empty list is enough.
            goOn = !state.OddFileList.isEmpty() || !state.EvenFileList.isEmpty();
        } else {
            // Here one unit must supply both kinds. If the odd listing fails, the even one is not
            // requested.
            goOn = Host.ListHandheldFiles(window(), ListOdd) && Host.ListHandheldFiles(window(), ListEven)
                && !state.OddFileList.isEmpty() && !state.EvenFileList.isEmpty();
        }
        if (goOn)
            return PushAndGo(Second ? PageUnitOddEvenB : PageUnitOddEvenA);
    } else {
        state.AllFileList.clear();
        goOn = Host.ListHandheldFiles(window(), ListAll) && !state.AllFileList.isEmpty();
        if (goOn)
            return PushAndGo(Second ? PageUnitFileB : PageUnitFileA);
    }
    SetButtons(WizardButtons::BackNext);
    return NextResult::Stayed();
}
