#include "view/CQelwinView.h"

#include "doc/CQelwinDoc.h"
#include "doc/HeaderBlock.h"
#include "doc/ReportSummary.h"
#include "doc/Text8.h"
#include "res/CommandIds.h"
#include "view/HeaderEditorDialog.h"
#include "view/PainterSurface.h"
#include "view/PrintHost.h"
#include "view/PrintJob.h"
#include "view/PrintPreview.h"
#include "view/ReportHistory.h"
#include "view/ReportReading.h"
#include "view/ReportViewAccessible.h"
#include "view/TableSettingsDialog.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <limits>
#include <utility>

CQelwinView::CQelwinView(CQelwinDoc &doc, QWidget *parent)
    : QAbstractScrollArea(parent), Doc(doc)
{
    ReportViewAccessible::Install();
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    Line = ScreenLineHeight();
    // A built or opened report, and every edit, sizes the scroll extent to
    // the content, so rows added by an edit can be scrolled to at once.
    connect(&Doc, &CQelwinDoc::contentChanged, this, [this] {
        Rows.Invalidate();
        Read.reset();
        if (Current >= Doc.ReportLines.size())
            Current = -1;
        if (QAccessible::isActive()) {
            if (auto *report = dynamic_cast<ReportViewAccessible *>(QAccessible::queryAccessibleInterface(this)))
                report->Reset();
            QAccessibleEvent changed(this, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&changed);
        }
        SizeToContent();
        viewport()->update();
        if (Shown)
            AnnounceVerdict(false);
    });
}

CQelwinView::~CQelwinView() = default;

const ReportReading &CQelwinView::Reading()
{
    if (!Read)
        Read = std::make_unique<ReportReading>(Doc, Rows);
    return *Read;
}

void CQelwinView::SetCurrentLine(qsizetype line)
{
    if (line < 3 || line >= Doc.ReportLines.size())
        return;
    Current = line;
    OnResult = false;
    // The whole row in sight, as a list keeps its current item.
    const int top = ScreenRowTop(Doc, Rows, line, Line);
    QScrollBar *bar = verticalScrollBar();
    if (top < bar->value())
        bar->setValue(top);
    else if (top + Line > bar->value() + viewport()->height())
        bar->setValue(top + Line - viewport()->height());
    viewport()->update();
    ReportFocus();
}

ScreenReportParts CQelwinView::Parts()
{
    const int W = PainterSurface::ScreenCharWidth(ScreenBoldFont(), viewport());
    return ScreenParts(Doc, Rows, W, Line, viewport()->width());
}

QRect CQelwinView::OnScreen(const QRect &area) const
{
    if (area.isNull())
        return {};
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    return QRect(viewport()->mapToGlobal(area.topLeft() - scrolled), area.size());
}

QRect CQelwinView::RowArea(qsizetype line)
{
    return QRect(0, ScreenRowTop(Doc, Rows, line, Line), Extent.width(), Line);
}

void CQelwinView::GoToResult()
{
    const QRect result = Parts().Result;
    if (result.isNull())
        return;
    OnResult = true;
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    QScrollBar *bar = verticalScrollBar();
    if (result.top() < bar->value() || result.bottom() >= bar->value() + viewport()->height())
        bar->setValue(result.bottom() + 1 - viewport()->height());
    viewport()->update();
    ReportFocus();
}

void CQelwinView::AnnounceVerdict(bool opening)
{
    // A window shown before its report is built speaks when the rows come.
    if (Doc.ReportLines.isEmpty()) {
        OpeningPending = OpeningPending || opening;
        return;
    }
    opening = opening || std::exchange(OpeningPending, false);
    // Taken as the drawing takes them: the summary's figures are kept by the
    // index, which sizing the window to the content has just brought up to
    // date, so this adds no pass over the rows.
    RefreshDisplaySettings(Doc);
    Rows.Update(Doc.ReportLines, Doc.FibersPerConnector);
    QString result;
    if (Doc.Summary != 0)
        result = From8Bit(Rows.Summary(Doc.ReportLines, Doc.LossBudget.left(BudgetTextLimit), Doc.LossBudgetFlag != 0)
                              .ResultLine());
    if (!opening && result == AnnouncedResult)
        return;
    AnnouncedResult = result;
    const QString title = From8Bit(Doc.Title).trimmed();
    QStringList said{title.isEmpty() ? QStringLiteral("Report") : title};
    if (!result.isEmpty())
        said << result;
    Speaker.Announce(said.join(QStringLiteral(". ")));
}

