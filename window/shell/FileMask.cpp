#include "FileMask.h"

QStringList MaskList(const QString& filter) {
    QStringList masks;
    for (const QString& part : filter.split(QLatin1Char(';'))) {
        const QString mask = part.trimmed();
        if (mask.isEmpty()) continue;
        masks << (mask == QLatin1String("*.*") ? QStringLiteral("*") : mask);
    }
    return masks;
}
