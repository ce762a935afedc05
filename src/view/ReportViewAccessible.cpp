/*
 * Presents the report window to assistive technology as a tree: text lines, the table between
 * them, and the table's cells. Texts and areas are computed from the view on request, whereas the
 * part objects are made once, registered with Qt and found again through Parts. Their identity
 * matters, because indexOfChild() compares pointers. Reset() has to run when the content changes,
 * and runs at destruction because the parts point back to this object.
 */
#include "view/ReportViewAccessible.h"

#include "view/CQelwinView.h"
#include "view/ReportCellAccessible.h"
#include "view/ReportReading.h"
#include "view/ReportTableAccessible.h"
#include "view/ReportTextAccessible.h"

namespace {

// Keys of the parts: the kind in the top bits, then row and column.
enum PartKind : quint64 { TablePart = 1, CellPart = 2, LinePart = 3 };

// The row is raised by one so that a heading's row -1 becomes 0. The column has the low 8 bits, so
// it must stay below 256 or it would run into the row. Row 0, column 3 gives 0x103 below the kind.
quint64 Key(PartKind kind, qint64 row = 0, int column = 0)
{
    return (quint64(kind) << 60) | (quint64(row + 1) << 8) | quint64(column);
}

QAccessibleInterface *Factory(const QString &key, QObject *object)
{
    if (key == QLatin1String("CQelwinView")) {
        if (auto *view = qobject_cast<CQelwinView *>(object))
            return new ReportViewAccessible(view);
    }
    return nullptr;
}

} // namespace

ReportViewAccessible::ReportViewAccessible(CQelwinView *view)
    : QAccessibleWidget(view, QAccessible::Document)
{
}

ReportViewAccessible::~ReportViewAccessible()
{
    Reset();
}

void ReportViewAccessible::Install()
{
    // The initialiser of a local static runs once, so further calls do not install the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

CQelwinView *ReportViewAccessible::View() const
{
    return static_cast<CQelwinView *>(widget());
}

QAccessible::Role ReportViewAccessible::role() const
{
    return QAccessible::Document;
}

QString ReportViewAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name) {
        const QString title = View()->Reading().Title();
        return title.isEmpty() ? QStringLiteral("Report") : QStringLiteral("Report: %1").arg(title);
    }
    return QAccessibleWidget::text(t);
}

// An empty title or result takes no place in the list, so indices shift with the content.
// TextRect(), LinesBeforeTable() and ResultLine() rely on this order and these omissions and must
// change along with it.
QStringList ReportViewAccessible::Texts() const
{
    const ReportReading &reading = View()->Reading();
    QStringList texts;
    if (!reading.Title().isEmpty())
        texts << reading.Title();
    texts << reading.Header() << reading.Summary();
    if (!reading.Result().isEmpty())
        texts << reading.Result();
    return texts;
}

QString ReportViewAccessible::TextAt(int index) const
{
    return Texts().value(index);
}

QRect ReportViewAccessible::TextRect(int index) const
{
    const ReportReading &reading = View()->Reading();
    const ScreenReportParts parts = View()->Parts();
    // In the order of Texts(): the title, the header lines, the summary's
    // caption and a line per wavelength, the result.
    QList<QRect> areas;
    if (!reading.Title().isEmpty())
        areas << parts.Title;
    for (qsizetype i = 0; i < reading.Header().size(); ++i)
        areas << parts.Header.value(i);
    for (qsizetype i = 0; i < reading.Summary().size(); ++i)
        areas << (i == 0 ? parts.SummaryCaption : parts.SummaryRows.value(i - 1));
    if (!reading.Result().isEmpty())
        areas << parts.Result;
    return View()->OnScreen(areas.value(index));
}

QAccessibleInterface *ReportViewAccessible::ResultLine() const
{
    if (View()->Reading().Result().isEmpty())
        return nullptr;
    return Line(int(Texts().size()) - 1);
}

int ReportViewAccessible::LinesBeforeTable() const
{
    const ReportReading &reading = View()->Reading();
    return int(reading.Header().size()) + (reading.Title().isEmpty() ? 0 : 1);
}

int ReportViewAccessible::childCount() const
{
    return int(Texts().size()) + 1;
}

QAccessibleInterface *ReportViewAccessible::child(int index) const
{
    const int before = LinesBeforeTable();
    if (index < 0 || index >= childCount())
        return nullptr;
    // With a title and 3 header lines the table is child 4, and child 5 is text 4, the first line
    // after the table.
    if (index < before)
        return Line(index);
    if (index == before)
        return Table();
    return Line(index - 1);
}

// Table cells are not among these children and give -1. The search goes through child(), so it
// also makes parts that did not exist yet.
int ReportViewAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    for (int i = 0; i < childCount(); ++i) {
        if (this->child(i) == child)
            return i;
    }
    return -1;
}

QAccessibleInterface *ReportViewAccessible::focusChild() const
{
    // The result line's own focus goes before the current line, which may still belong to a table
    // row.
    if (View()->ResultFocused())
        return View()->hasFocus() ? ResultLine() : nullptr;
    const int row = View()->Reading().RowOf(View()->CurrentLine());
    if (!View()->hasFocus() || row < 0)
        return nullptr;
    return Cell(row, View()->CurrentColumn());
}

QAccessibleInterface *ReportViewAccessible::Table() const
{
    return Kept(Key(TablePart), [this] { return new ReportTableAccessible(const_cast<ReportViewAccessible *>(this)); });
}

QAccessibleInterface *ReportViewAccessible::Cell(int row, int column) const
{
    return Kept(Key(CellPart, row, column), [this, row, column] {
        return new ReportCellAccessible(const_cast<ReportViewAccessible *>(this), row, column);
    });
}

QAccessibleInterface *ReportViewAccessible::Line(int index) const
{
    return Kept(Key(LinePart, index), [this, index] {
        return new ReportTextAccessible(const_cast<ReportViewAccessible *>(this), index);
    });
}

QAccessibleInterface *ReportViewAccessible::Kept(quint64 key, const std::function<QAccessibleInterface *()> &make) const
{
    if (const auto found = Parts.constFind(key); found != Parts.constEnd()) {
        // Qt may no longer know the stored id; the part is then made anew and its id replaces the
        // old one.
        if (QAccessibleInterface *part = QAccessible::accessibleInterface(*found))
            return part;
    }
    QAccessibleInterface *part = make();
    Parts.insert(key, QAccessible::registerAccessibleInterface(part));
    return part;
}

void ReportViewAccessible::Reset()
{
    // Deleting by id also destroys the object, so pointers to parts obtained earlier must not be
    // used afterwards.
    for (const QAccessible::Id id : std::as_const(Parts))
        QAccessible::deleteAccessibleInterface(id);
    Parts.clear();
}
