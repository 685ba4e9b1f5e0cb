#include "window/settings/CodePages.h"

#include <QCoreApplication>

namespace {

#define TR(text) QT_TRANSLATE_NOOP("TCodePages", text)

// The Latin pages first, then Cyrillic, then the others; the access keys
// are unique in the menu with its Other... and Detect....
// clang-format off
const std::vector<TCodePage> Table = {
    {"ISO-8859-1",   TR("Western European (&ISO-8859-1, Latin-1)")},
    {"ISO-8859-15",  TR("Western European with &Euro (ISO-8859-15)")},
    {"WINDOWS-1252", TR("Western European (&Windows-1252)")},
    {"WINDOWS-1250", TR("Central European (Windows-125&0)")},
    {"ISO-8859-2",   TR("Central European (ISO-8859-&2)")},
    {"WINDOWS-1257", TR("Baltic (Windows-125&7)")},
    {"WINDOWS-1251", TR("Cyrillic (Windows-125&1)")},
    {"KOI8-R",       TR("Cyrillic, Russian (&KOI8-R)")},
    {"KOI8-U",       TR("Cyrillic, Ukrainian (KOI8-&U)")},
    {"WINDOWS-1253", TR("Greek (Windows-125&3)")},
    {"WINDOWS-1254", TR("Turkish (Windows-125&4)")},
};
// clang-format on

#undef TR

} // namespace

const std::vector<TCodePage>& CodePages() {
    return Table;
}

const TCodePage* FindCodePage(const QString& name) {
    for (const TCodePage& page : Table)
        if (name.compare(QLatin1String(page.Name), Qt::CaseInsensitive) == 0) return &page;
    return nullptr;
}

QString CodePageCaption(const TCodePage& page) {
    return QCoreApplication::translate("TCodePages", page.Caption).remove(QLatin1Char('&'));
}
