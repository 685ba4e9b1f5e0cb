#pragma once

#include "window/inspector/InspectorModel.h"

#include <QTreeView>

#include <QPainter>

// The property grid: a caption column and a value column with a divider
// the user can drag, category rows as heading lines, text rows edited in
// place, check rows as boxes, pick rows as a drop-down list. Built on a
// tree view, so screen readers get every row as a pair of cells.
class TInspector : public QTreeView {
    Q_OBJECT

public:
    explicit TInspector(QWidget* parent = nullptr);

    TInspectorModel* Rows() const { return Model; }

    // Appends a row. A category row spans both columns.
    int AddRow(const TInspectorRow& row);
    int RowCount() const { return Model->RowCount(); }

    // The row called name without regard to case, or -1.
    int FindRow(const QString& name) const { return Model->FindRow(name); }
    QString Text(int row) const { return Model->Text(row); }
    // Writing a text does not repaint; call Repaint when done.
    void SetText(int row, const QString& text) { Model->SetText(row, text); }
    // The value's shown form, and a check row's box (see TInspectorModel).
    void SetShownText(int row, const QString& shown) { Model->SetShownText(row, shown); }
    void SetChecked(int row, std::optional<bool> checked) { Model->SetChecked(row, checked); }
    bool ReadOnly(int row) const { return Model->ReadOnly(row); }
    // Marks a value in the warning colour or not, with a hint for its tool
    // tip (empty for none); no repaint either.
    void SetWarning(int row, bool warning, const QString& hint) {
        Model->SetWarning(row, warning, hint);
    }
    // Making the row being edited read-only closes its editor unsaved.
    void SetReadOnly(int row, bool readOnly);
    bool IsCategory(int row) const { return Model->IsCategory(row); }
    // The row with the focus, or -1.
    int FocusedRow() const;
    // Redraws every row with the texts written since the last repaint.
    void Repaint();
    // Redraws rows first to last only; an editor open on another row keeps
    // what is being typed in it.
    void RepaintRows(int first, int last);

    // Writes the value still being typed in the in-place editor into its
    // row and closes the editor. Nothing happens when no editor is open.
    void PostEditor();
    // Closes the in-place editor and drops what was typed in it.
    void CancelEditor();
    bool IsEditing() const;

    // The design's width of the caption column, for an 8-point font.
    static constexpr int DesignDivider = 94;
    // The width of the caption column, which the user may drag.
    int Divider() const;
    void SetDivider(int width);

    // What the grid needs in its font, in pixels: the caption column to
    // show every row's caption whole (at least least); and the whole grid,
    // its frame and a scroll bar included, to show the category headings
    // across it and, beside a caption column of divider, each of values
    // whole (a digit in them stands for any digit).
    int DividerNeeded(int least) const;
    int WidthNeeded(int divider, const QStringList& values) const;

signals:
    // A character key was typed while the grid or its editor had the focus
    // (also Enter, Escape and Backspace). The key itself goes on to the
    // grid.
    void KeyPressed(TInspector* sender, QChar key);
    // The user has changed the value of row.
    void Edited(TInspector* sender, int row);
    // Raised before a row's caption is drawn. A handler may change the font
    // and the colour, or draw the caption itself and set done.
    void DrawCaption(TInspector* sender, QPainter* canvas, const QRect& rect, int row, QFont& font,
                     QColor& color, bool& done);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    friend class TInspectorDelegate;
    TInspectorModel* Model;
    bool ForwardingKey = false;
    bool DraggingDivider = false;

    void WatchEditor(QWidget* editor);
    bool NearDivider(int x) const;
};
