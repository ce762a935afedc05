#include "view/TableSettingsDialog.h"

#include "doc/Text8.h"
#include "view/ReportDialogLayouts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TableSettingsDialog::TableSettingsDialog(const QByteArray &precision, const QByteArray &budgetFlag,
                                         const QByteArray &budget, QWidget *parent)
    : QDialog(parent), Precision(precision), BudgetFlag(budgetFlag), Budget(budget)
{
    Controls = BuildDialogLayout(*this, ReportDialogLayouts::TableSettings());
    static_cast<QRadioButton *>(Controls.value(Precision == "102" ? 1077 : 1076))->setChecked(true);
    static_cast<QRadioButton *>(Controls.value(BudgetFlag == "0" ? 1080 : 1079))->setChecked(true);
    static_cast<QLineEdit *>(Controls.value(1051))->setText(From8Bit(Budget));

    connect(static_cast<QPushButton *>(Controls.value(1)), &QPushButton::clicked, this, &TableSettingsDialog::accept);
    connect(static_cast<QPushButton *>(Controls.value(2)), &QPushButton::clicked, this, &TableSettingsDialog::reject);
}

void TableSettingsDialog::accept()
{
    Precision = static_cast<QRadioButton *>(Controls.value(1076))->isChecked() ? "101" : "102";
    BudgetFlag = static_cast<QRadioButton *>(Controls.value(1079))->isChecked() ? "1" : "0";
    Budget = To8Bit(static_cast<QLineEdit *>(Controls.value(1051))->text());
    QDialog::accept();
}

void TableSettingsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
}
