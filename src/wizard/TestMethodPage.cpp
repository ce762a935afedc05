/*
 * Asks whether the test ran in one or both directions and what the two locations are called. User
 * changes go straight into the shared answers, and OnNext stores the names once more after
 * checking them. The unit file pages later read the method to choose their next page and the names
 * to label themselves.
 */
#include "wizard/TestMethodPage.h"

#include "wizard/WizardAnswers.h"
#include "wizard/WizardIds.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

TestMethodPage::TestMethodPage(const PageContext &context)
    : WizardPage(context, PageTestMethod, tr("Specify the Test Type Performed"), 175)
{
    AddGroup(tr("Select the Testing Method"), 130, 20, 194, 51);
    Methods = new QButtonGroup(this);
    AddRadio(IdcRadio1, tr("  Uni-Directional"), 139, 30, 126, 20, Methods);
    AddRadio(IdcRadio2, tr("  Bi-Directional"), 139, 50, 126, 20, Methods);
    AddGroup(tr("Edit Location Name"), 130, 77, 194, 48);
    // The two names told apart: the file pages name them as A and B.
    const QLabel *labelA = AddStatic(tr("Location A:"), 139, 92, 41, 10);
    const QLabel *labelB = AddStatic(tr("Location B:"), 139, 107, 41, 10);
    LocationA = AddEdit(IdcLocationEditA, 180, 90, 85, 12);
    LocationB = AddEdit(IdcLocationEditB, 180, 107, 85, 12);
    // A label widened to fit its text could run into its edit, so the edits are shifted only after
    // both labels have their final size.
    KeepRightOf(LocationA, labelA);
    KeepRightOf(LocationB, labelB);
    // idClicked reports the user's clicks, not setChecked, which is why OnCreated sets the answer
    // itself.
    connect(Methods, &QButtonGroup::idClicked, this,
            [this](int id) { Answers.TestMethod = id == IdcRadio2 ? 1 : 0; });
}

void TestMethodPage::OnCreated()
{
    Methods->button(IdcRadio1)->setChecked(true);
    Answers.TestMethod = 0;
    LocationA->setText(QStringLiteral("A"));
    Answers.LocationA = LocationA->text();
    LocationB->setText(QStringLiteral("B"));
    Answers.LocationB = LocationB->text();
    // Connected after the defaults are in place, so OnCreated copies "A" and "B" into the answers
    // by hand.
    connect(LocationA, &QLineEdit::textChanged, this,
            [this](const QString &text) { Answers.LocationA = text.left(259); });
    connect(LocationB, &QLineEdit::textChanged, this,
            [this](const QString &text) { Answers.LocationB = text.left(259); });
}

void TestMethodPage::OnActivated()
{
    SetButtons(WizardButtons::BackNext);
}

NextResult TestMethodPage::OnNext()
{
    // On refused text the answers are not rewritten and the page is not pushed on the history.
    if (!Storable({{LocationA, tr("Location A")}, {LocationB, tr("Location B")}}))
        return NextResult::Stayed();
    Answers.LocationA = LocationA->text().left(259);
    Answers.LocationB = LocationB->text().left(259);
    return PushAndAdvance();
}
