#pragma once

#include "wizard/WizardPage.h"

class QLineEdit;

// Page 141: the fibre type, one of two or a typed one.
class FiberTypePage : public WizardPage
{
    Q_OBJECT

public:
    explicit FiberTypePage(const PageContext &context);

    void OnActivated() override;
    NextResult OnNext() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void OnCreated() override;

private:
    void OnTypeClicked(int id);
    void TakeOther();

    QButtonGroup *Types;
    QLineEdit *Other;
};
