#pragma once

#include <QByteArray>
#include <QDialog>
#include <QList>

class QListWidget;

// "Erase Files " (layout 106): the unit's listed names; Erase takes the
// selected ones and needs at least one.
class EraseFilesDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int ListId = 1018;

    EraseFilesDialog(const QList<QByteArray> &names, QWidget *owner);

    QList<QByteArray> ChosenNames() const { return Chosen; }
    QListWidget *NameList() const { return Names; }

public Q_SLOTS:
    void accept() override;

private:
    QListWidget *Names;
    QList<QByteArray> Chosen;
};
