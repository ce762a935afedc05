#pragma once

#include <QDialog>

class QTextBrowser;

// The user guide shipped inside the program, shown by the help commands.
class UserGuideWindow : public QDialog
{
    Q_OBJECT

public:
    explicit UserGuideWindow(QWidget *parent = nullptr);

    QString GuideText() const;

private:
    QTextBrowser *Browser;
};
