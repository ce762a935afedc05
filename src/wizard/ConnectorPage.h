#pragma once

#include "wizard/WizardPage.h"

#include <optional>

class QComboBox;

// Page 122: the connector type and, for multi-fibre connectors, the number
// of fibres per connector.
class ConnectorPage : public WizardPage
{
    Q_OBJECT

public:
    explicit ConnectorPage(const PageContext &context);

    void OnActivated() override;
    NextResult OnNext() override;

    // The count typed into the combo box: leading blanks, an optional sign
    // and the digits up to the first other character; nullopt when the text
    // does not begin with a number. Saturates instead of overflowing.
    static std::optional<int> ParseCount(const QString &text);

protected:
    void OnCreated() override;

private:
    void OnTypeClicked(int id);
    void OnCountNotified();

    QButtonGroup *Types;
    QComboBox *Count;
};
