/*
 * Asks for the loss budget, display precision, customer and operator, and collects them in
 * Answers. The constructor builds and connects the controls, OnCreated() fills them from the
 * host's settings, and clicks and edits update Answers until OnNext() checks the texts, stores
 * them and moves on to the finish page. The budget flag and the YES/NO buttons have to agree
 * throughout.
 */
#include "wizard/BudgetPage.h"

#include "doc/ReportSummary.h"
#include "view/LossBudgetDialog.h"
#include "wizard/WizardAnswers.h"
#include "wizard/WizardHost.h"
#include "wizard/WizardIds.h"

#include <QButtonGroup>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

BudgetPage::BudgetPage(const PageContext &context)
    : WizardPage(context, PageBudget, tr("Specify the Tarnwell Budget Threshold"), 189)
{
    AddGroup(tr("Apply Loss Budget?"), 130, 7, 195, 56);
    Apply = new QButtonGroup(this);
    AddRadio(IdcRadio1, tr("NO (can be done later)"), 140, 17, 110, 20, Apply);
    const QRadioButton *yes = AddRadio(IdcRadio2, tr("YES"), 140, 36, 25, 20, Apply);
    Budget = AddEdit(IdcEdit, 171, 41, 36, 12);
    Budget->setAccessibleName(tr("Loss budget, dB maximum loss/link"));
    QLabel *unit = AddStatic(tr("dB Maximum Loss/Link"), 216, 36, 89, 20, 0, Qt::AlignLeft | Qt::AlignVCenter);
    KeepRightOf(Budget, yes);
    KeepRightOf(unit, Budget);
    // The budget of each wavelength from the link's make-up; the edit's change selects YES.
    connect(AddButton(IdcCalculate, tr("&Calculate..."), 255, 20, 62, 14), &QPushButton::clicked, this,
            [this] { LossBudgetDialog::Run(*Budget, {{}, Answers.FiberType}); });
    AddGroup(tr("Select Display Precision"), 130, 69, 195, 31);
    Precision = new QButtonGroup(this);
    AddRadio(IdcRadio3, tr("0.1"), 140, 82, 26, 10, Precision);
    AddRadio(IdcRadio4, tr("0.01"), 216, 81, 30, 10, Precision);
    AddGroup(tr("Edit Fields:"), 130, 106, 195, 43);
    AddStatic(tr("Customer"), 159, 118, 30, 8);
    Customer = AddEdit(IdcCustomer, 140, 129, 76, 14);
    AddStatic(tr("Operator"), 255, 118, 28, 8);
    Operator = AddEdit(IdcOperator, 232, 129, 84, 14);
    // idClicked reports clicks but not setChecked(), so code that checks one of these buttons must
    // set the matching answer itself.
    connect(Apply, &QButtonGroup::idClicked, this, &BudgetPage::OnApplyClicked);
    connect(Precision, &QButtonGroup::idClicked, this,
            [this](int id) { Answers.Precision = id == IdcRadio3 ? 101 : 102; });
}

void BudgetPage::OnCreated()
{
    const WizardSettings settings = Host.Settings();
    Budget->setText(settings.LossBudget);
    // Stored numbers are narrowed to the values this page knows: a flag of 5 becomes 1, and a
    // precision of 0 becomes 102.
    Answers.LossBudgetFlag = settings.LossBudgetFlag != 0 ? 1 : 0;
    Apply->button(Answers.LossBudgetFlag ? IdcRadio2 : IdcRadio1)->setChecked(true);
    Answers.Precision = settings.Precision == 101 ? 101 : 102;
    Precision->button(Answers.Precision == 101 ? IdcRadio3 : IdcRadio4)->setChecked(true);
    // The first run's defaults are the boxes' own names: shown as a hint,
    // they are never printed as "Customer: Customer".
    Customer->setPlaceholderText(tr("Customer"));
    Operator->setPlaceholderText(tr("Operator"));
    // The comparison reads the placeholders, so they have to be set first. A stored text equal to
    // its placeholder leaves the box empty.
    Customer->setText(settings.Customer == Customer->placeholderText() ? QString() : settings.Customer);
    Operator->setText(settings.Operator == Operator->placeholderText() ? QString() : settings.Operator);
    // Only the user's own touches of the budget edit mean "YES".
    connect(Budget, &QLineEdit::textChanged, this, &BudgetPage::OnBudgetNotified);
    Budget->installEventFilter(this);
}

void BudgetPage::OnActivated()
{
    SetButtons(WizardButtons::BackNext);
}

bool BudgetPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Budget && ChoosesByTouch(event, false))
        OnBudgetNotified();
    return WizardPage::eventFilter(watched, event);
}

void BudgetPage::OnApplyClicked(int id)
{
    // NO clears the flag alone and leaves an earlier budget text in Answers. YES takes over the
    // edit's text unchecked when there is one, as OnNext() checks it before the page is left.
    if (id == IdcRadio1) {
        Answers.LossBudgetFlag = 0;
        return;
    }
    Answers.LossBudgetFlag = 1;
    if (const QString text = Budget->text().left(31); !text.isEmpty())
        Answers.LossBudget = text;
}

// Reached from textChanged, which a calculated budget sets off too, and from the event filter. The
// text is not copied here; OnNext() does that.
void BudgetPage::OnBudgetNotified()
{
    Answers.LossBudgetFlag = 1;
    Apply->button(IdcRadio2)->setChecked(true);
}

NextResult BudgetPage::OnNext()
{
    // With NO the edit is not looked at, so an unusable text there does not hold the user up. With
    // YES the cut comes before the check, so what is checked is what is stored: a text of 35
    // characters is judged by its first 31.
    if (Answers.LossBudgetFlag == 1) {
        const QString text = Budget->text().left(31);
        if (text.isEmpty()) {
            Host.ShowWarning(this, tr("Please enter a budget value!"));
            return NextResult::Stayed();
        }
        if (const QString problem = LossBudgetProblem(text); !problem.isEmpty()) {
            Host.ShowWarning(this, problem);
            Budget->setFocus();
            return NextResult::Stayed();
        }
        Answers.LossBudget = text;
    }
    // A refusal here leaves the customer and operator in Answers as they were. A budget that
    // applies is already stored by then and is written again on the next try.
    if (!Storable({{Customer, tr("The customer")}, {Operator, tr("The operator")}}))
        return NextResult::Stayed();
    Answers.Customer = Customer->text().left(31);
    Answers.Operator = Operator->text().left(31);
    return PushAndGo(PageFinish);
}
