#pragma once

#include "wizard/WizardPage.h"

// Page 124: confirms; Finish hands the answers to the report request and has
// the report built before the wizard closes.
class FinishPage : public WizardPage
{
    Q_OBJECT

public:
    explicit FinishPage(const PageContext &context);

    void OnActivated() override;
    int OnFinish() override;

protected:
    QString Question() const override { return Done; }

private:
    QString Done;
    // The last file page the user came through, taken from the history.
    int BackToFilePage();
};
