#pragma once

#include "wizard/WizardPage.h"

class QLineEdit;

// Page 126: the loss budget, the display precision, customer and operator.
// It starts from the settings and changes none of them.
class BudgetPage : public WizardPage
{
    Q_OBJECT

public:
    explicit BudgetPage(const PageContext &context);

    void OnActivated() override;
    NextResult OnNext() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void OnCreated() override;

private:
    void OnApplyClicked(int id);
    void OnBudgetNotified();

    QButtonGroup *Apply;
    QButtonGroup *Precision;
    QLineEdit *Budget;
    QLineEdit *Customer;
    QLineEdit *Operator;
};
