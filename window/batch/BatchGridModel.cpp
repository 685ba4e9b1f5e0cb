/*
 * Holds the rows of a batch tag edit as a Qt table: one row per file, with the file name in the
 * first column and a tag field in each of the others. New values sit in optional cells beside the
 * texts read from the file, so an edit is only a preview until a write is reported back through
 * TakeWritten. Items, Notes and Checks are parallel vectors indexed by row, and the colours,
 * tooltips and writable count are read from the cached Checks. Edits, fills and reported writes
 * therefore end in Recheck, which renews that cache and tells the views. The free functions at the
 * end read, fill and re-read files from their arguments alone, without touching a model.
 */
#include "window/batch/BatchGridModel.h"

#include "editor/batch/AsciiText.h"
#include "editor/batch/FitText.h"
#include "editor/batch/NamePattern.h"
#include "window/common/LibraryTexts.h"

#include <QBrush>
#include <QColor>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// The colours of a cell's look, for a light base: pale, so that the
// palette's dark text reads on them. The grid's delegate turns them into
// their dark variants on a dark base, where the text is light, and keeps
// the text readable on both (ReadableItems.h).
const QColor ChangedColour(214, 232, 255);
const QColor WarnedColour(255, 228, 168);
const QColor FaultyColour(255, 196, 196);

// The row must already be known to be in range: -1 would turn into a huge index, which at()
// rejects with an exception but operator[] does not catch.
std::size_t At(int row) {
    return static_cast<std::size_t>(row);
}

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// The columns whose cells the code page cannot hold: "Title, Album".
QString UnfitColumns(const TRowCheck& check) {
    // Stays empty when every cell fits, which Look and ToolTip use as the test for nothing to warn
    // of.
    QStringList columns;
    for (const TBatchFieldRow& field : BatchFields())
        if (::At(check.Cells, field.Field).Mark == TCellMark::Unencodable)
            columns << LibraryText(field.Column);
    return columns.join(QStringLiteral(", "));
}

// The file's own text of a field, as the grid shows it without a new value.
std::string FileText(const TBatchRow& row, TTagField field, const TTagEncoding& encoding) {
    // Only Old is copied, so CellText finds no new value in any cell and has to fall back on what
    // the file holds.
    TBatchRow bare;
    bare.Old = row.Old;
    return CellText(bare, field, encoding);
}

} // namespace

TBatchGridModel::TBatchGridModel(const TTagEncoding& encoding, QObject* parent)
    : QAbstractTableModel(parent), TagEncoding(encoding) {}

TBatchGridModel::~TBatchGridModel() = default;

std::optional<TTagField> TBatchGridModel::FieldOfColumn(int column) {
    // Fields start right after the file name, so column 1 is BatchFields()[0]; the name column and
    // anything out of range, such as the -1 of an invalid index, give no field.
    if (column <= NameColumn || column > static_cast<int>(TagFieldCount)) return std::nullopt;
    return BatchFields()[static_cast<std::size_t>(column - 1)].Field;
}

// The reverse of FieldOfColumn; a field that BatchFields does not list falls back to the name
// column.
int TBatchGridModel::ColumnOfField(TTagField field) {
    for (std::size_t i = 0; i < BatchFields().size(); ++i)
        if (BatchFields()[i].Field == field) return static_cast<int>(i) + 1;
    return NameColumn;
}

void TBatchGridModel::SetRows(std::vector<TBatchRow> rows) {
    beginResetModel();
    Items = std::move(rows);
    // Both vectors must have the new size before endResetModel, because views may ask for colours
    // and tooltips as soon as the reset ends. The checks are blank until the Recheck below fills
    // them.
    Notes.assign(Items.size(), std::string());
    Checks.assign(Items.size(), TRowCheck());
    endResetModel();
    Recheck(0, rowCount() - 1);
}

