/*
 * Asks for the connector type and, for multi-fiber connectors, how many fibers each one has.
 * Clicks and list changes go straight into the shared Answers, while text typed into the combo box
 * is parsed when the user presses Next. Types 1 and 2 fix the count at 1 and 2; type 3 takes it
 * from the combo box, which is enabled for that type alone.
 */
#include "wizard/ConnectorPage.h"

#include "wizard/WizardAnswers.h"
#include "wizard/WizardHost.h"
#include "wizard/WizardIds.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <limits>

ConnectorPage::ConnectorPage(const PageContext &context)
    : WizardPage(context, PageConnector, tr("Specify the Connector Type Under Test"), 173)
{
    AddGroup(tr("Select the Connector Type"), 130, 20, 195, 90);
    Types = new QButtonGroup(this);
    AddRadio(IdcRadio1, tr("Single Fiber Connector (SC, ST, FC)"), 140, 30, 168, 20, Types);
    QRadioButton *dual = AddRadio(IdcRadio2, tr("Dual Fiber Assembly (MTRJ, LC/SC-DPX)"), 140, 50, 168, 20, Types);
    AddRadio(IdcRadio3, tr("Multi-Fiber Connector (MTP)"), 140, 70, 168, 20, Types);
    Count = new QComboBox(this);
    Count->setEditable(true);
    // Typed text must not become a list row, because OnCountNotified takes the count from the
    // row's position.
    Count->setInsertPolicy(QComboBox::NoInsert);
    Place(Count, IdcFiberCount, 140, 90, 29, 12);
    Count->setMaxVisibleItems(8);
    AddStatic(tr("No. Fibers per Connector"), 177, 90, 95, 11)->setBuddy(Count);
    // The dual choice changes the files the next pages ask for: say so.
    const QString oddEven = tr("A dual fiber assembly is read from two files at each location: "
                               "one of the odd fibers and one of the even fibers.");
    AddStatic(oddEven, 130, 114, 195, 20);
    dual->setAccessibleDescription(oddEven);
    connect(Types, &QButtonGroup::idClicked, this, &ConnectorPage::OnTypeClicked);
}

void ConnectorPage::OnCreated()
{
    Types->button(IdcRadio1)->setChecked(true);
    Answers.ConnectorType = 1;
    Answers.FibersPerConnector = 1;
    // Row i holds i + 1, so the rows run from 1 to 24. A larger number can still be typed.
    for (int i = 0; i < 24; ++i)
        Count->addItem(QString::number(i + 1));
    Count->setCurrentIndex(0);
    Count->setEnabled(false);
    // Connected after the list is filled, so that filling it raises no notifications.
    connect(Count, &QComboBox::currentIndexChanged, this, &ConnectorPage::OnCountNotified);
    connect(Count, &QComboBox::editTextChanged, this, &ConnectorPage::OnCountNotified);
}

void ConnectorPage::OnActivated()
{
    SetButtons(WizardButtons::BackNext);
}

void ConnectorPage::OnTypeClicked(int id)
{
    if (id == IdcRadio1 || id == IdcRadio2) {
        Answers.ConnectorType = id == IdcRadio1 ? 1 : 2;
        Answers.FibersPerConnector = Answers.ConnectorType;
        Count->setEnabled(false);
    } else {
        Answers.ConnectorType = 3;
        Count->setEnabled(true);
    }
}

// Typed text is not read here; OnNext parses it. Without a current row the index is -1 and the
// count becomes 0, which OnNext refuses unless the text gives a positive number.
void ConnectorPage::OnCountNotified()
{
    if (Answers.ConnectorType == 3)
        Answers.FibersPerConnector = Count->currentIndex() + 1;
}

// " 12x" gives 12 and "-3" gives -3, while "+" and "x12" give nullopt.
std::optional<int> ConnectorPage::ParseCount(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    if (i >= text.size() || text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
        return std::nullopt;
    qint64 value = 0;
    // Capping after each digit keeps the product within qint64 and the result within int, also
    // when negated: "99999999999" gives 2147483647.
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        value = qMin<qint64>(value * 10 + (text[i].unicode() - '0'), std::numeric_limits<int>::max());
    return int(negative ? -value : value);
}

NextResult ConnectorPage::OnNext()
{
    if (Answers.ConnectorType == 3) {
        const QString text = Count->currentText().left(31);
        if (text.isEmpty()) {
            Host.ShowWarning(this, tr("Please Enter a Number of Fibers per Connector!"));
            return NextResult::Stayed();
        }
        if (const std::optional<int> count = ParseCount(text))
            Answers.FibersPerConnector = *count;
        // A negative count is refused like 0: the report groups its rows by it.
        if (Answers.FibersPerConnector <= 0) {
            Host.ShowWarning(this, tr("Number of Fibers Can NOT be 0!"));
            return NextResult::Stayed();
        }
    }
    return PushAndAdvance();
}
