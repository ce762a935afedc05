#pragma once

#include "view/ReportSurface.h"

#include <QFont>
#include <functional>

class QPainter;
class QPaintDevice;
class QPagedPaintDevice;

// The report surface over a QPainter: the view's viewport on the screen, or
// a paged device (a printer, a PDF writer), whose page breaks go through
// its newPage().
class PainterSurface : public ReportSurface
{
public:
    // `pageSize` is the window's client area or the printable area of `pages`.
    PainterSurface(QPainter &painter, QSize pageSize, QPagedPaintDevice *pages = nullptr);

    // The Qt font for a report font on `device`, sized by its cell height.
    static QFont MakeFont(const ReportFont &font, QPaintDevice *device);
    // W of `font` on a screen: its average character width rounded up. At
    // screen sizes the whole-pixel width is often rounded down by most of a
    // pixel, and cells sized in W ("Wavelength" in 10W) come out narrower
    // than their texts; on paper the font is large and its width is used as
    // it is.
    static int ScreenCharWidth(const QFont &font, const QPaintDevice *device);

    // Called with the number of each page that begins.
    std::function<void(int)> PageStatus;
    // Called after each page has been ended; false abandons the job.
    std::function<bool()> PageEnded;

    int ResolutionY() const override;
    QSize PageSize() const override { return Size; }
    void SelectFont(const ReportFont &font) override;
    void RestoreFont() override;
    int TextHeight() const override;
    int AverageCharWidth() const override;
    int TextWidth(const QByteArray &text) const override;
    void DrawText(const QRect &rect, const QByteArray &text, Align align) override;
    void DrawTextAt(const QPoint &at, const QByteArray &text) override;
    void DrawUnicodeTextAt(const QPoint &at, const QString &text) override;
    void DrawLine(const QPoint &from, const QPoint &to) override;
    bool EndPage() override;
    void ShowPageStatus(int page) override;

private:
    QPainter &Painter;
    QSize Size;
    QPagedPaintDevice *Pages;
    QFont Previous;
};
