#pragma once

#include <QDialog>
#include <QFont>
#include <functional>

// The start-up choice (layout 120): the wizard, the plain application or an
// existing report. Escape or the close box end it with Rejected, which ends
// the application; every button ends it with Accepted.
class WelcomeDialog : public QDialog
{
    Q_OBJECT

public:
    // `issueCommand` sends a command id on to the main frame.
    WelcomeDialog(std::function<void(int)> issueCommand, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void RunAndFinish(int command);

    std::function<void(int)> IssueCommand;
};
