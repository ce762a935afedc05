#pragma once

#include "res/CommandTarget.h"

#include <QAbstractScrollArea>

class CQelwinDoc;

// The scrolling report window: draws its document with DrawReport and owns the
// report editors (title and header, table settings).
class CQelwinView : public QAbstractScrollArea, public CommandTarget
{
    Q_OBJECT

public:
    explicit CQelwinView(CQelwinDoc &doc, QWidget *parent = nullptr);

    CQelwinDoc &GetDocument() { return Doc; }

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, CommandState &state) override;

    // Recomputes the scroll range from the report's drawn size.
    void UpdateScrollExtent();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    CQelwinDoc &Doc;
};
