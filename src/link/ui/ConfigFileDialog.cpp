/*
 * Adds an id field to Qt's file dialog, in a row of its own below the dialog's widgets. The
 * constructor starts from the last path and id; once the dialog is accepted, the caller takes the
 * path from QFileDialog and the id from ConfigId. The id is Latin-1 in both directions, and the
 * validator holds typed text to that range so that converting it back loses nothing.
 */
#include "link/ui/ConfigFileDialog.h"

#include "link/ConfigUpload.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

ConfigFileDialog::ConfigFileDialog(const QString &path, const QByteArray &configId, QWidget *owner)
    : QFileDialog(owner, QStringLiteral("Open Configuration File"))
{
    // The added field needs the dialog's own widgets, not the platform's.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::ReadOnly, false);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setDefaultSuffix(QStringLiteral("cfo"));
    setNameFilters({QStringLiteral("Cfg Files (*.cfo)"), QStringLiteral("All Files (*)")});
    if (!path.isEmpty()) {
        const QFileInfo last(path);
        setDirectory(last.absolutePath());
        selectFile(last.fileName());
    }

    auto *label = new QLabel(QStringLiteral("Serial #:"), this);
    label->setProperty("controlId", SerialLabelId);
    Serial = new QLineEdit(QString::fromLatin1(configId), this);
    Serial->setObjectName(QStringLiteral("serial"));
    Serial->setProperty("controlId", SerialEditId);
    Serial->setMaxLength(ConfigIdLimit);
    // Latin-1 text without control characters.
    Serial->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\x20-\\x7e\\xa0-\\xff]*")), Serial));
    if (auto *grid = qobject_cast<QGridLayout *>(layout())) {
        // Read once before adding: the first addWidget raises the row count, which would put the
        // field a row below its label.
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(Serial, row, 1);
    }
}

QByteArray ConfigFileDialog::ConfigId() const
{
    return Serial->text().toLatin1();
}
