#include "app/PortDevicesDialog.h"
#include "res/SettingsStore.h"
#include "link/PortNames.h"
#include "res/Strings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

QString SettingName(int number) { return QStringLiteral("Port%1").arg(number); }

QString Canonical(const QString &path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    return target.isEmpty() ? path : target;
}

} // namespace

QString SerialDeviceDescription(const QSerialPortInfo &info)
{
    const QString text = QStringList{info.manufacturer().trimmed(), info.description().trimmed()}
                             .filter(QRegularExpression(QStringLiteral("\\S")))
                             .join(QLatin1Char(' '));
    if (!text.isEmpty())
        return text;
    if (info.hasVendorIdentifier() && info.hasProductIdentifier())
        return QStringLiteral("USB %1:%2")
            .arg(info.vendorIdentifier(), 4, 16, QLatin1Char('0'))
            .arg(info.productIdentifier(), 4, 16, QLatin1Char('0'));
    return {};
}

QString DescribeDevice(const QString &path, const QList<QSerialPortInfo> &ports)
{
    const QString device = Canonical(path);
    for (const QSerialPortInfo &port : ports) {
        if (port.systemLocation() == path || Canonical(port.systemLocation()) == device)
            return SerialDeviceDescription(port);
    }
    return {};
}

PortDevicesDialog::PortDevicesDialog(QWidget *parent)
    : QDialog(parent), Available(QSerialPortInfo::availablePorts())
{
    setWindowTitle(Strings::PortDevicesTitle);
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(Strings::PortDevicesIntro, this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto *form = new QFormLayout;
    layout->addLayout(form);

    const auto store = SettingsStore::Open();
    for (int number = 1; number <= PortCount; ++number) {
        auto *box = new QComboBox(this);
        box->setObjectName(QStringLiteral("port%1").arg(number));
        // Its caption sits beside the row of box and note, not the box.
        box->setAccessibleName(ComPortName(number - 1));
        box->setEditable(true);
        box->lineEdit()->setAccessibleName(ComPortName(number - 1));
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMinimumContentsLength(28);
        box->addItem(Strings::DefaultDeviceItem.arg(DefaultPortDevice(number)), QString());
        for (const QSerialPortInfo &port : Available) {
            const QString description = SerialDeviceDescription(port);
            box->addItem(description.isEmpty() ? port.systemLocation()
                                               : QStringLiteral("%1 (%2)").arg(port.systemLocation(), description),
                         port.systemLocation());
        }
        box->lineEdit()->setPlaceholderText(Strings::DefaultDeviceItem.arg(DefaultPortDevice(number)));
        box->setEditText(SettingsStore::ReadText(*store, QStringLiteral("Settings/") + SettingName(number), {}));
        // A listed device puts its bare path into the field, without its description.
        connect(box, &QComboBox::activated, this,
                [box](int index) { box->setEditText(box->itemData(index).toString()); });
        connect(box, &QComboBox::editTextChanged, this, [this, number] { UpdateNote(number); });

        auto *note = new QLabel(this);
        note->setObjectName(QStringLiteral("note%1").arg(number));
        auto *row = new QVBoxLayout;
        row->setSpacing(2);
        row->addWidget(box);
        row->addWidget(note);
        form->addRow(ComPortName(number - 1) + QLatin1Char(':'), row);
        Boxes[number - 1] = box;
        Notes[number - 1] = note;
        UpdateNote(number);
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QComboBox *PortDevicesDialog::DeviceBox(int number) const { return Boxes.at(number - 1); }

QString PortDevicesDialog::Device(int number) const { return DeviceBox(number)->currentText().trimmed(); }

QString PortDevicesDialog::Note(int number) const { return Notes.at(number - 1)->text(); }

void PortDevicesDialog::UpdateNote(int number)
{
    const QString device = Device(number);
    QString note;
    if (device.isEmpty())
        note = Strings::DefaultDeviceNote.arg(DefaultPortDevice(number));
    else if (!QFileInfo::exists(device))
        note = Strings::DeviceAbsentNote;
    else
        note = DescribeDevice(device, Available);
    // The environment wins over the setting for this run (see PortDevice).
    const QString variable = QStringLiteral("TARNWELL_PORT%1").arg(number);
    const QString fromEnvironment = qEnvironmentVariable(qPrintable(variable));
    if (!fromEnvironment.isEmpty())
        note = Strings::EnvironmentNote.arg(variable, fromEnvironment);
    Notes[number - 1]->setText(note);
}

void PortDevicesDialog::accept()
{
    const auto store = SettingsStore::Open();
    for (int number = 1; number <= PortCount; ++number) {
        const QString key = QStringLiteral("Settings/") + SettingName(number);
        if (Device(number).isEmpty())
            store->remove(key);
        else
            store->setValue(key, Device(number));
    }
    QDialog::accept();
}
