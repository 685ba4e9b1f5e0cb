#pragma once

#include <QObject>

#include <functional>

class TShellCombo;
class TShellList;
class TShellTree;

// Keeps the folder tree, the file list and the places box on one folder:
// choosing a folder in any of them moves the other two, then Changed is
// raised once. Before any of them leaves the folder for another, the leave
// check is asked (a window's unsaved edits); when it says no, all three stay
// where they are.
class TShellLink : public QObject {
    Q_OBJECT

public:
    TShellLink(TShellTree* tree, TShellList* list, TShellCombo* combo, QObject* parent = nullptr);

    // Asked before the folder changes, whoever changes it; true lets it
    // change. None: every change goes ahead.
    using TLeaveCheck = std::function<bool()>;
    void SetLeaveCheck(TLeaveCheck check);

    QString Path() const { return Folder; }
    // Moves all three to folder, once the leave check agrees; false when it
    // is no folder or the check said no.
    bool SetPath(const QString& folder);

signals:
    void Changed(TShellLink* sender, const QString& folder);

private:
    TShellTree* Tree;
    TShellList* List;
    TShellCombo* Combo;
    QString Folder;
    TLeaveCheck LeaveCheck;

    // Moves all three to folder without asking: the tree and the list have
    // asked before they moved.
    bool Follow(const QString& folder);
    // Shows the folder the browser is on again in all three.
    void StayPut();
};
