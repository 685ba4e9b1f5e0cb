#pragma once

#include <QLineEdit>

// The location field over the file list: it shows the folder the browser is
// on, and takes a path typed or pasted (a folder to go to, or a file to go
// to and select), completing folder and file names as they are typed. Enter
// hands the text on (Entered); Escape, or leaving the field, puts the
// folder shown back.
class TLocationField : public QLineEdit {
    Q_OBJECT

public:
    explicit TLocationField(QWidget* parent = nullptr);

    // The folder shown (lossless form); its text replaces what was typed.
    void ShowFolder(const QString& folder);
    // Takes the keyboard, the whole text selected to be typed over.
    void Focus();

signals:
    void Entered(const QString& text);
    // The user gave up typing (Escape): the keyboard may go back.
    void Abandoned();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString Folder;
    void ShowFolderText();
};
