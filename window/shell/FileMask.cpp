#include "window/shell/FileMask.h"

QStringList MaskList(const QString& filter) {
    QStringList masks;
    for (const QString& part : filter.split(QLatin1Char(';'))) {
        const QString mask = part.trimmed();
        if (mask.isEmpty()) continue;
        masks << (mask == QLatin1String("*.*") ? QStringLiteral("*") : mask);
    }
    return masks;
}

namespace {

// Whether the whole of name matches mask; both case-folded. A "*" that
// fails to match is retried one character further on, from the last "*"
// only: earlier stars can never need to take more.
bool WildcardMatch(QStringView mask, QStringView name) {
    qsizetype m = 0, n = 0, starAt = -1, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == QLatin1Char('*')) {
            starAt = m++;
            starName = n;
        } else if (m < mask.size() && (mask[m] == QLatin1Char('?') || mask[m] == name[n])) {
            ++m;
            ++n;
        } else if (starAt >= 0) {
            m = starAt + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == QLatin1Char('*'))
        ++m;
    return m == mask.size();
}

} // namespace

TFileMask::TFileMask(const QString& filter) {
    for (const QString& mask : MaskList(filter)) {
        if (mask == QLatin1String("*")) {
            Masks.clear();
            return;
        }
        Masks << mask.toCaseFolded();
    }
}

bool TFileMask::Matches(const QString& name) const {
    if (Masks.isEmpty()) return true;
    const QString folded = name.toCaseFolded();
    for (const QString& mask : Masks)
        if (WildcardMatch(mask, folded)) return true;
    return false;
}
