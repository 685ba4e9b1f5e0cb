#pragma once

#include <QString>

#include <map>
#include <vector>

// The parts of the handbook's pages that are made from the program's own
// tables, so that the handbook cannot tell of a macro, preset or key the
// program does not have: the macro catalogue, the export presets and the
// keys of the menus. Each is HTML to stand where a page's template says.

// Markup characters as character references.
QString HtmlText(const QString& text);

// A table of the macros for each group of the catalogue, in its order.
QString MacroTablesHtml();

// Each export preset with its description and its template file.
QString ExportPresetsHtml();

// The sections of a template file with what each is written for.
QString TemplateSectionsHtml();

// One command of a menu with the key the menu shows beside it.
struct THandbookKey {
    QString Menu;    // "File"
    QString Command; // "Save Tag"
    QString Key;     // "Ctrl+S"
};
QString KeyTableHtml(const std::vector<THandbookKey>& keys);

// The page `text` with every "<!-- @NAME@ -->" of `parts` replaced by its
// HTML; false with the name in *missing when the page holds a marker that
// no part fills.
bool FillPage(QString& text, const std::map<QString, QString>& parts, QString* missing);
