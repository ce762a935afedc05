#include "wizard/DataFilePrompt.h"

#include <QFileDialog>

bool ShowDataFilePrompt(QWidget *owner, QString &dataDir, QString &path)
{
    // Qt's own dialog: the same on every desktop, and it leaves the
    // process's current folder alone.
    QFileDialog dialog(owner, QObject::tr("Open"), dataDir);
    dialog.setObjectName(QStringLiteral("DataFilePrompt"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Each filter shown by its label alone. "All Files(*.*)" lists every
    // file, as "*.*" does where the label comes from; here "*.*" would hide
    // the files without a dot.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters({QStringLiteral("All Files(*.*) (*)"), QStringLiteral("No Ext.(*) (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = QDir::toNativeSeparators(dialog.selectedFiles().first());
    const qsizetype cut = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    dataDir = path.left(cut + 1);
    return true;
}
