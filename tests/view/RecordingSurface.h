/*
 * Stands in for a real ReportSurface: drawing calls append to lists, stamped with the current
 * Page, and nothing is painted. Page starts at 0 and moves on only in EndPage, so it alone decides
 * which page an entry belongs to. RowCells and Find then search Texts, which keeps the order of
 * drawing.
 */
#pragma once

#include "view/ReportSurface.h"

#include <QList>
#include <algorithm>

// A drawing surface with fixed metrics that records what is drawn, page by
// page, so a test can check cells, spans and page breaks in numbers.
class RecordingSurface : public ReportSurface
{
public:
    static constexpr int Dpi = 96;
    static constexpr int W = 8;
    static constexpr int T = 10;
    // Row height in whole units: 10 * 1.3 = 13. RowCells uses it to tell cells of one row from
    // taller ones.
    static constexpr int L = 13; // 1.3 T

    struct Text
    {
        QRect Rect;
        QByteArray Value;
        Align Alignment;
        bool Bold;
        int Page;
    };
    struct TextAt
    {
        QPoint At;
        QByteArray Value;
        int Page;
    };
    struct Line
    {
        QPoint From, To;
        int Page;
    };

    explicit RecordingSurface(QSize page) : Size(page) {}

    QList<Text> Texts;
    QList<TextAt> TextsAt;
    QList<Line> Lines;
    QList<ReportFont> Fonts;
    QList<int> PageStatuses;
    int Page = 0;
    int Restores = 0;
    int FailEndPage = -1; // the page (from 0) whose end fails

    int ResolutionY() const override { return Dpi; }
    QSize PageSize() const override { return Size; }
    // Selections pile up, and RestoreFont takes none off, so Fonts.last() stays the latest
    // selection even after a restore.
    void SelectFont(const ReportFont &font) override { Fonts.append(font); }
    void RestoreFont() override { ++Restores; }
    int TextHeight() const override { return T; }
    int AverageCharWidth() const override { return W; }
    void DrawText(const QRect &rect, const QByteArray &text, Align align) override
    {
        // Bold is judged from the latest selected font; text drawn before any selection counts as
        // not bold.
        Texts.append({rect, text, align, !Fonts.isEmpty() && Fonts.last().Weight == 700, Page});
    }
    void DrawTextAt(const QPoint &at, const QByteArray &text) override { TextsAt.append({at, text, Page}); }
    void DrawLine(const QPoint &from, const QPoint &to) override { Lines.append({from, to, Page}); }
    // Page moves on even when the end fails: with FailEndPage 0 the first call returns false and
    // leaves Page at 1, so anything drawn afterwards is found on page 1.
    bool EndPage() override { return Page++ != FailEndPage; }
    void BeginPage() override {}
    void ShowPageStatus(int page) override { PageStatuses.append(page); }

    // The cells of the row whose first cell (10W wide) shows `first`, left to right.
    QList<QByteArray> RowCells(const QByteArray &first, int page = 0) const
    {
        // A value cell with the same text is told from the row's first cell by its width.
        const auto start = std::find_if(Texts.begin(), Texts.end(), [&](const Text &t) {
            return t.Page == page && t.Value == first && t.Rect.width() == 10 * W;
        });
        if (start == Texts.end())
            return {};
        QList<Text> row;
        for (const Text &t : Texts) {
            // A connector cell over several rows is higher than L and stays out; one spanning a
            // single row is L high and gets in.
            if (t.Page == page && t.Rect.top() == start->Rect.top() && t.Rect.height() == L)
                row.append(t);
        }
        std::sort(row.begin(), row.end(), [](const Text &a, const Text &b) { return a.Rect.left() < b.Rect.left(); });
        QList<QByteArray> values;
        for (const Text &t : row)
            values.append(t.Value);
        return values;
    }

    // The cells drawn with `value` on `page`.
    QList<Text> Find(const QByteArray &value, int page = -1) const
    {
        QList<Text> found;
        for (const Text &t : Texts) {
            // A negative page matches the entries of all pages.
            if (t.Value == value && (page < 0 || t.Page == page))
                found.append(t);
        }
        return found;
    }

private:
    QSize Size;
};
