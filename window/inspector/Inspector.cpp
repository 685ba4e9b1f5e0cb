#include "window/inspector/Inspector.h"

#include "window/common/Contrast.h"
#include "window/common/DesignScale.h"
#include "window/common/ReadableItems.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

constexpr int DividerGrip = 3; // pixels either side of the divider that grab it
// A caption stands this far in from its cell's left and right edges.
constexpr int CaptionLeft = 4;
constexpr int CaptionRight = 2;
constexpr int MinimumColumn = 16;
constexpr int PickVisibleLines = 10;

// The keys an in-place editor acts on itself: they edit the row's text or
// open its drop-down. The window's commands bound to the same keys must not
// fire while a row is edited: Ctrl+Z there undoes the typing, Ctrl+C copies
// the row's text, Delete deletes a character, not a file.
constexpr QKeySequence::StandardKey RowEditingKeys[] = {
    QKeySequence::Undo,
    QKeySequence::Redo,
    QKeySequence::Cut,
    QKeySequence::Copy,
    QKeySequence::Paste,
    QKeySequence::SelectAll,
    QKeySequence::Delete,
    QKeySequence::Backspace,
    QKeySequence::DeleteStartOfWord,
    QKeySequence::DeleteEndOfWord,
    QKeySequence::DeleteEndOfLine,
    QKeySequence::DeleteCompleteLine,
};
constexpr QKeyCombination DropDownKeys[] = {
    Qt::ALT | Qt::Key_Up,
    Qt::ALT | Qt::Key_Down,
    QKeyCombination(Qt::Key_F4),
};

bool RowEditorKeeps(const QKeyEvent& event) {
    for (const QKeySequence::StandardKey key : RowEditingKeys)
        if (event.matches(key)) return true;
    const QKeyCombination pressed = event.keyCombination();
    for (const QKeyCombination key : DropDownKeys)
        if (pressed.key() == key.key() &&
            (pressed.keyboardModifiers() & ~Qt::KeypadModifier) == key.keyboardModifiers())
            return true;
    return false;
}

} // namespace

// Draws the captions through the grid's DrawCaption event and makes the
// in-place editors: a line edit for text rows, a drop-down for pick rows.
class TInspectorDelegate : public QStyledItemDelegate {
public:
    explicit TInspectorDelegate(TInspector* inspector)
        : QStyledItemDelegate(inspector), Inspector(inspector) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (index.column() != TInspectorModel::CaptionColumn) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const int row = index.row();
        const bool category = Inspector->IsCategory(row);
        QFont font = option.font;
        if (category) font.setBold(true);
        const bool selected = option.state & QStyle::State_Selected;
        QColor color = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        painter->save();
        // A heading line across the whole grid, or a caption beside its value.
        const QBrush background = category   ? option.palette.button()
                                  : selected ? option.palette.highlight()
                                             : option.palette.window();
        painter->fillRect(option.rect, background);
        if (category) {
            painter->setPen(option.palette.color(QPalette::Mid));
            painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        } else {
            painter->setPen(option.palette.color(QPalette::Midlight));
            painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        }
        bool done = false;
        emit Inspector->DrawCaption(Inspector, painter, option.rect, row, font, color, done);
        if (!done) {
            // Whatever colour the handler chose must read on this palette's
            // background (a purple heading on a dark grey one would not).
            color = ReadableOn(color, background.color());
            painter->setFont(font);
            painter->setPen(color);
            const QRect text = option.rect.adjusted(CaptionLeft, 0, -CaptionRight, 0);
            const QString caption = index.data(Qt::DisplayRole).toString();
            // Category captions keep their runs of blanks so that the notes
            // in angle brackets line up.
            painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                              QFontMetrics(font).elidedText(caption, Qt::ElideRight, text.width()));
        }
        painter->restore();
    }

    // The values: a warning's colour made readable on the palette's base.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        MakeItemColoursReadable(*option);
    }

    // Category, check and read-only rows do not get here through the view, since the model's flags
    // leave them without ItemIsEditable.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const TInspectorRow& row = Inspector->Rows()->Row(index.row());
        QWidget* editor = nullptr;
        if (row.Kind == TRowKind::Pick) {
            auto* combo = new QComboBox(parent);
            combo->setEditable(false);
            combo->addItems(row.PickList);
            combo->setMaxVisibleItems(PickVisibleLines);
            // A plain list popup, so that the number of visible lines holds
            // in every style.
            combo->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
            // This method is const but commitData is a non-const signal, hence the cast.
            auto* self = const_cast<TInspectorDelegate*>(this);
            // Writes a picked entry to the row at once instead of when the editor closes.
            // activated is raised by the user's choice and not by setCurrentIndex, so filling the
            // box in setEditorData commits nothing.
            QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), combo,
                             [self, combo] { emit self->commitData(combo); });
            editor = combo;
        } else {
            auto* line = new QLineEdit(parent);
            line->setFrame(false);
            editor = line;
        }
        // The editor has no label of its own; the caption tells a screen reader which property is
        // being edited.
        editor->setAccessibleName(row.Caption);
        (void)option;
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // The view installs this delegate's own filter on the editor after
        // creating it, and that filter swallows Enter and Escape; installing
        // the grid's filter now puts it first.
        Inspector->WatchEditor(editor);
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // A text that is not in the list gives -1, which leaves the box with no entry
            // selected.
            combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // A pick may be committed again when the editor closes; the model takes an equal text
            // without raising Edited a second time.
            model->setData(index, combo->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    TInspector* Inspector;
};

