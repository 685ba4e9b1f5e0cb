#pragma once

#include "window/shell/ListFilter.h"

#include <QWidget>

class QComboBox;
class QLineEdit;

// The filter over the file list: a text the names (and, with the tag
// columns, the tags) must hold, and the quick filters of ListFilter.h.
// Changed follows every change of either; Enter and Escape (on an empty
// text) give the keyboard back to the list (Done).
class TListFilterBar : public QWidget {
    Q_OBJECT

public:
    explicit TListFilterBar(QWidget* parent = nullptr);

    QString Text() const;
    int Quick() const;
    void SetQuick(int quick);
    // Takes the keyboard, the text selected to be typed over.
    void Focus();
    QLineEdit* TextField() const { return Field; }
    QComboBox* QuickBox() const { return Box; }

signals:
    void Changed(const QString& text, int quick);
    void Done();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* Field;
    QComboBox* Box;
};
