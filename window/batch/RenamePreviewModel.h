#pragma once

#include "analysis/FormatSettings.h"
#include "analysis/TagEncoding.h"
#include "editor/batch/BatchOutcome.h"
#include "editor/rename/RenamePlan.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <string>
#include <vector>

// The preview of a rename from tags: old name -> new name for every file of
// the batch, with the clashes and errors the plan found before anything is
// renamed (editor/RenamePlan.h).
class TRenamePreviewModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum TColumn { OldColumn, NewColumn, StatusColumn, ColumnCount };

    explicit TRenamePreviewModel(QObject* parent = nullptr);

    void SetPlan(TRenamePlan plan);
    const TRenamePlan& Plan() const { return Current; }
    // Files the plan would rename.
    int ReadyCount() const { return static_cast<int>(Current.Order.size()); }
    // The words of a row's status ("clash: ...").
    QString StatusText(int row) const;
    // What a name made from ID3v1 fields that hold cut texts says of them.
    static QString CutFieldsNote(const std::vector<TTagField>& fields);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    TRenamePlan Current;
};

// The rename plan of the files by the template (for a worker thread: every
// file is analysed), in the order of the paths.
TRenamePlan PlanRenamesFromTags(const std::vector<std::string>& paths, const std::string& templ,
                                std::int32_t precision, const TFormatSettings& format,
                                const TTagEncoding& encoding, const TBatchProgress& progress);
