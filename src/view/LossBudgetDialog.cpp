#include "view/LossBudgetDialog.h"

#include "doc/Text8.h"
#include "res/LossBudgetDefaults.h"
#include "res/ScreenFit.h"
#include "res/SettingsStore.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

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

// 1310 of "1310nm" and "1310 nm"; 0 when the name has no number.
int Nanometres(const QString &name)
{
    qsizetype digits = 0;
    while (digits < name.size() && name[digits].isDigit())
        ++digits;
    return name.left(digits).toInt();
}

// A caption tied to the field it names: its letter with Alt goes there, and
// the field is read by it (set as a name, since the field sits in a row of
// its own, where a screen reader does not look for the caption).
QLabel *Caption(const QString &text, QWidget *field)
{
    auto *label = new QLabel(text, field->parentWidget());
    label->setBuddy(field);
    field->setAccessibleName(QString(text).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    return label;
}

// A screen reader takes a closed combo box's value from the item selected in
// its list, which the combo box selects only when the list opens: without
// this it says nothing, or the value before the last change.
void SelectValueInList(QComboBox &combo)
{
    const auto select = [&combo](int index) {
        combo.view()->selectionModel()->setCurrentIndex(combo.model()->index(index, combo.modelColumn()),
                                                        QItemSelectionModel::ClearAndSelect);
    };
    select(combo.currentIndex());
    QObject::connect(&combo, &QComboBox::currentIndexChanged, &combo, select);
}

// Tab in the order the fields are laid out: the form's fields were put in
// their rows after the working and the buttons were made, which put them at
// the end of the chain.
void TabInScreenOrder(std::initializer_list<QWidget *> fields, QDialogButtonBox &buttons)
{
    QList<QWidget *> order(fields);
    QList<QAbstractButton *> row = buttons.buttons();
    std::sort(row.begin(), row.end(), [](const QWidget *a, const QWidget *b) { return a->x() < b->x(); });
    for (QAbstractButton *button : row)
        order << button;
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

enum class FibreMode { Unknown, Singlemode, Multimode };

// How a report or the wizard names a fibre type: "Single-mode", "SM", "OS2",
// "Multimode", "MM", "OM3".
FibreMode ModeOf(const QString &fibreType)
{
    const QString type = fibreType.toLower().remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
    if (type.startsWith(QLatin1String("single")) || type.startsWith(QLatin1String("sm")) || type.startsWith(QLatin1String("os")))
        return FibreMode::Singlemode;
    if (type.startsWith(QLatin1String("multi")) || type.startsWith(QLatin1String("mm")) || type.startsWith(QLatin1String("om")))
        return FibreMode::Multimode;
    return FibreMode::Unknown;
}

// The presets that fit the report: those that give a budget at each of its
// wavelengths, else those of its fibre mode; all when neither is known or
// none fits (the dialog then says the wavelengths differ).
QList<int> PresetsFor(const LossBudgetContext &context)
{
    const QList<LossBudgetDefaults::FibreType> &types = LossBudgetDefaults::FibreTypes();
    const FibreMode mode = ModeOf(context.FibreType);
    QList<int> offered;
    for (int i = 0; i < types.size(); ++i) {
        const std::array<QString, 2> &own = types[i].Wavelengths;
        const bool fits = context.Wavelengths.isEmpty()
            ? mode == FibreMode::Unknown || ModeOf(types[i].Name) == mode
            : std::all_of(context.Wavelengths.begin(), context.Wavelengths.end(), [&](const QString &w) {
                  return Nanometres(w) == Nanometres(own[0]) || Nanometres(w) == Nanometres(own[1]);
              });
        if (fits)
            offered << i;
    }
    if (offered.isEmpty()) {
        for (int i = 0; i < types.size(); ++i)
            offered << i;
    }
    return offered;
}

QString CalculatorKey(const char *name) { return QStringLiteral("Settings/LossBudgetCalculator/") + QLatin1String(name); }

} // namespace

LossBudgetDialog::LossBudgetDialog(const LossBudgetContext &context, QWidget *parent)
    : QDialog(parent), Context(context), Offered(PresetsFor(context))
{
    setWindowTitle(tr("Loss Budget"));
    auto *form = new QFormLayout;

    FibreType = new QComboBox(this);
    FibreType->setObjectName(QStringLiteral("fibreType"));
    for (int preset : Offered)
        FibreType->addItem(LossBudgetDefaults::FibreTypes()[preset].Name);
    FibreType->addItem(tr("Typed values"));
    form->addRow(Caption(tr("&Fiber type:"), FibreType), FibreType);

    for (size_t k = 0; k < 2; ++k) {
        Attenuation[k] = DecimalEdit(this, {}, QStringLiteral("attenuation%1").arg(k + 1));
        WavelengthLabels[k] = Caption({}, Attenuation[k]);
        form->addRow(WavelengthLabels[k], WithUnit(Attenuation[k], tr("dB/km")));
    }
    Length = DecimalEdit(this, {}, QStringLiteral("length"));
    form->addRow(Caption(tr("&Length:"), Length), WithUnit(Length, tr("m")));

    ConnectorPairs = CountBox(this, 99, QStringLiteral("connectorPairs"));
    ConnectorPairDb = DecimalEdit(this, LossBudgetDefaults::ConnectorPairDb, QStringLiteral("connectorPairDb"));
    auto *pairs = WithUnit(ConnectorPairs, tr("x"));
    pairs->layout()->addWidget(WithUnit(ConnectorPairDb, tr("dB each")));
    ConnectorPairDb->setAccessibleName(tr("dB each mated connector pair"));
    form->addRow(Caption(tr("Mated &connector pairs:"), ConnectorPairs), pairs);

    Splices = CountBox(this, 999, QStringLiteral("splices"));
    SpliceDb = DecimalEdit(this, LossBudgetDefaults::SpliceDb, QStringLiteral("spliceDb"));
    auto *splices = WithUnit(Splices, tr("x"));
    splices->layout()->addWidget(WithUnit(SpliceDb, tr("dB each")));
    SpliceDb->setAccessibleName(tr("dB each splice"));
    form->addRow(Caption(tr("S&plices:"), Splices), splices);

    AllowanceDb = DecimalEdit(this, LossBudgetDefaults::AllowanceDb, QStringLiteral("allowanceDb"));
    form->addRow(Caption(tr("&Allowance:"), AllowanceDb), WithUnit(AllowanceDb, tr("dB")));

    WorkingView = new QPlainTextEdit(this);
    WorkingView->setObjectName(QStringLiteral("working"));
    WorkingView->setReadOnly(true);
    // Read-only, it still has a caret that the arrow keys move, so that a
    // screen reader reads it by line and word; Tab goes on past it.
    WorkingView->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    WorkingView->setTabChangesFocus(true);
    WorkingView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    WorkingView->setMinimumSize(WorkingView->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 48,
                                WorkingView->fontMetrics().lineSpacing() * 16);
    Problem = new QLabel(this);
    Problem->setObjectName(QStringLiteral("problem"));
    Problem->setStyleSheet(QStringLiteral("color: #b00000"));
    Mismatch = new QLabel(this);
    Mismatch->setObjectName(QStringLiteral("mismatch"));
    Mismatch->setWordWrap(true);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->button(QDialogButtonBox::Ok)->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Caption(tr("&Working:"), WorkingView));
    layout->addWidget(WorkingView);
    layout->addWidget(Problem);
    layout->addWidget(Mismatch);
    layout->addWidget(Buttons);

    connect(Buttons, &QDialogButtonBox::accepted, this, &LossBudgetDialog::accept);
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

    Restore();
    SelectValueInList(*FibreType);
    layout->activate(); // the buttons in their places
    TabInScreenOrder({FibreType, Attenuation[0], Attenuation[1], Length, ConnectorPairs, ConnectorPairDb, Splices,
                      SpliceDb, AllowanceDb, WorkingView},
                     *Buttons);
    Length->setFocus();
}

