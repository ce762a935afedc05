/*
 * Edits which device stands behind each numbered port. The constructor lists the serial ports once
 * and builds a row for each number, a free-text box with a note below it, and a change of text
 * recomputes that row's note. Nothing is written until accept, which goes through all the rows in
 * one pass; an empty field means the default device.
 */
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
#include <QVBoxLayout>

namespace {

QString SettingName(int number) { return QStringLiteral("Port%1").arg(number); }

// Follows links, so two names of one device compare equal. A path that does not exist has no
// canonical form and is kept as given.
QString Canonical(const QString &path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    return target.isEmpty() ? path : target;
}

} // namespace

QString DescribeDevice(const QString &path, const QList<SerialPortEntry> &ports)
{
    const QString device = Canonical(path);
    for (const SerialPortEntry &port : ports) {
        if (port.Location == path || Canonical(port.Location) == device)
            return port.Description;
    }
    return {};
}

PortDevicesDialog::PortDevicesDialog(QWidget *parent)
    : QDialog(parent), Available(AvailableSerialPorts())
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
        box->setEditable(true);
        // Keeps Enter in the field from adding the typed text to the list.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMinimumContentsLength(28);
        // The item's data is an empty string, so picking it clears the field and the placeholder
        // then names the default device.
        box->addItem(Strings::DefaultDeviceItem.arg(DefaultPortDevice(number)), QString());
        for (const SerialPortEntry &port : Available) {
            box->addItem(port.Description.isEmpty() ? port.Location
                                                    : QStringLiteral("%1 (%2)").arg(port.Location, port.Description),
                         port.Location);
        }
        box->lineEdit()->setPlaceholderText(Strings::DefaultDeviceItem.arg(DefaultPortDevice(number)));
        // Set before editTextChanged is connected, because UpdateNote writes to this row's label,
        // which enters Notes only further down. The direct call at the end of the pass fills the
        // first note.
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
        // Port numbers start at 1, while ComPortName and both arrays are given number - 1, so port
        // 1 uses index 0.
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
    // An absent device is noted but not refused: accept stores it all the same, so a port can be
    // set up before its device is plugged in.
    if (device.isEmpty())
        note = Strings::DefaultDeviceNote.arg(DefaultPortDevice(number));
    else if (!SerialDeviceExists(device))
        note = Strings::DeviceAbsentNote;
    else
        note = DescribeDevice(device, Available);
    // The environment wins over the setting for this run (see PortDevice).
    const QString variable = QStringLiteral("TARNWELL_PORT%1").arg(number);
    const QString fromEnvironment = qEnvironmentVariable(qPrintable(variable));
    // Comes last, so it replaces whichever note was chosen above, an absent device's too.
    if (!fromEnvironment.isEmpty())
        note = Strings::EnvironmentNote.arg(variable, fromEnvironment);
    Notes[number - 1]->setText(note);
}

void PortDevicesDialog::accept()
{
    const auto store = SettingsStore::Open();
    for (int number = 1; number <= PortCount; ++number) {
        const QString key = QStringLiteral("Settings/") + SettingName(number);
        // Device trims the text, so a field of blanks counts as empty too. Its key is removed, and
        // no blank device name is left in the settings.
        if (Device(number).isEmpty())
            store->remove(key);
        else
            store->setValue(key, Device(number));
    }
    QDialog::accept();
}
