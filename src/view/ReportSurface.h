#pragma once

#include "doc/Text8.h"

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// A font of the report as the drawing pass asks for it: a face, a cell height
// in device units (ascent plus descent) and a weight (400 regular, 700 bold).
struct ReportFont
{
    QString Face;
    int CellHeight = 0;
    int Weight = 400;

    bool operator==(const ReportFont &) const = default;
};

// What DrawReport needs of a screen or a printer: resolution, page size, fonts
// with their metrics, clipped text, lines and page breaks. All coordinates are
// device units with y growing downwards. Texts are 8-bit report texts, save
// the ones that name a file, which are drawn as they are.
class ReportSurface
{
public:
    enum class Align { Left, Centre };

    virtual ~ReportSurface() = default;

    // Vertical resolution in pixels per inch.
    virtual int ResolutionY() const = 0;
    // The printable area of a printer page; the client area of a window.
    virtual QSize PageSize() const = 0;

    virtual void SelectFont(const ReportFont &font) = 0;
    // Selects the font that was current before the first SelectFont.
    virtual void RestoreFont() = 0;
    // Metrics of the selected font.
    virtual int TextHeight() const = 0;
    virtual int AverageCharWidth() const = 0;
    // The width `text` takes in the selected font; by default as many
    // average characters.
    virtual int TextWidth(const QByteArray &text) const { return int(text.size()) * AverageCharWidth(); }

    // One line of text clipped to `rect`, centred vertically.
    virtual void DrawText(const QRect &rect, const QByteArray &text, Align align) = 0;
    // Text with its top-left corner at `at`.
    virtual void DrawTextAt(const QPoint &at, const QByteArray &text) = 0;
    // A text that is not stored in a report (a file name) at `at`; a surface
    // that only records 8-bit texts gets it in the report's character set.
    virtual void DrawUnicodeTextAt(const QPoint &at, const QString &text) { DrawTextAt(at, To8Bit(text)); }
    // A straight line with the default pen.
    virtual void DrawLine(const QPoint &from, const QPoint &to) = 0;

    // Printer only: ends the current page (false when the job was abandoned)
    // and begins the next one.
    virtual bool EndPage() { return true; }
    virtual void BeginPage() {}
    // Printer only: tells the print status window which page begins.
    virtual void ShowPageStatus(int /*page*/) {}
};