void LossBudgetDialog::Restore()
{
    const std::unique_ptr<QSettings> store = SettingsStore::Open();
    auto text = [&](const char *key, const QByteArray &fallback) {
        return SettingsStore::ReadText(*store, CalculatorKey(key), From8Bit(fallback));
    };
    Length->setText(text("Length", {}));
    ConnectorPairs->setValue(SettingsStore::ReadInt(*store, CalculatorKey("ConnectorPairs"), 0));
    ConnectorPairDb->setText(text("ConnectorPairDb", LossBudgetDefaults::ConnectorPairDb));
    Splices->setValue(SettingsStore::ReadInt(*store, CalculatorKey("Splices"), 0));
    SpliceDb->setText(text("SpliceDb", LossBudgetDefaults::SpliceDb));
    AllowanceDb->setText(text("AllowanceDb", LossBudgetDefaults::AllowanceDb));

    // The fibre type the report names ("OS2"), else the last one chosen
    // when it fits the report, else the first that fits.
    const QString remembered = text("FibreType", {});
    int start = -1;
    for (int i = 0; i < Offered.size() && start < 0; ++i) {
        const QString grade = LossBudgetDefaults::FibreTypes()[Offered[i]].Name.section(QLatin1Char(' '), -1);
        if (!Context.FibreType.isEmpty() && Context.FibreType.contains(grade, Qt::CaseInsensitive))
            start = i;
    }
    if (start < 0 && !remembered.isEmpty())
        start = FibreType->findText(remembered);
    FibreType->setCurrentIndex(std::max(start, 0));
    ApplyFibreType(FibreType->currentIndex());
    if (FibreType->currentIndex() == FibreType->count() - 1) {
        Attenuation[0]->setText(text("Attenuation1", {}));
        Attenuation[1]->setText(text("Attenuation2", {}));
    }
}

