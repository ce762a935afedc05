#pragma once

#include <QDialog>

class QTextBrowser;

// The user guide shipped inside the program, shown by the help commands: the
// user guide part of the README with its pictures, from the resources.
class UserGuideWindow : public QDialog
{
    Q_OBJECT

public:
    explicit UserGuideWindow(QWidget *parent = nullptr);

    QString GuideText() const;
    QTextBrowser *Browser() const { return Text; }

    // The user guide part of a README: from the "Using Tarnwell" heading to
    // the end-of-guide mark; the whole text when either is missing.
    static QString GuidePart(const QString &readme);

private:
    void FitImages(int maxWidth);

    QTextBrowser *Text;
};
