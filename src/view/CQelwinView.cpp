#include "view/CQelwinView.h"

#include "doc/CQelwinDoc.h"
#include "res/CommandIds.h"

#include <QPainter>
#include <QScrollBar>

CQelwinView::CQelwinView(CQelwinDoc &doc, QWidget *parent)
    : QAbstractScrollArea(parent), Doc(doc)
{
    connect(&Doc, &CQelwinDoc::contentChanged, this, [this] {
        UpdateScrollExtent();
        viewport()->update();
    });
}

bool CQelwinView::OnCommand(int id)
{
    switch (id) {
    case ID_EDIT_HEADER:
    case ID_REPORT_TABLE:
        return true;
    default:
        return false;
    }
}

bool CQelwinView::OnUpdateCommand(int id, CommandState &state)
{
    if (id != ID_EDIT_HEADER && id != ID_REPORT_TABLE)
        return false;
    state.Enabled = true;
    return true;
}

void CQelwinView::UpdateScrollExtent()
{
}

void CQelwinView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
}

void CQelwinView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollExtent();
}

void CQelwinView::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    UpdateScrollExtent();
}
