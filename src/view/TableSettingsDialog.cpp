/*
 * Turns stored setting texts into the states of buttons, a box and an edit, and back again in
 * accept(). Until that succeeds the members keep the texts passed in, so the getters do not show
 * unconfirmed choices. Widgets are found by number in Controls, and the static casts depend on the
 * layout giving each number the expected type.
 */
#include "view/TableSettingsDialog.h"

#include "doc/ReportSummary.h"
#include "doc/Text8.h"
#include "view/LossBudgetDialog.h"
#include "view/ReportDialogLayouts.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

TableSettingsDialog::TableSettingsDialog(const QByteArray &precision, const QByteArray &budgetFlag,
                                         const QByteArray &budget, QWidget *parent)
    : QDialog(parent), Precision(precision), BudgetFlag(budgetFlag), Budget(budget)
{
    Controls = BuildDialogLayout(*this, ReportDialogLayouts::TableSettings());
    // A text other than the one tested falls to the other button. Left alone, an empty precision
    // selects 1076 and is stored as "101", and an empty flag selects 1079 and is stored as "1".
    static_cast<QRadioButton *>(Controls.value(Precision == "102" ? 1077 : 1076))->setChecked(true);
    static_cast<QRadioButton *>(Controls.value(BudgetFlag == "0" ? 1080 : 1079))->setChecked(true);
    static_cast<QLineEdit *>(Controls.value(1051))->setText(From8Bit(Budget));

    connect(static_cast<QPushButton *>(Controls.value(1090)), &QPushButton::clicked, this, [this] {
        auto *edit = static_cast<QLineEdit *>(Controls.value(1051));
        const QString before = edit->text();
        LossBudgetDialog::Run(*edit, CalculatorContext);
        // A calculated budget is meant to be applied.
        if (edit->text() != before)
            static_cast<QRadioButton *>(Controls.value(1079))->setChecked(true);
    });
    connect(static_cast<QPushButton *>(Controls.value(1)), &QPushButton::clicked, this, &TableSettingsDialog::accept);
    connect(static_cast<QPushButton *>(Controls.value(2)), &QPushButton::clicked, this, &TableSettingsDialog::reject);
}

void TableSettingsDialog::accept()
{
    auto *budget = static_cast<QLineEdit *>(Controls.value(1051));
    const bool applied = static_cast<QRadioButton *>(Controls.value(1079))->isChecked();
    // Checked before any member is written, so a refused budget leaves the dialog open and the
    // earlier texts whole.
    if (const QString problem = LossBudgetProblem(budget->text(), applied); !problem.isEmpty()) {
        QMessageBox::critical(this, QGuiApplication::applicationDisplayName(), problem);
        budget->setFocus();
        return;
    }
    Precision = static_cast<QRadioButton *>(Controls.value(1076))->isChecked() ? "101" : "102";
    BudgetFlag = static_cast<QRadioButton *>(Controls.value(1079))->isChecked() ? "1" : "0";
    Budget = To8Bit(static_cast<QLineEdit *>(Controls.value(1051))->text());
    Summary = static_cast<QCheckBox *>(Controls.value(1091))->isChecked() ? "1" : "0";
    QDialog::accept();
}

void TableSettingsDialog::SetSummaryText(const QByteArray &summary)
{
    Summary = summary;
    // The constructor is not given this setting, so the caller passes it separately. A text other
    // than "1" clears the box.
    static_cast<QCheckBox *>(Controls.value(1091))->setChecked(Summary == "1");
}

void TableSettingsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // rect().center() is half the dialog's size; subtracting it puts the dialog's middle, not its
    // corner, on the middle of the parent's window.
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
}