void LossBudgetDialog::Remember() const
{
    SettingsStore::Write(QStringLiteral("LossBudgetCalculator/FibreType"), FibreType->currentText());
    SettingsStore::Write(QStringLiteral("LossBudgetCalculator/Attenuation1"), Attenuation[0]->text());
    SettingsStore::Write(QStringLiteral("LossBudgetCalculator/Attenuation2"), Attenuation[1]->text());
    SettingsStore::Write(QStringLiteral("LossBudgetCalculator/Length"), Length->text());
    SettingsStore::Write(QStringLiteral("LossBudgetCalculator/ConnectorPairs"), ConnectorPairs->value());
    SettingsStore::Write(QStringLiteral("LossBudgetCalculator/ConnectorPairDb"), ConnectorPairDb->text());
    SettingsStore::Write(QStringLiteral("LossBudgetCalculator/Splices"), Splices->value());
    SettingsStore::Write(QStringLiteral("LossBudgetCalculator/SpliceDb"), SpliceDb->text());
    SettingsStore::Write(QStringLiteral("LossBudgetCalculator/AllowanceDb"), AllowanceDb->text());
}

void LossBudgetDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // On a small screen at a large scale the working gives up lines (it
    // scrolls) so that OK and Cancel stay on the screen.
    if (const QScreen *shownOn = screen()) {
        const int frame = std::max(frameGeometry().height() - height(), 40);
        const int excess = sizeHint().height() + frame - shownOn->availableGeometry().height();
        const int fewest = WorkingView->fontMetrics().lineSpacing() * 4;
        if (excess > 0 && WorkingView->minimumHeight() > fewest) {
            WorkingView->setMinimumHeight(std::max(fewest, WorkingView->minimumHeight() - excess));
            adjustSize();
        }
    }
    KeepOnScreen(*this);
}

void LossBudgetDialog::accept()
{
    Remember();
    QDialog::accept();
}

QByteArray LossBudgetDialog::BudgetText() const
{
    // In the order of the report's wavelengths, one number for one.
    QByteArrayList budgets;
    for (const QString &w : Context.Wavelengths) {
        for (size_t k = 0; k < 2; ++k) {
            if (Nanometres(w) == Nanometres(Wavelengths[k])) {
                budgets << Working.Budgets[k];
                break;
            }
        }
    }
    if (budgets.isEmpty() || budgets.size() != Context.Wavelengths.size())
        return Working.BudgetText();
    return budgets.join('/');
}

void LossBudgetDialog::ApplyFibreType(int index)
{
    const QList<LossBudgetDefaults::FibreType> &types = LossBudgetDefaults::FibreTypes();
    if (index >= 0 && index < Offered.size()) {
        const LossBudgetDefaults::FibreType &type = types[Offered[index]];
        Wavelengths = type.Wavelengths;
        for (size_t k = 0; k < 2; ++k)
            Attenuation[k]->setText(From8Bit(type.AttenuationDbPerKm[k]));
    } else if (Context.Wavelengths.size() == 2) {
        // Typed values are for the report's own wavelengths.
        Wavelengths = {Context.Wavelengths[0], Context.Wavelengths[1]};
    }
    for (size_t k = 0; k < 2; ++k) {
        WavelengthLabels[k]->setText(tr("Attenuation at %1:").arg(Wavelengths[k]));
        Attenuation[k]->setAccessibleName(tr("Attenuation at %1").arg(Wavelengths[k]));
    }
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
        text << QString() << tr("Budget text: %1 dB").arg(From8Bit(BudgetText()));
    WorkingView->setPlainText(text.join(QLatin1Char('\n')));
    Problem->setText(Working.Error);
    QStringList missing;
    for (const QString &w : Context.Wavelengths) {
        if (Nanometres(w) != Nanometres(Wavelengths[0]) && Nanometres(w) != Nanometres(Wavelengths[1]))
            missing << w;
    }
    Mismatch->setText(missing.isEmpty() ? QString()
                                        : tr("This budget is for %1 and %2; the report measures %3.")
                                              .arg(Wavelengths[0], Wavelengths[1], Context.Wavelengths.join(QLatin1Char('/'))));
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(Working.Error.isEmpty());
}

void LossBudgetDialog::Run(QLineEdit &budgetEdit, const LossBudgetContext &context)
{
    LossBudgetDialog dialog(context, budgetEdit.window());
    if (dialog.exec() == QDialog::Accepted)
        budgetEdit.setText(From8Bit(dialog.BudgetText()));
}
