#pragma once

#include "view/LossBudgetCalculation.h"

#include <QDialog>
#include <array>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

// "Loss Budget": the budget of each wavelength from the link's make-up
// (fibre type, length, connector pairs, splices, an allowance), with the
// working shown as it is typed. After OK, BudgetText() is "X/Y".
class LossBudgetDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LossBudgetDialog(QWidget *parent = nullptr);

    QByteArray BudgetText() const { return Working.BudgetText(); }

    // Opens the dialog over `budgetEdit` and writes the budget into it on OK.
    static void Run(QLineEdit &budgetEdit);

private:
    void ApplyFibreType(int index);
    void Recalculate();

    QComboBox *FibreType = nullptr;
    std::array<QLabel *, 2> WavelengthLabels{};
    std::array<QLineEdit *, 2> Attenuation{};
    QLineEdit *Length = nullptr;
    QSpinBox *ConnectorPairs = nullptr;
    QLineEdit *ConnectorPairDb = nullptr;
    QSpinBox *Splices = nullptr;
    QLineEdit *SpliceDb = nullptr;
    QLineEdit *AllowanceDb = nullptr;
    QPlainTextEdit *WorkingView = nullptr;
    QLabel *Problem = nullptr;
    QDialogButtonBox *Buttons = nullptr;
    std::array<QString, 2> Wavelengths;
    LossBudgetWorking Working;
};
