#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;

// Layout 110: the file a download would write exists; Save keeps the name
// (overwrite) or takes a new one of 1 to 12 characters, Cancel skips it.
class FileExistsDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int NameId = 1032;
    static constexpr int NameLimit = 12;

    FileExistsDialog(const QString &name, QWidget *owner);

    QString Name() const;
    QLineEdit *NameEdit() const { return Edit; }

    // Shows why a name was refused; tests capture it.
    std::function<void(const QString &text)> Refuse;

public Q_SLOTS:
    void accept() override;

private:
    QLineEdit *Edit;
};
