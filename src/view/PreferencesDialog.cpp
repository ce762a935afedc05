/*
 * Shows a set of default values in controls built from a layout, and reads them back from those
 * controls. The constructor fills the widgets and connects the buttons; Result() gathers what they
 * show at that moment, so there is no second copy of the values to keep in step. accept() checks
 * the texts and closes the dialog only when none has a problem.
 */
#include "view/PreferencesDialog.h"
#include "res/AppDialogLayouts.h"
#include "doc/ReportSummary.h"
#include "doc/StorableText.h"
#include "view/LossBudgetDialog.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>

namespace {
// Each id must belong to a control of the kind it is cast to below, since the static_casts check
// nothing.
enum : int {
    IdTitle = 1046,
    IdPrecision01 = 1076,
    IdPrecision001 = 1077,
    IdBudgetYes = 1079,
    IdBudgetNo = 1080,
    IdBudget = 1051,
    IdOperator = 1065,
    IdCustomer = 1078,
    IdCalculate = 1090,
    IdSummary = 1091,
};
}

PreferencesDialog::PreferencesDialog(const Values &values, QWidget *parent)
    : QDialog(parent), Controls(BuildDialogLayout(*this, AppDialogLayouts::Preferences()))
{
    auto edit = [this](int id) { return static_cast<QLineEdit *>(Controls.value(id)); };
    auto button = [this](int id) { return static_cast<QAbstractButton *>(Controls.value(id)); };

    edit(IdTitle)->setText(values.Title);
    // When neither button is checked, Result() reports 102.
    if (values.Precision == 101)
        button(IdPrecision01)->setChecked(true);
    else if (values.Precision == 102)
        button(IdPrecision001)->setChecked(true);
    button(values.LossBudgetFlag != 0 ? IdBudgetYes : IdBudgetNo)->setChecked(true);
    edit(IdBudget)->setText(values.LossBudget);
    edit(IdOperator)->setText(values.Operator);
    edit(IdCustomer)->setText(values.Customer);
    button(IdSummary)->setChecked(values.Summary != 0);
    connect(button(IdCalculate), &QAbstractButton::clicked, this, [this, edit, button] {
        // Run() writes into the edit itself and returns nothing, so a changed text is the only
        // sign of a new budget. Cancelling, or calculating the same budget again, leaves the
        // Yes/No choice alone.
        const QString before = edit(IdBudget)->text();
        LossBudgetDialog::Run(*edit(IdBudget));
        // A calculated budget is meant to be applied.
        if (edit(IdBudget)->text() != before)
            button(IdBudgetYes)->setChecked(true);
    });

    connect(button(1), &QAbstractButton::clicked, this, &PreferencesDialog::accept);
    connect(button(2), &QAbstractButton::clicked, this, &QDialog::reject);
    // Puts the dialog's middle on that of the parent's window: for a centre of (800, 500) and a
    // 400 x 300 dialog it moves to (601, 351).
    if (parent)
        move(parent->window()->frameGeometry().center() - rect().center());
}

PreferencesDialog::Values PreferencesDialog::Result() const
{
    auto text = [this](int id) { return static_cast<QLineEdit *>(Controls.value(id))->text(); };
    auto checked = [this](int id) { return static_cast<QAbstractButton *>(Controls.value(id))->isChecked(); };
    Values values;
    values.Title = text(IdTitle);
    values.Precision = checked(IdPrecision01) ? 101 : 102;
    values.LossBudgetFlag = checked(IdBudgetYes) ? 1 : 0;
    values.LossBudget = text(IdBudget);
    values.Operator = text(IdOperator);
    values.Customer = text(IdCustomer);
    values.Summary = checked(IdSummary) ? 1 : 0;
    return values;
}

void PreferencesDialog::accept()
{
    // Each text as it will be stored in new reports, or the reason it cannot be.
    const Values values = Result();
    QString problem = LossBudgetProblem(values.LossBudget, values.LossBudgetFlag != 0);
    // Follows the text checked last. The loop stops before changing it once there is a problem, so
    // the focus goes to the first field at fault, the budget before the others.
    int field = IdBudget;
    const std::pair<int, QString> texts[] = {
        {IdTitle, QStringLiteral("The title")}, {IdOperator, QStringLiteral("The operator")},
        {IdCustomer, QStringLiteral("The customer")}};
    for (const auto &[id, caption] : texts) {
        if (!problem.isEmpty())
            break;
        problem = StorableTextProblem(caption, static_cast<QLineEdit *>(Controls.value(id))->text());
        field = id;
    }
    if (!problem.isEmpty()) {
        QMessageBox::critical(this, QGuiApplication::applicationDisplayName(), problem);
        Controls.value(field)->setFocus();
        return;
    }
    // The base class must be named here, as a plain accept() would call this method again.
    QDialog::accept();
}