TInspector::TInspector(QWidget* parent) : QTreeView(parent), Model(new TInspectorModel(this)) {
    setModel(Model);
    setItemDelegate(new TInspectorDelegate(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTextElideMode(Qt::ElideRight);
    // CurrentChanged opens the editor as soon as a row's value cell becomes current, by mouse or
    // by arrow keys. This is why currentChanged moves the focus off the caption.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header()->hide();
    // The value column takes whatever width the caption column leaves, so moving the divider means
    // resizing one section.
    header()->setStretchLastSection(true);
    header()->setSectionResizeMode(TInspectorModel::CaptionColumn, QHeaderView::Interactive);
    header()->setMinimumSectionSize(MinimumColumn);
    // Needs the header's sections, so it comes after setModel.
    SetDivider(DesignDivider);
    // Without tracking, moves arrive just while a button is held, and the cursor would not change
    // over the divider.
    viewport()->setMouseTracking(true);
    // The filter sees mouse events before the view does, so a press on the divider can be kept
    // from selecting a row.
    viewport()->installEventFilter(this);
    connect(Model, &TInspectorModel::Edited, this, [this](int row) { emit Edited(this, row); });
}

int TInspector::AddRow(const TInspectorRow& row) {
    Model->AddRow(row);
    const int index = Model->RowCount() - 1;
    // Spanning is a property of an existing row in the view, so the row has to be in the model
    // first.
    if (row.IsCategory()) setFirstColumnSpanned(index, QModelIndex(), true);
    return index;
}

void TInspector::SetReadOnly(int row, bool readOnly) {
    // The editor goes first: once the row is read-only, setData refuses its text, and an editor
    // left open would take typing that cannot be stored.
    if (readOnly && IsEditing() && currentIndex().row() == row) CancelEditor();
    Model->SetReadOnly(row, readOnly);
}

int TInspector::FocusedRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TInspector::Repaint() {
    Model->Repaint();
    viewport()->update();
}

void TInspector::RepaintRows(int first, int last) {
    Model->RepaintRows(first, last);
    viewport()->update();
}

bool TInspector::IsEditing() const {
    return state() == QAbstractItemView::EditingState;
}

void TInspector::PostEditor() {
    if (!IsEditing()) return;
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) return;
    // Commit before close, as closing alone does not store the text. This runs through setData, so
    // a changed text raises Edited.
    commitData(editor);
    // NoHint keeps the view from opening the next row's editor.
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TInspector::CancelEditor() {
    if (!IsEditing()) return;
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) return;
    closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

int TInspector::Divider() const {
    return header()->sectionSize(TInspectorModel::CaptionColumn);
}

void TInspector::SetDivider(int width) {
    // Just the lower bound is kept here, so a width of 5 becomes 16; the drag code sets the upper
    // one.
    header()->resizeSection(TInspectorModel::CaptionColumn, std::max(MinimumColumn, width));
}

int TInspector::DividerNeeded(int least) const {
    int needed = least;
    for (int row = 0; row < RowCount(); ++row)
        if (!IsCategory(row))
            needed = std::max(needed, TextPixels(font(), Model->Row(row).Caption) + CaptionLeft +
                                          CaptionRight);
    return needed;
}

int TInspector::WidthNeeded(int divider, const QStringList& values) const {
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics plain(font());
    // The item delegate keeps this margin either side of a value.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    int grid = 0;
    for (int row = 0; row < RowCount(); ++row)
        if (IsCategory(row))
            grid = std::max(grid,
                            TextPixels(bold, Model->Row(row).Caption) + CaptionLeft + CaptionRight);
    for (const QString& value : values)
        grid = std::max(grid,
                        divider + TextPixels(font(), WithWidestDigits(value, plain)) + 2 * margin);
    // Both tags and the MPEG facts make more rows than a window is usually
    // tall: the scroll bar stands beside the values.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return grid + scrollBar + 2 * frameWidth();
}

void TInspector::keyPressEvent(QKeyEvent* event) {
    // A key that an editor passed on (Enter in a line edit) was counted by
    // the editor's filter already.
    if (hasFocus() && !event->text().isEmpty()) emit KeyPressed(this, event->text().at(0));
    // The view hands the key on to the editor it opens; the editor's filter
    // must not count it a second time.
    ForwardingKey = true;
    QTreeView::keyPressEvent(event);
    ForwardingKey = false;
}

void TInspector::WatchEditor(QWidget* editor) {
    // Runs each time the editor is filled. Installing the same filter again moves it to the front
    // and does not add a second one.
    editor->installEventFilter(this);
}

bool TInspector::NearDivider(int x) const {
    // With the divider at 94, x from 91 to 97 grabs it.
    return std::abs(x - Divider()) <= DividerGrip;
}

bool TInspector::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && NearDivider(mouse->position().toPoint().x())) {
                DraggingDivider = true;
                return true;
            }
            break;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const int x = mouse->position().toPoint().x();
            if (DraggingDivider) {
                SetDivider(std::min(x, viewport()->width() - MinimumColumn));
                return true;
            }
            if (NearDivider(x))
                viewport()->setCursor(Qt::SplitHCursor);
            else
                viewport()->unsetCursor();
            break;
        }
        case QEvent::MouseButtonRelease:
            if (DraggingDivider) {
                DraggingDivider = false;
                return true;
            }
            break;
        default:
            break;
        }
        return QTreeView::eventFilter(watched, event);
    }
    if (event->type() == QEvent::ShortcutOverride &&
        RowEditorKeeps(*static_cast<QKeyEvent*>(event))) {
        // Accepting the override hands the key to the editor as a key press.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress && !ForwardingKey) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->text().isEmpty()) emit KeyPressed(this, key->text().at(0));
    }
    return QTreeView::eventFilter(watched, event);
}

void TInspector::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The focus always sits on the value, so that the editor opens for a
    // row whichever column was clicked.
    if (current.isValid() && current.column() == TInspectorModel::CaptionColumn &&
        !IsCategory(current.row())) {
        // Calls this method again with the value cell, and that inner call reaches the base class.
        // NoUpdate leaves the selection alone, as it covers the whole row anyway. Category rows
        // keep the focus on their caption.
        selectionModel()->setCurrentIndex(current.siblingAtColumn(TInspectorModel::ValueColumn),
                                          QItemSelectionModel::NoUpdate);
        return;
    }
    QTreeView::currentChanged(current, previous);
}
