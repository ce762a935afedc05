/*
 * Shows the introduction, takes the report title and marks the wizard as active on the handheld
 * link. The constructor places the controls by the layout's units; OnCreated then applies the
 * title font and pushes the controls down to make room. OnNext checks the title and stores it in
 * the shared answers.
 */
#include "wizard/WelcomePage.h"

#include "wizard/CenterWindowOn.h"
#include "wizard/WizardAnswers.h"
#include "wizard/WizardHost.h"
#include "wizard/WizardIds.h"
#include "wizard/WizardSheet.h"

#include "link/HandheldState.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

WelcomePage::WelcomePage(const PageContext &context)
    : WizardPage(context, PageWelcome, tr("Welcome to the Tarnwell Wizard"), 172)
{
    Intro = AddStatic(tr("The Tarnwell Wizard will compile test data stored on QEL units and create a "
                         "complete test report based on the answers to the Wizard questions."),
                      140, 7, 185, 28);
    Intro->setObjectName(QStringLiteral("intro"));
    Instructions = AddStatic(tr("Use the \"NEXT\" button to proceed to the next screen. If the information in a previous "
                 "screen requires modification, click the \"BACK\" button. You may quit the Wizard at any "
                 "time by clicking the \"CANCEL\" button."),
              140, 41, 185, 38);
    TitleGroup = AddGroup(tr("Edit Title for Your Report"), 140, 88, 193, 47);
    TitleEdit = AddEdit(IdcTitleEdit, 151, 107, 174, 14);
}

void WelcomePage::OnCreated()
{
    // The constructor fitted this label in the page's font; the new font makes a second fit
    // necessary.
    Intro->setFont(Answers.TitleFont);
    // The large title font needs more room than its box: what follows moves
    // down just as far as needed.
    FitStatic(Intro);
    const int gap = Units.Y(4);
    // Only an overlap moves anything: with the introduction ending at 100, a gap of 8 and the
    // instructions at 90, the shift is 18.
    if (const int shift = Intro->geometry().bottom() + gap - Instructions->y(); shift > 0)
        Instructions->move(Instructions->x(), Instructions->y() + shift);
    // Measured after the instructions have moved, so their shift carries on to the title group.
    // The edit is the page's child, not the group's, and must be moved along with it.
    if (const int shift = Instructions->geometry().bottom() + gap - TitleGroup->y(); shift > 0) {
        TitleGroup->move(TitleGroup->x(), TitleGroup->y() + shift);
        TitleEdit->move(TitleEdit->x(), TitleEdit->y() + shift);
    }
    // The page has a fixed size, so it has to grow before the sheet can adjust to it; qMax keeps
    // it from shrinking.
    setFixedHeight(qMax(height(), TitleGroup->geometry().bottom() + Units.Y(7)));
    Sheet.adjustSize();
    if (const QScreen *screen = Sheet.screen())
        CenterWindowOn(&Sheet, screen->geometry());
    TitleEdit->setText(Host.Settings().Title);
}

void WelcomePage::OnActivated()
{
    SetButtons(WizardButtons::NextOnly);
    // Set at each activation; WizardPage::OnCancel resets it.
    Host.Handheld().WizardActive = true;
}

NextResult WelcomePage::OnNext()
{
    if (!Storable({{TitleEdit, tr("The title")}}))
        return NextResult::Stayed();
    // Keeps at most the first 63 characters; the edit itself sets no such limit here.
    Answers.Title = TitleEdit->text().left(63);
    return PushAndAdvance();
}

QWidget *WelcomePage::InitialFocus()
{
    // The base class looks for a checked radio button, and this page has none.
    return TitleEdit;
}
