/*
 * Plans renames made from tags and shows the plan as a read-only table. PlanRenamesFromTags turns
 * each path into a request, even after a cancel or an error, and passes them all to PlanRenames.
 * SetPlan puts a finished plan into the model, which answers its views from that plan alone. A
 * row's status decides both its words and its colours.
 */
#include "window/batch/RenamePreviewModel.h"

#include "window/common/LibraryTexts.h"

#include <QBrush>
#include <QColor>
#include <QFile>
#include <QFileInfo>

namespace {

// The marks of a faulty row and of a name that will change, for a light
// base; the preview's delegate adapts them to a dark one (ReadableItems.h).
const QColor FaultyColour(255, 196, 196);
const QColor ChangedColour(214, 232, 255);
// The text of a name made from a cut text: the inspector's warning red.
const QColor CutColour(192, 0, 0);

// The words and the macro of a field the ID3v1 tag holds cut.
struct TCutField {
    // Words is only marked for translation in the table and translated at each use by tr(), so its
    // context has to be this model's class. Macro is shown untranslated.
    TTagField Field;
    const char* Words;
    const char* Macro;
};
const TCutField CutFieldWords[] = {
    {TTagField::Title, QT_TRANSLATE_NOOP("TRenamePreviewModel", "title"), "%T2%"},
    {TTagField::Artist, QT_TRANSLATE_NOOP("TRenamePreviewModel", "artist"), "%A2%"},
    {TTagField::Album, QT_TRANSLATE_NOOP("TRenamePreviewModel", "album"), "%ALB2%"},
    {TTagField::Comment, QT_TRANSLATE_NOOP("TRenamePreviewModel", "comment"), "%CMNT2%"},
};

QString NameOf(const std::string& path) {
    return QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).fileName();
}

} // namespace

TRenamePreviewModel::TRenamePreviewModel(QObject* parent) : QAbstractTableModel(parent) {}

void TRenamePreviewModel::SetPlan(TRenamePlan plan) {
    // The plan may change only between these two calls: the views drop their indexes and
    // selection, as the new rows need not match the old ones.
    beginResetModel();
    Current = std::move(plan);
    endResetModel();
}

// Title and Artist give "title, artist" and "%T2%, %A2%": both lists grow together, in the order
// of the given fields. A field that is not in CutFieldWords adds nothing.
QString TRenamePreviewModel::CutFieldsNote(const std::vector<TTagField>& fields) {
    QStringList words, macros;
    for (TTagField field : fields)
        for (const TCutField& cut : CutFieldWords)
            if (cut.Field == field) {
                words << tr(cut.Words);
                macros << QString::fromLatin1(cut.Macro);
            }
    return tr("made from the ID3v1 %1, cut to its bytes; the ID3v2 tag holds it whole (%2)")
        .arg(words.join(QStringLiteral(", ")), macros.join(QStringLiteral(", ")));
}

// An invalid row throws from at(); data() checks the row before it calls this.
QString TRenamePreviewModel::StatusText(int row) const {
    const TRenameRow& item = Current.Rows.at(static_cast<std::size_t>(row));
    const QString reason = LibraryText(item.Reason);
    switch (item.Status) {
    // A ready row may carry several remarks, joined by "; ", or none, which leaves its status cell
    // empty.
    case TRenameStatus::Ready: {
        QStringList notes;
        if (item.Replaced) notes << tr("\"/\" and control characters replaced by \"_\"");
        if (item.Cut) notes << tr("cut to 255 bytes");
        if (!item.CutFields.empty()) notes << CutFieldsNote(item.CutFields);
        return notes.join(QStringLiteral("; "));
    }
    case TRenameStatus::Unchanged:
        return tr("unchanged");
    case TRenameStatus::Clash:
        return tr("clash: %1").arg(reason);
    case TRenameStatus::Error:
        return tr("error: %1").arg(reason);
    }
    return {};
}

int TRenamePreviewModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(Current.Rows.size());
}

int TRenamePreviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TRenamePreviewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const TRenameRow& row = Current.Rows[static_cast<std::size_t>(index.row())];
    // Clash and error colour the whole row, while a ready row has only its new name coloured.
    const bool faulty = row.Status == TRenameStatus::Clash || row.Status == TRenameStatus::Error;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case OldColumn:
            return NameOf(row.Path);
        case NewColumn:
            return QFile::decodeName(QByteArray::fromStdString(row.NewName));
        default:
            return StatusText(index.row());
        }
    // The old name's cell shows no folder, so its tooltip gives the whole path; the other cells
    // repeat the remark, which may be too long for its column.
    case Qt::ToolTipRole:
        return index.column() == OldColumn ? QFile::decodeName(QByteArray::fromStdString(row.Path))
                                           : StatusText(index.row());
    // Combines with the background below: a ready new name made from a cut text is red on blue,
    // and its remark is red on the plain base.
    case Qt::ForegroundRole:
        // A name made from a cut text wants a second look.
        if (row.Status == TRenameStatus::Ready && !row.CutFields.empty() &&
            index.column() != OldColumn)
            return QBrush(CutColour);
        return {};
    case Qt::BackgroundRole:
        if (faulty) return QBrush(FaultyColour);
        if (row.Status == TRenameStatus::Ready && index.column() == NewColumn)
            return QBrush(ChangedColour);
        return {};
    default:
        return {};
    }
}

QVariant TRenamePreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    switch (section) {
    case OldColumn:
        return tr("Name");
    case NewColumn:
        return tr("New name");
    default:
        return tr("Remark");
    }
}

TRenamePlan PlanRenamesFromTags(const std::vector<std::string>& paths, const std::string& templ,
                                std::int32_t precision, const TFormatSettings& format,
                                const TTagEncoding& encoding, const TBatchProgress& progress) {
    // Sized at once, so that requests[i] belongs to paths[i] whatever happens to the file.
    std::vector<TRenameRequest> requests(paths.size());
    // The working folder and the volume labels are asked once for the files.
    TSharedFileFacts facts;
    TAnalysisOptions analysis;
    analysis.Precision = precision;
    // The options hold only a pointer, so facts has to outlive every call in the loop.
    analysis.SharedFacts = &facts;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        requests[i].Path = paths[i];
        // The loop goes on after a cancel to mark the files left. Cancelled before the third of
        // five, the first two keep their results and the last three get this error, so none
        // reaches the plan with an empty name and no reason.
        if (progress.Cancelled()) {
            requests[i].Name.Error = TRenamePreviewModel::tr("not read: cancelled").toStdString();
            continue;
        }
        // A file that throws a std::exception becomes an error in its own row, and the next files
        // are still read.
        try {
            // The ID3v2 texts are read for every file, so that a name made
            // from a title cut to 30 bytes can be told.
            requests[i].Name = NewNameForFile(paths[i], templ, analysis, format, encoding, true);
        } catch (const std::exception& e) {
            requests[i].Name.Error = e.what();
        }
        progress.Report(i + 1, paths.size());
    }
    // Planned in one go after the loop, since two files wanting the same new name can be found
    // only when both names are known.
    return PlanRenames(requests);
}
