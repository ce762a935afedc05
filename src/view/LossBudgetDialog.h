#pragma once

#include "view/LossBudgetCalculation.h"

#include <QDialog>
#include <QStringList>
#include <array>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

// What the calculator knows of the report a budget is for.
struct LossBudgetContext
{
    QStringList Wavelengths; // the report's checked wavelengths in order, "1310nm"; empty when unknown
    QString FibreType;       // as the report or the wizard names it: "Single-mode", "OM3", ...
};

// "Loss Budget": the budget of each wavelength from the link's make-up
// (fibre type, length, connector pairs, splices, an allowance), with the
// working shown as it is typed. It offers the fibre types that fit the
// report, starts from the inputs of its last OK, and gives the budget in the
// order of the report's wavelengths ("X/Y", or "X" for one).
class LossBudgetDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LossBudgetDialog(const LossBudgetContext &context = {}, QWidget *parent = nullptr);

    QByteArray BudgetText() const;

    // Opens the dialog over `budgetEdit` and writes the budget into it on OK.
    static void Run(QLineEdit &budgetEdit, const LossBudgetContext &context = {});

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ApplyFibreType(int index);
    void Recalculate();
    void Restore();
    void Remember() const;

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
    QLabel *Mismatch = nullptr;
    QDialogButtonBox *Buttons = nullptr;
    LossBudgetContext Context;
    QList<int> Offered; // the presets in the list, by their index in the defaults
    std::array<QString, 2> Wavelengths;
    LossBudgetWorking Working;
};
