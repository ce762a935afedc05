#include "view/PainterSurface.h"

#include "doc/Text8.h"
#include "res/CellHeightFont.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QtEndian>
#include <QtMath>

namespace {

// The average character width the layout is measured in: the font's own
// figure (xAvgCharWidth of its OS/2 table) at its pixel size, as FreeType
// gives it. Windows' font engine gives a narrower one, about the width of
// "x", which would clip "Wavelength" in its ten-character column.
qreal LayoutCharWidth(const QFont &font, const QPaintDevice *device)
{
    const QFontMetricsF metrics(font, device);
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray os2 = raw.fontTable("OS/2");
    if (!raw.isValid() || os2.size() < 4 || raw.unitsPerEm() <= 0)
        return metrics.averageCharWidth();
    const qint16 average = qFromBigEndian<qint16>(os2.constData() + 2);
    if (average <= 0)
        return metrics.averageCharWidth();
    return average * qRound(raw.pixelSize()) / raw.unitsPerEm();
}

} // namespace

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
    return qCeil(LayoutCharWidth(font, device));
}

int PainterSurface::AverageCharWidth() const
{
    if (Pages)
        return qRound(LayoutCharWidth(Painter.font(), Painter.device()));
    return ScreenCharWidth(Painter.font(), Painter.device());
}

int PainterSurface::TextWidth(const QByteArray &text) const
{
    return Painter.fontMetrics().horizontalAdvance(From8Bit(text));
}

void PainterSurface::DrawText(const QRect &rect, const QByteArray &text, Align align)
{
    const int horizontal = align == Align::Left ? Qt::AlignLeft : Qt::AlignHCenter;
    const QString shown = From8Bit(text);
    Painter.save();
    Painter.setClipRect(rect, Qt::IntersectClip);
    // Cells are sized in average character widths, which a printer's
    // rounding can make narrower than a text the font draws wider: such a
    // text is narrowed into its cell, clear of the borders, rather than cut
    // or run over them.
    const int needed = Painter.fontMetrics().horizontalAdvance(shown);
    const int gap = std::max(1, Painter.fontMetrics().averageCharWidth() / 8);
    const int room = rect.width() - 2 * gap;
    if (needed > rect.width() && room > 0) {
        Painter.translate(rect.left() + gap, 0);
        Painter.scale(qreal(room) / needed, 1.0);
        Painter.drawText(QRect(0, rect.top(), needed, rect.height()), horizontal | Qt::AlignVCenter | Qt::TextSingleLine,
                         shown);
    } else {
        Painter.drawText(rect, horizontal | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    }
    Painter.restore();
}

void PainterSurface::DrawTextAt(const QPoint &at, const QByteArray &text)
{
    DrawUnicodeTextAt(at, From8Bit(text));
}

void PainterSurface::DrawUnicodeTextAt(const QPoint &at, const QString &text)
{
    const QFontMetrics metrics = Painter.fontMetrics();
    Painter.drawText(at + QPoint(0, metrics.ascent()), text);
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