int CQelwinView::CurrentColumn()
{
    const ReportReading &reading = Reading();
    const int columns = int(reading.Columns().size());
    return Column >= 0 && Column < columns ? Column : reading.FibreColumn();
}

void CQelwinView::ReportFocus()
{
    if (!QAccessible::isActive() || !hasFocus())
        return;
    auto *report = dynamic_cast<ReportViewAccessible *>(QAccessible::queryAccessibleInterface(this));
    if (!report)
        return;
    if (OnResult) {
        if (QAccessibleInterface *result = report->ResultLine()) {
            QAccessibleEvent focus(result, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
        return;
    }
    const int row = Reading().RowOf(Current);
    if (row < 0)
        return;
    QAccessibleInterface *cell = report->Cell(row, CurrentColumn());
    QAccessibleEvent focus(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
    QAccessibleEvent selection(cell, QAccessible::Selection);
    QAccessible::updateAccessibility(&selection);
}

void CQelwinView::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The current row's frame shows only with the focus.
    viewport()->update();
    ReportFocus();
}

void CQelwinView::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void CQelwinView::keyPressEvent(QKeyEvent *event)
{
    // Up and Down move the current row over the table's rows; the other keys
    // scroll as they always have.
    const int step = event->key() == Qt::Key_Down ? 1 : event->key() == Qt::Key_Up ? -1 : 0;
    if (event->key() == Qt::Key_End && event->modifiers() == Qt::ControlModifier) {
        GoToResult();
        return;
    }
    if ((event->key() == Qt::Key_Home || event->key() == Qt::Key_End) && event->modifiers() == Qt::NoModifier) {
        // The start and the end of the report, as a document window goes.
        verticalScrollBar()->triggerAction(event->key() == Qt::Key_Home ? QAbstractSlider::SliderToMinimum
                                                                        : QAbstractSlider::SliderToMaximum);
        return;
    }
    const int across = event->key() == Qt::Key_Right ? 1 : event->key() == Qt::Key_Left ? -1 : 0;
    if (across != 0 && event->modifiers() == Qt::NoModifier && Current >= 3 && !OnResult) {
        // Within a row Left and Right go from cell to cell, as in a table.
        Column = std::clamp(CurrentColumn() + across, 0, int(Reading().Columns().size()) - 1);
        // The current cell in sight, as the current row is.
        const std::vector<int> edges = Parts().ColumnEdges;
        if (Column + 1 < int(edges.size())) {
            QScrollBar *bar = horizontalScrollBar();
            const int left = edges[size_t(Column)];
            const int right = edges[size_t(Column) + 1];
            if (left < bar->value())
                bar->setValue(left);
            else if (right > bar->value() + viewport()->width())
                bar->setValue(right - viewport()->width());
        }
        viewport()->update();
        ReportFocus();
        return;
    }
    if (step == 0 || event->modifiers() != Qt::NoModifier) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const qsizetype last = Doc.ReportLines.size() - 1;
    if (last < 3)
        return;
    // Keys can reach the view through its frame before it holds the focus
    // itself; the current row is where the focus is from now on.
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    // From the result Up goes back to the table's last row.
    if (OnResult && step > 0)
        return;
    const qsizetype line = OnResult ? last
        : Current < 3                ? (step > 0 ? 3 : last)
                                     : std::clamp<qsizetype>(Current + step, 3, last);
    SetCurrentLine(line);
}

bool CQelwinView::OnCommand(int id)
{
    switch (id) {
    case ID_EDIT_HEADER:
        EditHeader();
        return true;
    case ID_REPORT_TABLE:
        EditTable();
        return true;
    case ID_FILE_PRINT:
        PrintReport();
        return true;
    case ID_FILE_PRINT_PREVIEW:
        PreviewReport();
        return true;
    case ID_GO_TO_RESULT:
        GoToResult();
        return true;
    default:
        return false;
    }
}

bool CQelwinView::OnUpdateCommand(int id, CommandState &state)
{
    if (id == ID_FILE_PRINT || id == ID_FILE_PRINT_PREVIEW) {
        state.Enabled = Host != nullptr && !JobRunning;
        return true;
    }
    if (id == ID_GO_TO_RESULT) {
        // Asked at every command: the settings say it, without reading the rows.
        RefreshDisplaySettings(Doc);
        state.Enabled = Doc.Summary != 0;
        return true;
    }
    if (id != ID_EDIT_HEADER && id != ID_REPORT_TABLE)
        return false;
    state.Enabled = true;
    return true;
}

void CQelwinView::PrintReport()
{
    // One job at a time: the job lets events run at its page ends.
    if (!Host || JobRunning)
        return;
    JobRunning = true;
    PrintJob(*this, *Host).Run();
    JobRunning = false;
}

void CQelwinView::PreviewReport()
{
    if (!Host || JobRunning)
        return;
    JobRunning = true;
    PrintPreview preview(*this, *Host);
    const bool print = preview.Run();
    if (print) {
        PrintJob job(*this, *Host);
        job.UsePageLayout(preview.Layout());
        job.Run();
    }
    JobRunning = false;
}

QString CQelwinView::GetDocumentTitle() const
{
    if (!DocumentTitle.isEmpty())
        return DocumentTitle;
    return Doc.PathName().isEmpty() ? UnsavedReportName(Doc.HeaderItems) : FileNameOf(Doc.PathName());
}

ReportPassResult CQelwinView::DrawReport(ReportSurface &surface, const QRect &area)
{
    ReportPass pass(Printing, GetDocumentTitle());
    pass.Area = area;
    pass.Rows = &Rows;
    const ReportPassResult result = ::DrawReport(Doc, surface, pass);
    Line = result.LineHeight;
    return result;
}

QFont CQelwinView::ScreenBoldFont() const
{
    const ReportFont bold{QStringLiteral("Verdana"), ReportFontHeight(viewport()->logicalDpiY()), 700};
    return PainterSurface::MakeFont(bold, viewport());
}

int CQelwinView::ScreenLineHeight() const
{
    return std::max(1, RowHeight(QFontMetrics(ScreenBoldFont(), viewport()).height()));
}

void CQelwinView::SetScrollExtent(int height)
{
    // Wide enough for every column: a window narrower than the report
    // scrolls to its last column, and DrawReport starts it at the margin.
    const int W = PainterSurface::ScreenCharWidth(ScreenBoldFont(), viewport());
    Extent = {std::max(ExtentWidth, ScreenReportWidth(Doc, W, Rows)), height};
    const QSize client = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, Extent.width() - client.width()));
    horizontalScrollBar()->setPageStep(client.width());
    horizontalScrollBar()->setSingleStep(std::max(1, client.width() / 10));
    verticalScrollBar()->setRange(0, std::max(0, Extent.height() - client.height()));
    verticalScrollBar()->setPageStep(client.height());
    verticalScrollBar()->setSingleStep(Line);
}

