#pragma once

#include <QtGlobal>

// A count that picks the same plural form as `count` and fits the int that
// tr() takes: the forms go by whether the count is one and by its last
// digits (Russian's by the last two), so a count past a million keeps its
// last six. A text shows the count itself through %1, never %n, then.
inline int PluralCount(qint64 count) {
    if (count <= 1000000) return static_cast<int>(count);
    return static_cast<int>(count % 1000000) + 1000000;
}