// The order of the tests sets the priority, from faulty down to plain. In the name column a row
// error wins over a fill note or unfit cells. A cell that the code page cannot hold is faulty
// itself but only makes the file name warned, since the rest of the row is still written.
TBatchGridModel::TLook TBatchGridModel::Look(int row, int column) const {
    const TBatchRow& item = Items.at(At(row));
    const TRowCheck& check = Checks.at(At(row));
    const std::optional<TTagField> field = FieldOfColumn(column);
    if (!field) {
        if (!check.Error.empty()) return Faulty;
        return Notes.at(At(row)).empty() && UnfitColumns(check).isEmpty() ? Plain : Warned;
    }
    const TCellCheck& cell = ::At(check.Cells, *field);
    // Not written: the row, or this cell alone.
    if (cell.IsError() || cell.Mark == TCellMark::Unencodable) return Faulty;
    if (cell.Mark != TCellMark::None) return Warned;
    return ::At(item.Cells, *field) ? Changed : Plain;
}

int TBatchGridModel::WritableCount() const {
    int count = 0;
    // A row counts once however many of its cells changed, and a row with an error does not count
    // even if it has changes.
    for (const TRowCheck& check : Checks)
        if (check.Error.empty() && check.Changes) ++count;
    return count;
}

void TBatchGridModel::SetCell(TBatchRow& row, TTagField field, std::string text) {
    // A cell holds a value only while it differs from the file. If the file says "Blue", typing
    // "Red" sets the cell and typing "Blue" again clears it, so the row no longer counts that
    // field as changed.
    if (text == FileText(row, field, TagEncoding))
        ::At(row.Cells, field).reset();
    else
        ::At(row.Cells, field) = std::move(text);
}

void TBatchGridModel::SetValue(TTagField field, const QString& text, const std::vector<int>& rows) {
    const std::string value = text.toStdString();
    // An empty list means every row, not none.
    if (rows.empty()) {
        for (TBatchRow& row : Items)
            SetCell(row, field, value);
        Recheck(0, rowCount() - 1);
        return;
    }
    for (int row : rows) {
        if (row < 0 || row >= rowCount()) continue;
        SetCell(Items[At(row)], field, value);
        Recheck(row, row);
    }
}

// Returns an empty string on success, or the parser's message, in which case no row has been
// touched.
QString TBatchGridModel::FillFromNames(const QString& pattern) {
    TBatchRecipe recipe;
    if (pattern.trimmed().isEmpty()) {
        recipe.FromName = TBatchRecipe::TNameFill::Guess;
    } else {
        TNamePatternParse parsed = ParseNamePattern(pattern.toStdString());
        if (!parsed.Pattern) return FromUtf8(parsed.Error);
        recipe.FromName = TBatchRecipe::TNameFill::Pattern;
        recipe.Pattern = std::move(*parsed.Pattern);
    }
    FillAll(recipe);
    return {};
}

void TBatchGridModel::ApplyCase(const TCaseRule& rule) {
    TBatchRecipe recipe;
    // The recipe only points at the caller's rule; that holds because FillAll finishes before this
    // returns.
    recipe.Case = &rule;
    FillAll(recipe);
}

QString TBatchGridModel::ApplyAscii() {
    try {
        // Built on first use and kept for later calls. If the constructor throws, the pointer
        // stays null, so the message is returned and the next call tries again.
        if (!Ascii) Ascii = std::make_unique<TAsciiTransliterator>();
    } catch (const std::exception& e) {
        return FromUtf8(e.what());
    }
    TBatchRecipe recipe;
    recipe.Ascii = [rules = Ascii.get()](std::string_view text) { return rules->ToAscii(text); };
    FillAll(recipe);
    return {};
}

QString TBatchGridModel::FitToCodePage(const std::vector<std::pair<int, TTagField>>& cells) {
    try {
        if (!Fitter) Fitter = std::make_unique<TCodePageFitter>();
    } catch (const std::exception& e) {
        return FromUtf8(e.what());
    }
    // No cells given means every field of every row.
    std::vector<std::pair<int, TTagField>> all = cells;
    if (all.empty())
        for (int row = 0; row < rowCount(); ++row)
            for (const TBatchFieldRow& field : BatchFields())
                all.emplace_back(row, field.Field);
    // An empty range to start with: with 5 rows it is 5 to -1, which Recheck ignores if nothing
    // changes. Changes in rows 2 and 4 make it 2 to 4, and row 3 is merely checked again.
    int first = rowCount(), last = -1;
    for (const auto& [row, field] : all) {
        // Genre and track are no texts of the code page.
        if (row < 0 || row >= rowCount() || TagFieldDef(field).Bytes == 0) continue;
        TBatchRow& item = Items[At(row)];
        if (!item.ReadError.empty()) continue;
        // Works on the text as shown, so a new value is fitted if there is one, and otherwise the
        // file's own text.
        const std::string shown = CellText(item, field, TagEncoding);
        const std::string fitted = Fitter->Fit(shown, TagEncoding);
        if (fitted == shown) continue;
        SetCell(item, field, fitted);
        first = std::min(first, row);
        last = std::max(last, row);
    }
    Recheck(first, last);
    return {};
}