void CQelwinView::UpdateScrollExtent()
{
    Line = ScreenLineHeight();
    const int p = CountVisibleHeaderLines(Doc.HeaderItems);
    const int block = SummaryBlockRows(Doc.HeaderItems);
    SetScrollExtent(int(std::min<qint64>(qint64(Doc.ReportLines.size() + p + block + 7) * Line, std::numeric_limits<int>::max() / 2)));
}

void CQelwinView::SizeToContent()
{
    const int p = CountVisibleHeaderLines(Doc.HeaderItems);
    const int block = SummaryBlockRows(Doc.HeaderItems);
    SetScrollExtent(int(std::min<qint64>(qint64(Doc.ReportLines.size() + p + block + 10) * Line, std::numeric_limits<int>::max() / 2)));
}

void CQelwinView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    painter.translate(-scrolled);
    PainterSurface surface(painter, viewport()->size());
    // A repaint during a print job draws the screen version, and only the
    // rows in the area to repaint: its cost does not grow with the report.
    const bool wasPrinting = Printing;
    Printing = false;
    DrawReport(surface, event->rect().translated(scrolled));
    Printing = wasPrinting;
    const bool onRow = Current >= 3 && Current < Doc.ReportLines.size();
    if (hasFocus() && (OnResult || onRow)) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = OnResult ? Parts().Result.adjusted(-2, -1, 2, 1)
                               : QRect(0, ScreenRowTop(Doc, Rows, Current, Line), Extent.width(), Line).adjusted(1, 0, -1, 0);
        option.backgroundColor = viewport()->palette().color(QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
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
    // A report opened for unattended printing prints as soon as its window
    // first shows.
    // A new window takes the keys at once: the arrows move its current row.
    if (!Shown)
        setFocus();
    if (!Shown && Host && Host->PrintsUnattended())
        QMetaObject::invokeMethod(this, [this] { OnCommand(ID_FILE_PRINT); }, Qt::QueuedConnection);
    if (!Shown)
        AnnounceVerdict(true);
    Shown = true;
}

