#pragma once

#include <QString>
#include <QStringList>

// The masks of a file-list filter text: one mask or several separated by
// ";", blanks around each mask dropped, empty masks ignored. "*" and "?" are
// wildcards, matched without regard to case by the list. "*.*" means every
// file, with or without an extension, as it always has on the desktop. An
// empty result lists every file.
QStringList MaskList(const QString& filter);

// A filter text ready to match names: a name passes when any of its masks
// matches the whole name ("*" any run of characters, "?" one character,
// letters without regard to case), or when there are no masks. Immutable,
// so the folder reader may use it on its own thread.
class TFileMask {
public:
    explicit TFileMask(const QString& filter = QString());

    bool Matches(const QString& name) const;
    bool MatchesEverything() const { return Masks.isEmpty(); }

private:
    QStringList Masks; // case-folded
};