void TBatchGridModel::FillAll(const TBatchRecipe& recipe) {
    // FillRows takes its rows by value, so it works on a copy and Items stays as it was until
    // TakeFill swaps the result in.
    TakeFill(FillRows(Items, recipe, TagEncoding, TBatchProgress()));
}

void TBatchGridModel::TakeFill(TFill fill) {
    // Rows are matched by position alone, so a fill made for another number of rows is dropped
    // whole.
    if (fill.Rows.size() != Items.size()) return;
    Items = std::move(fill.Rows);
    Notes = std::move(fill.Notes);
    // A fill may set a cell to the file's own text; it counts as untouched.
    for (TBatchRow& row : Items)
        for (const TBatchFieldRow& field : BatchFields())
            if (const auto& cell = ::At(row.Cells, field.Field)) SetCell(row, field.Field, *cell);
    Recheck(0, rowCount() - 1);
}

void TBatchGridModel::TakeWritten(const TBatchOutcome& outcome, const std::vector<TFileEnd>& ends) {
    for (std::size_t i = 0; i < Items.size() && i < outcome.Files.size() && i < ends.size(); ++i) {
        // A file that failed, or whose end could not be read back, keeps its new values and its
        // old texts, so it can be written again.
        if (outcome.Files[i].Status != TFileStatus::Done || !ends[i].Error.empty()) continue;
        TBatchRow& row = Items[i];
        row.End = ends[i];
        // What was just written becomes the file's own text, against which later edits are
        // compared; a file without a tag block is passed as null.
        row.Old = FieldsOfBlock(row.End.HasBlock ? &row.End.Block : nullptr);
        // A text the code page could not hold was not written: it stays,
        // marked, for the user to mend and write.
        TFieldTexts kept;
        // The marks are still those from before the write, because Recheck runs only after the
        // loop. They tell which cells were left out.
        for (const TBatchFieldRow& field : BatchFields())
            if (::At(Checks[i].Cells, field.Field).Mark == TCellMark::Unencodable)
                ::At(kept, field.Field) = ::At(row.Cells, field.Field);
        row.Cells = kept;
        Notes[i].clear();
    }
    Recheck(0, rowCount() - 1);
}

void TBatchGridModel::TakeRenamed(int row, const std::string& path) {
    if (row < 0 || row >= rowCount()) return;
    Items[At(row)].Path = path;
    Recheck(row, row);
}

void TBatchGridModel::Recheck(int first, int last) {
    // Both ends are inclusive, so an empty model's range of 0 to -1 stops here, before any invalid
    // index is built.
    if (first > last) return;
    for (int row = first; row <= last; ++row)
        Checks[At(row)] = CheckBatchRow(Items[At(row)], TagEncoding);
    // The whole width is announced, since one edited cell can also change the colour and tooltip
    // of the file name.
    emit dataChanged(index(first, 0), index(last, columnCount() - 1));
}

int TBatchGridModel::rowCount(const QModelIndex& parent) const {
    // A table has no child rows, so a valid parent must give 0.
    return parent.isValid() ? 0 : static_cast<int>(Items.size());
}

int TBatchGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(TagFieldCount) + 1;
}