bool CQelwinView::EditHeader()
{
    HeaderEditorDialog dialog(Doc.Title, Doc.HeaderItems.toList(), this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QList<HeaderItem> items = dialog.Items();
    for (HeaderItem &item : items) {
        if (item.Name == HiddenItem::Title)
            item.Value = dialog.TitleText();
    }
    ReportHistory::Of(Doc).Apply(ReportHistory::TitleAndHeader, items);
    return true;
}

bool CQelwinView::EditTable()
{
    QByteArray precision;
    QByteArray budgetFlag;
    QByteArray budget;
    QByteArray summary = "0"; // reports from before the summary have none
    for (const HeaderItemList::Item item : Doc.HeaderItems) {
        if (item.Name == HiddenItem::Precision)
            precision = item.Value.toByteArray();
        else if (item.Name == HiddenItem::Summary)
            summary = item.Value.toByteArray();
        else if (item.Name == HiddenItem::LossBudget)
            budget = item.Value.toByteArray();
        else if (item.Name == HiddenItem::LossBudgetFlag)
            budgetFlag = item.Value.toByteArray();
    }
    TableSettingsDialog dialog(precision, budgetFlag, budget, this);
    dialog.SetSummaryText(summary);
    LossBudgetContext context;
    for (const QByteArray &name : CheckedWavelengths(Doc.ReportLines))
        context.Wavelengths << From8Bit(name);
    for (const HeaderItemList::Item item : Doc.HeaderItems) {
        if (item.Name == "Fiber type")
            context.FibreType = From8Bit(item.Value).trimmed();
    }
    dialog.SetCalculatorContext(context);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Settings are only changed, never created: a report without the item
    // keeps going without it. The summary is the exception: turning it on
    // in a report from before it adds its item, and a report left off stays
    // byte for byte as it was.
    // OK without a change is still a step: it marks the report modified, as
    // it always has, and undoing it brings the unmodified report back.
    HeaderItemList items = Doc.HeaderItems;
    bool summarySet = false;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QByteArrayView name = items[i].Name;
        if (name == HiddenItem::Summary) {
            items.SetValue(i, dialog.SummaryText());
            summarySet = true;
        }
        else if (name == HiddenItem::Precision)
            items.SetValue(i, dialog.PrecisionText());
        else if (name == HiddenItem::LossBudget)
            items.SetValue(i, dialog.BudgetText());
        else if (name == HiddenItem::LossBudgetFlag)
            items.SetValue(i, dialog.BudgetFlagText());
    }
    if (!summarySet && dialog.SummaryText() == "1")
        items.append({HiddenItem::Summary, "1"});
    ReportHistory::Of(Doc).Apply(ReportHistory::ReportTable, std::move(items));
    return true;
}
