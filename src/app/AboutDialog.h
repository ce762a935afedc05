#pragma once

#include <QDialog>

// The About box (layout 100): the program's name, version and maker.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent = nullptr);
};
