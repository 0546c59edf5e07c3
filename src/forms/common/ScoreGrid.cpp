/*
 * Builds the score grid on QTableWidget; each user row maps to the table row one lower, and row 0
 * is the header. A delegate tracks the one open cell editor, so the grid can close it with its
 * text committed. The delegate also sets the digits-only validator and passes the editor's keys to
 * the grid. That way the window's key handler sees them after the editor has closed.
 */
#include "forms/common/ScoreGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

namespace tandemx {

class ScoreGridDelegate : public QStyledItemDelegate {
public:
    explicit ScoreGridDelegate(ScoreGrid* grid) : QStyledItemDelegate(grid), grid_(grid) { }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        auto* line = qobject_cast<QLineEdit*>(w);
        // digitsOnly is asked with the user's row (table row plus one). Only line-edit editors get
        // the validator, which allows digits and spaces, so an empty text passes too.
        if (line && grid_->digitsOnly && grid_->digitsOnly(index.row() + 1, index.column()))
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), line));
        // The newest editor is the open one; the QPointer becomes null if the editor is deleted
        // elsewhere.
        editor_ = w;
        return w;
    }
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        // Forgets the tracked editor only when that editor is the one being destroyed.
        if (editor_ == editor)
            editor_ = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }
    bool editing() const { return !editor_.isNull(); }
    void finish()
    {
        // editor_ is cleared before the signals, so editing() is already false while they run; the
        // local QPointer still holds the widget to commit.
        QPointer<QWidget> e = editor_;
        if (!e)
            return;
        editor_ = nullptr;
        // commitData comes first, so the cell holds the typed text before closeEditor removes the
        // editor.
        emit commitData(e);
        emit closeEditor(e, NoHint);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // A key taken by editorKey is kept from the editor and from the base filter's own Tab,
        // Enter and Escape handling.
        if (event->type() == QEvent::KeyPress && object == editor_ && grid_->editorKey(static_cast<QKeyEvent*>(event)))
            return true;
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    ScoreGrid* grid_;
    mutable QPointer<QWidget> editor_;
};

ScoreGrid::ScoreGrid(QWidget* parent) : QTableWidget(parent)
{
    delegate_ = new ScoreGridDelegate(this);
    setItemDelegate(delegate_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // AnyKeyPressed starts an edit on typing, but keyPressEvent lets the key handler see the key
    // before the table does.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                    | QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(true);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setMinimumSectionSize(8);
}

void ScoreGrid::setShape(int dataRows, const QStringList& titles)
{
    finishEditing();
    setColumnCount(int(titles.size()));
    // A negative count gives no data rows, only the title row.
    setRowCount(std::max(dataRows, 0));
    setHorizontalHeaderLabels(titles);
}

QString ScoreGrid::cell(int row, int column) const
{
    // A column without a header item reads as an empty string.
    if (row == 0) {
        const QTableWidgetItem* title = horizontalHeaderItem(column);
        return title ? title->text() : QString();
    }
    const QTableWidgetItem* it = item(row - 1, column);
    return it ? it->text() : QString();
}

void ScoreGrid::setCell(int row, int column, const QString& text, bool editable)
{
    QTableWidgetItem* it = item(row - 1, column);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row - 1, column, it);
    }
    it->setText(text);
    // Flags are reset on each call, so a cell set again as not editable loses an earlier editable
    // flag.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable)
        flags |= Qt::ItemIsEditable;
    it->setFlags(flags);
}

void ScoreGrid::selectCell(int row, int column)
{
    finishEditing();
    // A cell out of range only closes the editor; the current cell stays as it was.
    if (row < 1 || row > rowCount() || column < 0 || column >= columnCount())
        return;
    setCurrentCell(row - 1, column);
}

bool ScoreGrid::editing() const { return delegate_->editing(); }

void ScoreGrid::finishEditing() { delegate_->finish(); }

bool ScoreGrid::editorKey(QKeyEvent* event)
{
    if (!keyHandler || !leavesEditor || !leavesEditor(event->key()))
        return false;
    // The handler then reads the committed cell text; a key it declines goes to the table as if no
    // editor were open.
    finishEditing();
    if (!keyHandler(event))
        QTableWidget::keyPressEvent(event);
    return true;
}

void ScoreGrid::keyPressEvent(QKeyEvent* event)
{
    if (keyHandler && keyHandler(event))
        return;
    QTableWidget::keyPressEvent(event);
}

void ScoreGrid::mousePressEvent(QMouseEvent* event)
{
    QTableWidget::mousePressEvent(event);
    // The base press runs first, so the cell is already current when cellPressed is told; a press
    // outside every cell is not reported.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && cellPressed)
        cellPressed(index.row() + 1, index.column());
}

} // namespace tandemx
