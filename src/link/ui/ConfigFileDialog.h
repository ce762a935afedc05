#pragma once

#include <QByteArray>
#include <QFileDialog>

class QLineEdit;

// "Open Configuration File": the open prompt for *.cfo files with the added
// "Serial #:" field holding the config id of the unit to set up. The id is
// sent inside a unit command, so control characters cannot be typed.
class ConfigFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    static constexpr int SerialLabelId = 40000;
    static constexpr int SerialEditId = 32792;

    // `path` names the last file chosen (may be empty), `configId` the id shown.
    ConfigFileDialog(const QString &path, const QByteArray &configId, QWidget *owner);

    QByteArray ConfigId() const;
    QLineEdit *SerialEdit() const { return Serial; }

private:
    QLineEdit *Serial;
};
