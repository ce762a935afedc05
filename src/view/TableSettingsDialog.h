#pragma once

#include "view/LossBudgetDialog.h"

#include <QByteArray>
#include <QDialog>
#include <QHash>

class QLineEdit;
class QRadioButton;

// "Report Table": the display precision, the loss budget and the summary block
// of a report, as the texts its header items hold ("101"/"102", "1"/"0", the
// budget in dB, "1"/"0"). "Calculate..." fills the budget from the link's
// make-up.
class TableSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    TableSettingsDialog(const QByteArray &precision, const QByteArray &budgetFlag, const QByteArray &budget,
                        QWidget *parent = nullptr);

    // After OK: the texts to store.
    QByteArray PrecisionText() const { return Precision; }
    QByteArray BudgetFlagText() const { return BudgetFlag; }
    QByteArray BudgetText() const { return Budget; }
    QByteArray SummaryText() const { return Summary; }
    void SetSummaryText(const QByteArray &summary);
    // What "Calculate..." knows of the report.
    void SetCalculatorContext(const LossBudgetContext &context) { CalculatorContext = context; }

    QWidget *Control(int id) const { return Controls.value(id); }

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    LossBudgetContext CalculatorContext;
    QByteArray Precision;
    QByteArray BudgetFlag;
    QByteArray Budget;
    QByteArray Summary = "0";
    QHash<int, QWidget *> Controls;
};
