#include "view/LossBudgetDialog.h"

#include "doc/Text8.h"
#include "res/LossBudgetDefaults.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QLineEdit *DecimalEdit(QWidget *parent, const QByteArray &text, const QString &name)
{
    auto *edit = new QLineEdit(From8Bit(text), parent);
    edit->setObjectName(name);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}(\\.\\d{0,4})?")), edit));
    return edit;
}

QSpinBox *CountBox(QWidget *parent, int maximum, const QString &name)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, maximum);
    return box;
}

// A value beside its unit.
QWidget *WithUnit(QWidget *field, const QString &unit)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field);
    layout->addWidget(new QLabel(unit, row));
    layout->addStretch();
    return row;
}

} // namespace

LossBudgetDialog::LossBudgetDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Loss Budget"));
    auto *form = new QFormLayout;

    FibreType = new QComboBox(this);
    FibreType->setObjectName(QStringLiteral("fibreType"));
    for (const LossBudgetDefaults::FibreType &type : LossBudgetDefaults::FibreTypes())
        FibreType->addItem(type.Name);
    FibreType->addItem(tr("Typed values"));
    form->addRow(tr("Fibre type:"), FibreType);

    for (size_t k = 0; k < 2; ++k) {
        Attenuation[k] = DecimalEdit(this, {}, QStringLiteral("attenuation%1").arg(k + 1));
        WavelengthLabels[k] = new QLabel(this);
        form->addRow(WavelengthLabels[k], WithUnit(Attenuation[k], tr("dB/km")));
    }
    Length = DecimalEdit(this, {}, QStringLiteral("length"));
    form->addRow(tr("Length:"), WithUnit(Length, tr("m")));

    ConnectorPairs = CountBox(this, 99, QStringLiteral("connectorPairs"));
    ConnectorPairDb = DecimalEdit(this, LossBudgetDefaults::ConnectorPairDb, QStringLiteral("connectorPairDb"));
    auto *pairs = WithUnit(ConnectorPairs, tr("x"));
    pairs->layout()->addWidget(WithUnit(ConnectorPairDb, tr("dB each")));
    form->addRow(tr("Mated connector pairs:"), pairs);

    Splices = CountBox(this, 999, QStringLiteral("splices"));
    SpliceDb = DecimalEdit(this, LossBudgetDefaults::SpliceDb, QStringLiteral("spliceDb"));
    auto *splices = WithUnit(Splices, tr("x"));
    splices->layout()->addWidget(WithUnit(SpliceDb, tr("dB each")));
    form->addRow(tr("Splices:"), splices);

    AllowanceDb = DecimalEdit(this, LossBudgetDefaults::AllowanceDb, QStringLiteral("allowanceDb"));
    form->addRow(tr("Allowance:"), WithUnit(AllowanceDb, tr("dB")));

    WorkingView = new QPlainTextEdit(this);
    WorkingView->setObjectName(QStringLiteral("working"));
    WorkingView->setReadOnly(true);
    WorkingView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    WorkingView->setMinimumSize(WorkingView->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 48,
                                WorkingView->fontMetrics().lineSpacing() * 16);
    Problem = new QLabel(this);
    Problem->setObjectName(QStringLiteral("problem"));
    Problem->setStyleSheet(QStringLiteral("color: #b00000"));
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(tr("Working:"), this));
    layout->addWidget(WorkingView);
    layout->addWidget(Problem);
    layout->addWidget(Buttons);

    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FibreType, &QComboBox::activated, this, &LossBudgetDialog::ApplyFibreType);
    for (QLineEdit *edit : Attenuation) {
        // A changed attenuation is no longer the preset's.
        connect(edit, &QLineEdit::textEdited, this, [this] { FibreType->setCurrentIndex(FibreType->count() - 1); });
    }
    for (QLineEdit *edit : {Attenuation[0], Attenuation[1], Length, ConnectorPairDb, SpliceDb, AllowanceDb})
        connect(edit, &QLineEdit::textChanged, this, &LossBudgetDialog::Recalculate);
    for (QSpinBox *box : {ConnectorPairs, Splices})
        connect(box, &QSpinBox::valueChanged, this, &LossBudgetDialog::Recalculate);

    ApplyFibreType(0);
    Length->setFocus();
}

void LossBudgetDialog::ApplyFibreType(int index)
{
    const QList<LossBudgetDefaults::FibreType> &types = LossBudgetDefaults::FibreTypes();
    if (index < types.size()) {
        Wavelengths = types[index].Wavelengths;
        for (size_t k = 0; k < 2; ++k)
            Attenuation[k]->setText(From8Bit(types[index].AttenuationDbPerKm[k]));
    }
    for (size_t k = 0; k < 2; ++k)
        WavelengthLabels[k]->setText(tr("Attenuation at %1:").arg(Wavelengths[k]));
    Recalculate();
}

void LossBudgetDialog::Recalculate()
{
    LinkMakeUp link;
    link.Wavelengths = Wavelengths;
    for (size_t k = 0; k < 2; ++k)
        link.AttenuationDbPerKm[k] = To8Bit(Attenuation[k]->text());
    link.LengthMetres = To8Bit(Length->text());
    link.ConnectorPairs = ConnectorPairs->value();
    link.ConnectorPairDb = To8Bit(ConnectorPairDb->text());
    link.Splices = Splices->value();
    link.SpliceDb = To8Bit(SpliceDb->text());
    link.AllowanceDb = To8Bit(AllowanceDb->text());
    Working = CalculateLossBudget(link);

    QStringList text = Working.Lines;
    if (Working.Error.isEmpty())
        text << QString() << tr("Budget text: %1 dB").arg(From8Bit(Working.BudgetText()));
    WorkingView->setPlainText(text.join(QLatin1Char('\n')));
    Problem->setText(Working.Error);
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(Working.Error.isEmpty());
}

void LossBudgetDialog::Run(QLineEdit &budgetEdit)
{
    LossBudgetDialog dialog(budgetEdit.window());
    if (dialog.exec() == QDialog::Accepted)
        budgetEdit.setText(From8Bit(dialog.BudgetText()));
}
