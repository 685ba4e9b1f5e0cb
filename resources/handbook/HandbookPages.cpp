/*
 * Turns the program's tables of macros, export presets, template sections and menu keys into HTML
 * fragments, and puts fragments into a page's text. The builders walk their table in its own order
 * and pass names and descriptions through HtmlText before these enter the markup. The results are
 * plain strings with no state between calls, so the builders can run in any order before FillPage
 * swaps markers for finished HTML.
 */
#include "resources/handbook/HandbookPages.h"

#include "analysis/MacroCatalogue.h"
#include "editor/export/ExportPresets.h"
#include "editor/export/ExportTemplate.h"

#include <QRegularExpression>

namespace {

// The length is passed along because a string_view need not end in a null character.
QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// An id for a link to a group's table: "Mpeg audio file" gives
// "mpeg-audio-file".
QString Anchor(const QString& title) {
    // Lower case has to come first: the pattern below would otherwise turn capitals into hyphens
    // too.
    QString id = title.toLower();
    // A whole run of other characters becomes one hyphen, so "A / B" ends as "macros-a-b". The
    // prefix keeps these ids apart from the "preset-" ones.
    id.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
    return QStringLiteral("macros-") + id;
}

QString AlignmentName(char align) {
    switch (align) {
    case 'L':
        return QStringLiteral("left");
    case 'R':
        return QStringLiteral("right");
    case 'C':
        return QStringLiteral("centre");
    case 'T':
        return QStringLiteral("as it comes");
    // A letter without a name here is shown as it stands.
    default:
        return QString(QLatin1Char(align));
    }
}

} // namespace

// Double quotes are escaped as well, so the result can also stand inside a quoted attribute, as
// the preset ids do.
QString HtmlText(const QString& text) {
    return text.toHtmlEscaped();
}

QString MacroTablesHtml() {
    // The groups in the order the catalogue first names them.
    std::vector<QString> groups;
    for (const TMacroRow& row : MacroCatalogue()) {
        const QString group = FromView(row.Group);
        // A linear search keeps the order of first appearance, which a sorted set would lose.
        if (std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
    }
    QString html = QStringLiteral("<ul class=\"groups\">\n");
    for (const QString& group : groups)
        html +=
            QStringLiteral("<li><a href=\"#%1\">%2</a></li>\n").arg(Anchor(group), HtmlText(group));
    html += QStringLiteral("</ul>\n");
    for (const QString& group : groups) {
        html += QStringLiteral("<h3 id=\"%1\">%2</h3>\n").arg(Anchor(group), HtmlText(group));
        html += QStringLiteral("<table class=\"macros\">\n<thead><tr><th>Short</th><th>Long</th>"
                               "<th>Width</th><th>Alignment</th><th>Description</th></tr></thead>\n"
                               "<tbody>\n");
        // Rescanning the catalogue for each group gathers its rows into one table even when they
        // are not adjacent.
        for (const TMacroRow& row : MacroCatalogue()) {
            if (FromView(row.Group) != group) continue;
            // Only the middle %1 is a place marker; the outer percent signs stay, so "abc" gives
            // "%abc%". A missing name leaves its cell empty.
            const auto name = [](std::string_view text) {
                return text.empty()
                           ? QString()
                           : QStringLiteral("<code>%%1%</code>").arg(HtmlText(FromView(text)));
            };
            // One arg call with all values fills the markers in a single pass. Chained calls would
            // search the inserted text again and could take the percent sign of a macro for a
            // marker.
            html += QStringLiteral("<tr><td>%1</td><td>%2</td><td class=\"n\">%3</td><td>%4</td>"
                                   "<td>%5</td></tr>\n")
                        .arg(name(row.ShortName), name(row.LongName), QString::number(row.Width),
                             AlignmentName(row.Align), HtmlText(FromView(row.Description)));
        }
        html += QStringLiteral("</tbody>\n</table>\n");
    }
    return html;
}

QString ExportPresetsHtml() {
    QString html;
    for (const TExportPreset& preset : ExportPresets)
        html +=
            QStringLiteral("<h3 id=\"preset-%1\">%1: %2</h3>\n<pre class=\"template\">%3</pre>\n")
                .arg(HtmlText(FromView(preset.Key)), HtmlText(FromView(preset.Description)),
                     HtmlText(FromView(preset.Text)));
    return html;
}

QString TemplateSectionsHtml() {
    QString html = QStringLiteral("<table>\n<thead><tr><th>Section</th><th>Written</th></tr>"
                                  "</thead>\n<tbody>\n");
    for (const TExportSection& section : ExportSections)
        html += QStringLiteral("<tr><td><code>[%1]</code></td><td>%2</td></tr>\n")
                    .arg(HtmlText(FromView(section.Name)), HtmlText(FromView(section.Description)));
    return html + QStringLiteral("</tbody>\n</table>\n");
}

QString KeyTableHtml(const std::vector<THandbookKey>& keys) {
    QString html = QStringLiteral("<table class=\"keys\">\n<thead><tr><th>Menu</th><th>Command</th>"
                                  "<th>Key</th></tr></thead>\n<tbody>\n");
    for (const THandbookKey& key : keys)
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td><kbd>%3</kbd></td></tr>\n")
                    .arg(HtmlText(key.Menu), HtmlText(key.Command), HtmlText(key.Key));
    return html + QStringLiteral("</tbody>\n</table>\n");
}

// The text is changed in place, so on failure it already holds the parts that did fit.
bool FillPage(QString& text, const std::map<QString, QString>& parts, QString* missing) {
    for (const auto& [name, html] : parts) {
        const QString marker = QStringLiteral("<!-- @%1@ -->").arg(name);
        // A part the page has no marker for is no error, so one map can serve several pages.
        if (!text.contains(marker)) continue;
        text.replace(marker, html);
    }
    // Searched only after all replacements, so a match is a marker no part filled. Just the first
    // one is reported, and a null `missing` skips the name.
    const QRegularExpression left(QStringLiteral("<!-- @([A-Z_]+)@ -->"));
    const QRegularExpressionMatch match = left.match(text);
    if (match.hasMatch()) {
        if (missing) *missing = match.captured(1);
        return false;
    }
    return true;
}
