#pragma once

#include <QStringList>
#include <QWidgetAction>

class QComboBox;

// An editable combo box as a command item: it can stand on a toolbar and in
// a menu at once, every copy showing the same text. Changed is raised when
// the user types into one of them or picks an entry, not when the program
// sets the text.
class TBarCombo : public QWidgetAction {
    Q_OBJECT

public:
    TBarCombo(const QString& caption, int width, const QStringList& entries, QObject* parent);

    QString Text() const { return CurrentText; }
    void SetText(const QString& text);
    QStringList Entries() const { return EntryList; }
    // The design's width; a combo is made wider where its entries need it.
    int Width() const { return ComboWidth; }

signals:
    void Changed(TBarCombo* sender, const QString& text);

protected:
    QWidget* createWidget(QWidget* parent) override;

private:
    QString CurrentText;
    QStringList EntryList;
    int ComboWidth;

    void Sync(QComboBox* except);
};
