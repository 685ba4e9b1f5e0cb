#pragma once

#include "analysis/TagEncoding.h"
#include "editor/batch/BatchOutcome.h"
#include "editor/batch/BatchPlan.h"
#include "editor/batch/BatchRecipe.h"

#include <QAbstractTableModel>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TAsciiTransliterator;
class TCodePageFitter;

// The batch grid without widgets: one row per file, the file's name and its
// seven ID3v1 fields as the batch's rows hold them (editor/BatchPlan.h), and
// after every change the check of each row against the tag, so that the
// grid shows before anything is written what each cell becomes: a changed
// cell, a text that will be cut, one the code page cannot hold, a genre
// that is not in the list. The rows are the editor's; every rule is the
// editor's too.
class TBatchGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // What a cell looks like, for the delegate and the tests alike.
    enum TLook { Plain, Changed, Warned, Faulty };

    explicit TBatchGridModel(const TTagEncoding& encoding, QObject* parent = nullptr);
    ~TBatchGridModel() override;

    // Column 0 is the file's name; the fields follow in BatchFields() order.
    static constexpr int NameColumn = 0;
    static std::optional<TTagField> FieldOfColumn(int column);
    static int ColumnOfField(TTagField field);

    const TTagEncoding& Encoding() const { return TagEncoding; }
    void SetRows(std::vector<TBatchRow> rows);
    const std::vector<TBatchRow>& Rows() const { return Items; }
    const TRowCheck& Check(int row) const { return Checks.at(static_cast<std::size_t>(row)); }
    // Why the last fill left the row as it was (no ID3v2 tag, a name that
    // does not fit the pattern); empty otherwise.
    const std::string& Note(int row) const { return Notes.at(static_cast<std::size_t>(row)); }
    TLook Look(int row, int column) const;
    // Rows that a write would change: no error, something to write.
    int WritableCount() const;

    // Sets the field of the given rows (all rows when none are given) to
    // the text; an empty text clears the field.
    void SetValue(TTagField field, const QString& text, const std::vector<int>& rows);
    // Fills from each file's path by the pattern, or by the name-guessing
    // rules when the pattern is empty. Returns why the pattern is none.
    QString FillFromNames(const QString& pattern);
    // A case rule, or ASCII, over the title, artist, album and comment.
    void ApplyCase(const TCaseRule& rule);
    // Returns why ICU cannot transliterate; empty when done.
    QString ApplyAscii();
    // Writes in Latin letters only the characters the code page cannot
    // hold (TCodePageFitter), in the text cells given as (row, field), or in
    // every text cell when none are given; a preview like the fills.
    // Returns why ICU cannot; empty when done.
    QString FitToCodePage(const std::vector<std::pair<int, TTagField>>& cells);
    // A fill done elsewhere (on a worker, from FillRows) taken over.
    struct TFill {
        std::vector<TBatchRow> Rows;
        std::vector<std::string> Notes;
    };
    void TakeFill(TFill fill);
    // The rows after a write: every file written has its new end block, the
    // cells it was written from are cleared; a cell the code page could not
    // hold stays.
    void TakeWritten(const TBatchOutcome& outcome, const std::vector<TFileEnd>& ends);
    // A file renamed by the batch: its row follows.
    void TakeRenamed(int row, const std::string& path);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    TTagEncoding TagEncoding;
    std::vector<TBatchRow> Items;
    std::vector<TRowCheck> Checks;
    std::vector<std::string> Notes;
    std::unique_ptr<TAsciiTransliterator> Ascii; // built at the first use
    std::unique_ptr<TCodePageFitter> Fitter;     // built at the first use

    // A cell set to its file's own text counts as untouched.
    void SetCell(TBatchRow& row, TTagField field, std::string text);
    // The fill over every row, then all rows checked and shown again.
    void FillAll(const TBatchRecipe& recipe);
    void Recheck(int first, int last);
    QString ToolTip(int row, int column) const;
};

// Reads the files of a batch (for a worker thread): one row per path, in
// order, reported after each file; a cancelled read stops with the rows read
// so far.
std::vector<TBatchRow> ReadRows(const std::vector<std::string>& paths, std::int32_t precision,
                                const TBatchProgress& progress);

// Fills copies of the rows by the recipe (for a worker thread: the ID3v2
// fill reads every file), with the note of each row the recipe could not
// fill.
TBatchGridModel::TFill FillRows(std::vector<TBatchRow> rows, const TBatchRecipe& recipe,
                                const TTagEncoding& encoding, const TBatchProgress& progress);

// The end blocks of the files a write changed, read again (for a worker).
std::vector<TFileEnd> WrittenEnds(const std::vector<TBatchRow>& rows, const TBatchOutcome& outcome);