QString TBatchGridModel::ToolTip(int row, int column) const {
    const TBatchRow& item = Items.at(At(row));
    const TRowCheck& check = Checks.at(At(row));
    const std::optional<TTagField> field = FieldOfColumn(column);
    if (field) {
        const TCellCheck& cell = ::At(check.Cells, *field);
        if (cell.Mark == TCellMark::Unencodable)
            return tr("Not written, the file keeps its own: %1. The other fields of the row are "
                      "written.")
                .arg(LibraryText(cell.Reason));
        return LibraryText(cell.Reason);
    }
    // The path is kept as file-system bytes and decoded only for display.
    QString tip = QFile::decodeName(QByteArray::fromStdString(item.Path));
    // A row error hides the list of unfit columns, because then nothing of the row is written; a
    // fill note is added in either case.
    if (!check.Error.empty())
        tip += QStringLiteral("\n") + tr("Not written: %1").arg(LibraryText(check.Error));
    else if (const QString unfit = UnfitColumns(check); !unfit.isEmpty())
        tip += QStringLiteral("\n") + tr("Kept as the file has them: %1").arg(unfit);
    if (!Notes.at(At(row)).empty())
        tip += QStringLiteral("\n") + tr("Not filled: %1").arg(LibraryText(Notes.at(At(row))));
    return tip;
}

QVariant TBatchGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const TBatchRow& item = Items[At(index.row())];
    const std::optional<TTagField> field = FieldOfColumn(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (!field)
            return QFileInfo(QFile::decodeName(QByteArray::fromStdString(item.Path))).fileName();
        return FromUtf8(CellText(item, *field, TagEncoding));
    case Qt::ToolTipRole:
        return ToolTip(index.row(), index.column());
    case Qt::BackgroundRole:
        switch (Look(index.row(), index.column())) {
        case Changed:
            return QBrush(ChangedColour);
        case Warned:
            return QBrush(WarnedColour);
        case Faulty:
            return QBrush(FaultyColour);
        case Plain:
            break;
        }
        return {};
    default:
        return {};
    }
}

bool TBatchGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const std::optional<TTagField> field = FieldOfColumn(index.column());
    // Asking flags() keeps edits out of rows that could not be read, even when a caller bypasses
    // the view.
    if (role != Qt::EditRole || !field || !(flags(index) & Qt::ItemIsEditable)) return false;
    SetCell(Items[At(index.row())], *field, value.toString().toStdString());
    Recheck(index.row(), index.row());
    return true;
}

Qt::ItemFlags TBatchGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (FieldOfColumn(index.column()) && Items[At(index.row())].ReadError.empty())
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant TBatchGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    const std::optional<TTagField> field = FieldOfColumn(section);
    if (!field) return tr("File");
    return LibraryText(BatchFieldRow(*field).Column);
}

std::vector<TBatchRow> ReadRows(const std::vector<std::string>& paths, std::int32_t precision,
                                const TBatchProgress& progress) {
    std::vector<TBatchRow> rows;
    rows.reserve(paths.size());
    for (const std::string& path : paths) {
        // Cancelling returns the rows read so far, so the result can be shorter than paths.
        if (progress.Cancelled()) break;
        try {
            rows.push_back(ReadBatchRow(path, precision));
        } catch (const std::exception& e) {
            // A file that cannot be read still gets a row, with the error in it, so it stays
            // visible in the grid and the rows keep the order of the paths.
            TBatchRow row;
            row.Path = path;
            row.ReadError = e.what();
            rows.push_back(std::move(row));
        }
        progress.Report(rows.size(), paths.size());
    }
    return rows;
}

TBatchGridModel::TFill FillRows(std::vector<TBatchRow> rows, const TBatchRecipe& recipe,
                                const TTagEncoding& encoding, const TBatchProgress& progress) {
    TBatchGridModel::TFill fill;
    // Sized in advance so that a cancelled fill still has a note for each row; the rows not
    // reached come back unchanged with empty notes, and TakeFill accepts the result.
    fill.Notes.resize(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (progress.Cancelled()) break;
        try {
            fill.Notes[i] = ApplyRecipe(rows[i], recipe, encoding);
        } catch (const std::exception& e) {
            fill.Notes[i] = e.what();
        }
        progress.Report(i + 1, rows.size());
    }
    fill.Rows = std::move(rows);
    return fill;
}

std::vector<TFileEnd> WrittenEnds(const std::vector<TBatchRow>& rows,
                                  const TBatchOutcome& outcome) {
    // One entry per row, so that TakeWritten can match by index; files not done keep a default
    // entry, which it skips by their status.
    std::vector<TFileEnd> ends(rows.size());
    for (std::size_t i = 0; i < rows.size() && i < outcome.Files.size(); ++i)
        if (outcome.Files[i].Status == TFileStatus::Done) ends[i] = ReadFileEnd(rows[i].Path);
    return ends;
}
