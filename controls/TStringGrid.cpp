#include "controls/TStringGrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QWindow>

#include "controls/TextLength.h"
#include "series/GridText.h"

namespace {

// The grid lines lie between the cells: a column is its cell width plus one line.
constexpr int GridLineWidth = 1;

// Draws a cell's text 2 pixels from its left edge, clipped at the cell and never elided, so
// that "100" or "判断" fit into a 40-pixel column.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(int fixedCols, QObject* parent) : QStyledItemDelegate(parent), fixedCols_(fixedCols) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            allowAnyLength(line);
        return editor;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        // The fixed cells take no cursor (they are disabled items) but are not greyed out.
        if (index.column() < fixedCols_) {
            cell.state |= QStyle::State_Enabled;
            cell.palette.setCurrentColorGroup(cell.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive);
        }
        const QString text = cell.text;
        cell.text.clear();
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);

        painter->save();
        painter->setClipRect(cell.rect);
        painter->setFont(cell.font);
        const bool selected = cell.state & QStyle::State_Selected;
        painter->setPen(cell.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(cell.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        painter->restore();
    }

private:
    int fixedCols_;
};

} // namespace

void TStringGrid::setCellSize(int colWidth, int rowHeight)
{
    horizontalHeader()->setDefaultSectionSize(colWidth + GridLineWidth);
    verticalHeader()->setDefaultSectionSize(rowHeight + GridLineWidth);
}

TStringGrid::TStringGrid(int colCount, int rowCount, int fixedCols, int colWidth, int rowHeight, QWidget* parent)
    : QTableWidget(parent), fixedCols_(fixedCols)
{
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->hide();
        header->setMinimumSectionSize(0);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    setCellSize(colWidth, rowHeight);
    // The cells come after the headers are hidden: visible headers would measure every
    // section's title in their own font first.
    setColumnCount(colCount);
    setRowCount(rowCount);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setItemDelegate(new CellDelegate(fixedCols, this));
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);

    const QColor buttonFace = palette().color(QPalette::Button);
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < colCount; ++column) {
            auto* cell = new QTableWidgetItem();
            if (column < fixedCols) {
                // Not enabled: neither the keys nor the mouse put the current cell here.
                cell->setFlags(Qt::NoItemFlags);
                cell->setBackground(buttonFace);
            }
            setItem(row, column, cell);
        }
    }
    if (fixedCols < colCount && rowCount > 0)
        setCurrentCell(0, fixedCols);

    // Ctrl+C, shown beside the item, works while the grid itself has the focus; a cell
    // editor that has it keeps the key for its own copy.
    auto* copy = new QAction(QStringLiteral("コピー"), this);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    copy->setShortcutVisibleInContextMenu(true);
    connect(copy, &QAction::triggered, this, &TStringGrid::copyToClipboard);
    addAction(copy);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

std::string TStringGrid::Cells(int column, int row) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text().toStdString() : std::string();
}

void TStringGrid::setCells(int column, int row, const std::string& text)
{
    // An editor left open would keep its text and write it back over this one later.
    endEdit();
    item(row, column)->setText(QString::fromStdString(text));
}

void TStringGrid::endEdit()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    QWidget* editor = indexWidget(currentIndex());
    if (!editor)
        return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TStringGrid::setRowReadOnly(int row, bool readOnly)
{
    if (readOnly && state() == QAbstractItemView::EditingState && currentRow() == row)
        endEdit();
    for (int column = fixedCols_; column < columnCount(); ++column) {
        QTableWidgetItem* cell = item(row, column);
        cell->setFlags(readOnly ? cell->flags() & ~Qt::ItemIsEditable : cell->flags() | Qt::ItemIsEditable);
    }
}

std::string TStringGrid::text() const
{
    std::vector<std::vector<std::string>> rows(rowCount());
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < columnCount(); ++column)
            rows[row].push_back(Cells(column, row));
    return tabSeparatedText(rows);
}

void TStringGrid::copyToClipboard() const
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(text()));
}

void TStringGrid::keyPressEvent(QKeyEvent* event)
{
    // Should the key ever reach the view, it copies the whole grid too, not (as the item
    // view would) the current cell only.
    if (event->matches(QKeySequence::Copy)) {
        copyToClipboard();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void TStringGrid::showEvent(QShowEvent* event)
{
    QTableWidget::showEvent(event);
    // The window's presses are seen before Qt gives a clicked control the focus, which no
    // filter on the grid itself could stop. Installing again replaces the earlier one.
    if (QWindow* handle = window()->windowHandle())
        handle->installEventFilter(this);
}

bool TStringGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return QTableWidget::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::RightButton || QApplication::activePopupWidget())
        return false;
    const QPoint global = mouse->globalPosition().toPoint();
    const QPoint inViewport = viewport()->mapFromGlobal(global);
    if (!isVisible() || !viewport()->rect().contains(inViewport) || window()->childAt(window()->mapFromGlobal(global)) != viewport())
        return false;
    // The press goes no further (no focus, no current cell); the menu opens as Qt would
    // open it on that press.
    if (event->type() == QEvent::MouseButtonPress) {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, inViewport, global, mouse->modifiers());
        QCoreApplication::sendEvent(viewport(), &menu);
    }
    return true;
}
