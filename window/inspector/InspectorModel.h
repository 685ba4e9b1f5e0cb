#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>

#include <optional>
#include <vector>

// The kinds of rows of the property grid.
enum class TRowKind {
    Category, // a heading line; holds no value
    Text,     // a text value
    Check,    // a yes or no, shown as a ticked or empty box
    Pick,     // a value chosen from a fixed list
};

// One row of the property grid.
struct TInspectorRow {
    QString Name;    // the row's name, found without regard to case
    QString Caption; // shown in the left column
    TRowKind Kind = TRowKind::Text;
    bool ReadOnly = false;
    // The value as the program holds it, and as the user reads it: the same
    // unless the program gives it a shown form (a translation of a value
    // worded by the analysis library).
    QString Text;
    QString Shown;
    // A check row's box, decided by its value, never by a text.
    Qt::CheckState Check = Qt::PartiallyChecked;
    QStringList PickList; // the entries of a Pick row
    // A value the user should look at again: drawn in the warning colour.
    bool Warning = false;
    // Added to the value's tool tip and accessible description: why it is
    // marked, or a note on an unmarked value.
    QString Hint;

    bool IsCategory() const { return Kind == TRowKind::Category; }
};

// The rows of the property grid as a two-column model: caption and value.
// The program writes texts through SetText, which does not tell the views;
// Repaint tells them once, so a whole display can be filled with one
// repaint. Only the views' editors write through setData, and that is what
// raises Edited.
class TInspectorModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum TColumn { CaptionColumn = 0, ValueColumn = 1 };

    explicit TInspectorModel(QObject* parent = nullptr);

    void AddRow(const TInspectorRow& row);
    int RowCount() const { return static_cast<int>(Rows.size()); }
    const TInspectorRow& Row(int index) const { return Rows.at(static_cast<std::size_t>(index)); }

    // The index of the row called name, compared without regard to case; -1
    // when there is none.
    int FindRow(const QString& name) const;

    QString Text(int row) const;
    // Stores text, shown as it is, without telling the views (see Repaint).
    void SetText(int row, const QString& text);
    // How the value of row reads on screen, until the next SetText; like
    // SetText, it does not tell the views.
    void SetShownText(int row, const QString& shown);
    QString ShownText(int row) const { return Row(row).Shown; }
    // Ticks a check row's box, or clears it; none greys it (no value).
    // Like SetText, it does not tell the views.
    void SetChecked(int row, std::optional<bool> checked);
    bool ReadOnly(int row) const;
    void SetReadOnly(int row, bool readOnly);
    bool IsCategory(int row) const;
    bool Warning(int row) const { return Row(row).Warning; }
    QString Hint(int row) const { return Row(row).Hint; }
    // Marks the value or not, with a hint (empty for none); like SetText,
    // it does not tell the views.
    void SetWarning(int row, bool warning, const QString& hint);
    // Tells the views that every row may have changed.
    void Repaint();
    // That rows first to last may have changed, and no other: an editor open
    // on another row keeps what is being typed in it.
    void RepaintRows(int first, int last);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    // The user has changed the value of row through an editor.
    void Edited(int row);

private:
    std::vector<TInspectorRow> Rows;
};

// The colour of a value marked with SetWarning.
QColor InspectorWarningColor();
