#include "window/inspector/InspectorRows.h"

#include "analysis/TagBlock.h"

#include <QCoreApplication>

namespace {

TRowKind KindOf(TInfoRowKind kind) {
    switch (kind) {
    case TInfoRowKind::Category:
        return TRowKind::Category;
    case TInfoRowKind::Check:
        return TRowKind::Check;
    case TInfoRowKind::Pick:
        return TRowKind::Pick;
    case TInfoRowKind::Text:
        break;
    }
    return TRowKind::Text;
}

QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QStringList GenrePickList() {
    QStringList entries{QString()};
    for (const char* name : GenreNames)
        entries << QString::fromLatin1(name);
    return entries;
}

TInspectorRow MakeInspectorRow(const TInfoRow& def) {
    TInspectorRow row;
    row.Name = Latin1(def.Name);
    const std::string caption(def.Caption);
    row.Caption = QCoreApplication::translate("TfmMain", caption.c_str());
    row.Kind = KindOf(def.Kind);
    // Before the first file is shown there is nothing to edit.
    row.ReadOnly = def.ReadOnly || def.IsTag;
    if (row.Kind == TRowKind::Pick) row.PickList = GenrePickList();
    return row;
}
