/*
 * Asks for the fiber type: one of two fixed names or typed text. The handlers write the result at
 * once to Answers.FiberType, which OnNext then checks. Using the edit selects the third radio
 * button by itself, through the textChanged signal or the event filter, both of which lead to
 * TakeOther.
 */
#include "wizard/FiberTypePage.h"

#include "wizard/WizardAnswers.h"
#include "wizard/WizardHost.h"
#include "wizard/WizardIds.h"

#include <QButtonGroup>
#include <QEvent>
#include <QLineEdit>
#include <QRadioButton>

FiberTypePage::FiberTypePage(const PageContext &context)
    : WizardPage(context, PageFiberType, tr("Specify the Fiber Type Under Test"), 174)
{
    AddGroup(tr("Select the Fiber Type"), 130, 20, 195, 75);
    Types = new QButtonGroup(this);
    AddRadio(IdcRadio1, tr("   Single-Mode"), 140, 30, 125, 20, Types);
    AddRadio(IdcRadio2, tr("   Multimode"), 140, 50, 125, 20, Types);
    const QRadioButton *other = AddRadio(IdcRadio3, tr("   Other..."), 140, 70, 53, 20, Types);
    Other = AddEdit(IdcEdit, 193, 75, 72, 12);
    Other->setAccessibleName(tr("Other fiber type"));
    KeepRightOf(Other, other);
    connect(Types, &QButtonGroup::idClicked, this, &FiberTypePage::OnTypeClicked);
}

void FiberTypePage::OnCreated()
{
    Types->button(IdcRadio1)->setChecked(true);
    // setChecked does not emit idClicked, so the matching answer is stored here too.
    Answers.FiberType = QStringLiteral("Single-mode");
    // Typing into the edit, entering or leaving it all mean "Other...".
    connect(Other, &QLineEdit::textChanged, this, &FiberTypePage::TakeOther);
    Other->installEventFilter(this);
}

void FiberTypePage::OnActivated()
{
    SetButtons(WizardButtons::BackNext);
}

bool FiberTypePage::eventFilter(QObject *watched, QEvent *event)
{
    // Entering or leaving the edit changes no text, so textChanged alone would miss it. The event
    // still goes on to the base class.
    if (watched == Other && ChoosesByTouch(event, true))
        TakeOther();
    return WizardPage::eventFilter(watched, event);
}

void FiberTypePage::OnTypeClicked(int id)
{
    // The stored names are not translated, so they do not depend on the language of the labels.
    if (id == IdcRadio1)
        Answers.FiberType = QStringLiteral("Single-mode");
    else if (id == IdcRadio2)
        Answers.FiberType = QStringLiteral("Multimode");
    else
        Answers.FiberType = Other->text().left(259);
}

void FiberTypePage::TakeOther()
{
    Types->button(IdcRadio3)->setChecked(true);
    // An empty edit gives an empty type, which OnNext refuses.
    Answers.FiberType = Other->text().left(259);
}

NextResult FiberTypePage::OnNext()
{
    if (!Storable({{Other, tr("The fiber type")}}))
        return NextResult::Stayed();
    if (Answers.FiberType.isEmpty()) {
        Host.ShowMessage(this, QStringLiteral("MSG"), tr("Please Enter a Fiber Type!"));
        return NextResult::Stayed();
    }
    return PushAndAdvance();
}
