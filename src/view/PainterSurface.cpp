#include "view/PainterSurface.h"

#include "doc/Text8.h"
#include "res/CellHeightFont.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QtMath>

PainterSurface::PainterSurface(QPainter &painter, QSize pageSize, QPagedPaintDevice *pages)
    : Painter(painter), Size(pageSize), Pages(pages), Previous(painter.font())
{
}

QFont PainterSurface::MakeFont(const ReportFont &font, QPaintDevice *device)
{
    QFont qfont(font.Face);
    qfont.setStyleHint(QFont::SansSerif);
    qfont.setWeight(font.Weight >= 700 ? QFont::Bold : QFont::Normal);
    // Without shaping no ligatures are drawn: a PDF's text then extracts
    // and searches as typed ("fibre", not a single "fi" glyph).
    qfont.setStyleStrategy(QFont::PreferNoShaping);
    return CellHeightFont(qfont, font.CellHeight, device);
}

int PainterSurface::ResolutionY() const
{
    return Painter.device()->logicalDpiY();
}

void PainterSurface::SelectFont(const ReportFont &font)
{
    Painter.setFont(MakeFont(font, Painter.device()));
}

void PainterSurface::RestoreFont()
{
    Painter.setFont(Previous);
}

int PainterSurface::TextHeight() const
{
    return Painter.fontMetrics().height();
}

int PainterSurface::ScreenCharWidth(const QFont &font, const QPaintDevice *device)
{
    return qCeil(QFontMetricsF(font, device).averageCharWidth());
}

int PainterSurface::AverageCharWidth() const
{
    if (Pages)
        return Painter.fontMetrics().averageCharWidth();
    return ScreenCharWidth(Painter.font(), Painter.device());
}

int PainterSurface::TextWidth(const QByteArray &text) const
{
    return Painter.fontMetrics().horizontalAdvance(From8Bit(text));
}

void PainterSurface::DrawText(const QRect &rect, const QByteArray &text, Align align)
{
    const int horizontal = align == Align::Left ? Qt::AlignLeft : Qt::AlignHCenter;
    Painter.save();
    Painter.setClipRect(rect, Qt::IntersectClip);
    Painter.drawText(rect, horizontal | Qt::AlignVCenter | Qt::TextSingleLine, From8Bit(text));
    Painter.restore();
}

void PainterSurface::DrawTextAt(const QPoint &at, const QByteArray &text)
{
    const QFontMetrics metrics = Painter.fontMetrics();
    Painter.drawText(at + QPoint(0, metrics.ascent()), From8Bit(text));
}

void PainterSurface::DrawLine(const QPoint &from, const QPoint &to)
{
    Painter.drawLine(from, to);
}

bool PainterSurface::EndPage()
{
    if (!Pages || !Pages->newPage())
        return false;
    return !PageEnded || PageEnded();
}

void PainterSurface::ShowPageStatus(int page)
{
    if (PageStatus)
        PageStatus(page);
}
