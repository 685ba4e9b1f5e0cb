/*
 * Keeps the property grid's rows in one vector and serves them to Qt views as a flat table. Values
 * set by the program go straight into the row without a signal, so a run of setters has to end
 * with Repaint or RepaintRows. Typing in the grid takes the other path: flags decides which cells
 * open an editor, and setData stores the text, announces the one cell and raises Edited. Each row
 * carries a stored text and a shown one, and data hands the first to editors and the second to the
 * display.
 */
#include "window/inspector/InspectorModel.h"

TInspectorModel::TInspectorModel(QObject* parent) : QAbstractTableModel(parent) {}

void TInspectorModel::AddRow(const TInspectorRow& row) {
    // Taken before the insertion, because beginInsertRows wants the index the new row will have:
    // with 5 rows present, first and last are both 5.
    const int at = RowCount();
    beginInsertRows(QModelIndex(), at, at);
    Rows.push_back(row);
    endInsertRows();
}

int TInspectorModel::FindRow(const QString& name) const {
    // The lowest index wins when two rows share a name.
    for (int i = 0; i < RowCount(); ++i)
        if (Row(i).Name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString TInspectorModel::Text(int row) const {
    return Row(row).Text;
}

void TInspectorModel::SetText(int row, const QString& text) {
    // A row out of range throws std::out_of_range; a negative one does too, as the cast makes it a
    // huge index.
    TInspectorRow& r = Rows.at(static_cast<std::size_t>(row));
    r.Text = text;
    // Drops any earlier shown form, so SetShownText has to come after SetText, not before it.
    r.Shown = text;
}

void TInspectorModel::SetShownText(int row, const QString& shown) {
    Rows.at(static_cast<std::size_t>(row)).Shown = shown;
}

void TInspectorModel::SetChecked(int row, std::optional<bool> checked) {
    // The empty optional is tested first, so *checked is read only when there is a value.
    Rows.at(static_cast<std::size_t>(row)).Check = !checked   ? Qt::PartiallyChecked
                                                   : *checked ? Qt::Checked
                                                              : Qt::Unchecked;
}

bool TInspectorModel::ReadOnly(int row) const {
    return Row(row).ReadOnly;
}

void TInspectorModel::SetReadOnly(int row, bool readOnly) {
    Rows.at(static_cast<std::size_t>(row)).ReadOnly = readOnly;
}

void TInspectorModel::SetWarning(int row, bool warning, const QString& hint) {
    TInspectorRow& r = Rows.at(static_cast<std::size_t>(row));
    r.Warning = warning;
    r.Hint = hint;
}

bool TInspectorModel::IsCategory(int row) const {
    return Row(row).IsCategory();
}

void TInspectorModel::Repaint() {
    // Without rows the last index would be row -1, which is no valid cell.
    if (Rows.empty()) return;
    emit dataChanged(index(0, 0), index(RowCount() - 1, ValueColumn));
}

void TInspectorModel::RepaintRows(int first, int last) {
    // A range that does not fit is ignored whole, not clipped: with 10 rows, 8 to 10 repaints
    // nothing.
    if (first < 0 || last < first || last >= RowCount()) return;
    emit dataChanged(index(first, 0), index(last, ValueColumn));
}

int TInspectorModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and the cells of a table have no children.
    return parent.isValid() ? 0 : RowCount();
}

int TInspectorModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QColor InspectorWarningColor() {
    // Dark red: not the purple of the category captions. The grid makes it
    // readable on its palette (ReadableItems.h): a light red on a dark one.
    return QColor(192, 0, 0);
}

QVariant TInspectorModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= RowCount()) return QVariant();
    const TInspectorRow& row = Row(index.row());
    // Captions are answered before the category test below, so a heading keeps its caption while
    // its value cell stays empty.
    if (index.column() == CaptionColumn) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole:
            return row.Caption;
        default:
            return QVariant();
        }
    }
    if (row.IsCategory()) return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        // A check row shows only its box.
        return row.Kind == TRowKind::Check ? QVariant() : QVariant(row.Shown);
    case Qt::EditRole:
        // The editor starts from the stored text, so a translated form is never taken for the
        // value.
        return row.Text;
    case Qt::ToolTipRole:
        // The whole value, for when it is cut short with an ellipsis, and
        // what is wrong with it.
        if (!row.Hint.isEmpty())
            return row.Shown.isEmpty() ? row.Hint : row.Shown + QStringLiteral("\n") + row.Hint;
        return row.Shown.isEmpty() ? QVariant() : QVariant(row.Shown);
    case Qt::AccessibleTextRole:
        return row.Shown;
    case Qt::AccessibleDescriptionRole:
        return row.Hint.isEmpty() ? QVariant() : QVariant(row.Hint);
    case Qt::ForegroundRole:
        return row.Warning ? QVariant(InspectorWarningColor()) : QVariant();
    case Qt::CheckStateRole:
        return row.Kind == TRowKind::Check ? QVariant(row.Check) : QVariant();
    default:
        return QVariant();
    }
}

bool TInspectorModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.column() != ValueColumn) return false;
    const int r = index.row();
    if (r >= RowCount() || IsCategory(r) || ReadOnly(r)) return false;
    const QString text = value.toString();
    // Leaving an editor without a change counts as success but raises no Edited.
    if (text == Text(r)) return true;
    SetText(r, text);
    // The text is stored before either signal goes out, so a slot called directly by Edited
    // already reads the new value from the row.
    emit dataChanged(index, index);
    emit Edited(r);
    return true;
}

Qt::ItemFlags TInspectorModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const TInspectorRow& row = Row(index.row());
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == ValueColumn && !row.IsCategory() && !row.ReadOnly &&
        row.Kind != TRowKind::Check)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant TInspectorModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
    return section == CaptionColumn ? tr("Property") : tr("Value");
}
