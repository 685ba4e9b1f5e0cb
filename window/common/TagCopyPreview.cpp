/*
 * Collects the preview's parts as separate lines and joins them with newlines.
 */
#include "window/common/TagCopyPreview.h"

#include <QStringList>

QString TTagCopyPreview::Text() const {
    QStringList lines = {Question, Summary};
    // One arg call fills all five places in a single pass, so a "%1" inside a title stays as it
    // is.
    for (const TFrame& frame : Frames)
        lines << QStringLiteral("%1: %2 (%3): '%4' → '%5'")
                     .arg(frame.File, frame.Field, frame.Frame, frame.Old, frame.New);
    for (const TRefusal& refusal : Refused)
        lines << QStringLiteral("%1: %2").arg(refusal.File, refusal.Reason);
    for (const QString& note : Notes)
        lines << note;
    return lines.join(QLatin1Char('\n'));
}
