#pragma once

#include "wizard/WizardPage.h"

class QLineEdit;

// Page 123: uni- or bi-directional, and the names of the two locations.
class TestMethodPage : public WizardPage
{
    Q_OBJECT

public:
    explicit TestMethodPage(const PageContext &context);

    void OnActivated() override;
    NextResult OnNext() override;

protected:
    void OnCreated() override;

private:
    QButtonGroup *Methods;
    QLineEdit *LocationA;
    QLineEdit *LocationB;
};
