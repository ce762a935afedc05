#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The modeless window shown while a print job runs: the document, the
// printer and its port, the page being printed, and Cancel. One exists at a
// time; the drawing pass reaches it through Current().
class PrintStatusDialog : public QDialog
{
    Q_OBJECT

public:
    PrintStatusDialog(const QString &document, const QString &printer, const QString &port, QWidget *over = nullptr);
    ~PrintStatusDialog() override;

    static PrintStatusDialog *Current();

    void SetDocument(const QString &document);
    void SetPage(int page);
    QString DocumentLine() const;
    QString PageLine() const;
    QPushButton *CancelButton() const { return Cancel; }

    // Set by Cancel; the job stops at its next page end.
    bool PrintCancelled() const { return Cancelled; }
    // Lets waiting events run (repaints, Cancel); false when the job must stop.
    bool Pump();

protected:
    // Escape and the close box cancel like the button.
    void reject() override { Cancelled = true; }

private:
    QLabel *Document;
    QLabel *Page;
    QPushButton *Cancel;
    bool Cancelled = false;
};
