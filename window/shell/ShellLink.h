#pragma once

#include <QObject>

class TShellCombo;
class TShellList;
class TShellTree;

// Keeps the folder tree, the file list and the places box on one folder:
// choosing a folder in any of them moves the other two, then Changed is
// raised once.
class TShellLink : public QObject {
    Q_OBJECT

public:
    TShellLink(TShellTree* tree, TShellList* list, TShellCombo* combo, QObject* parent = nullptr);

    QString Path() const { return Folder; }
    // Moves all three to folder; false when it is no folder.
    bool SetPath(const QString& folder);

signals:
    void Changed(TShellLink* sender, const QString& folder);

private:
    TShellTree* Tree;
    TShellList* List;
    TShellCombo* Combo;
    QString Folder;
};
