#pragma once

#include <QStringList>

// The masks of a file-list filter text: one mask or several separated by
// ";", blanks around each mask dropped, empty masks ignored. "*" and "?" are
// wildcards, matched without regard to case by the list. "*.*" means every
// file, with or without an extension, as it always has on the desktop. An
// empty result lists every file.
QStringList MaskList(const QString& filter);
