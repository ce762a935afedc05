/*
 * Declares the page that opens the wizard; it finishes its layout in OnCreated and hands over the
 * title in OnNext.
 */
#pragma once

#include "wizard/WizardPage.h"

class QLabel;
class QLineEdit;

// Page 140: the introduction and the report title.
class WelcomePage : public WizardPage
{
    Q_OBJECT

public:
    explicit WelcomePage(const PageContext &context);

    void OnActivated() override;
    NextResult OnNext() override;
    QWidget *InitialFocus() override;

protected:
    void OnCreated() override;

private:
    QLabel *Intro;
    QLabel *Instructions;
    // A plain QWidget is enough, as the group is only measured and moved.
    QWidget *TitleGroup;
    QLineEdit *TitleEdit;
};
