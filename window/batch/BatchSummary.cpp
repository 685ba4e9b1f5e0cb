/*
 * Words the closing report of a batch: the headline, then the failures up to a limit, then every
 * note. Reasons and notes pass through LibraryText on the way.
 */
#include "window/batch/BatchSummary.h"

#include "window/common/LibraryTexts.h"
#include "window/common/PluralCount.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

namespace {

// A message box grows with its text; past this many files the rest are
// counted.
constexpr std::size_t ListedFailures = 30;

struct TBatchSummary {
    Q_DECLARE_TR_FUNCTIONS(TBatchSummary)
};

} // namespace

QString FileCount(qint64 files) {
    return TBatchSummary::tr("%1 file(s)", nullptr, PluralCount(files)).arg(files);
}

QString BatchSummaryText(const QString& headline, const TBatchOutcome& outcome) {
    // A batch that was cancelled without failures or notes gets past this test and ends below with
    // the headline alone.
    if (outcome.Failures.empty() && outcome.Notes.empty() && !outcome.Cancelled) return {};
    QStringList lines;
    const std::vector<TBatchFailure>& failures = outcome.Failures;
    if (!failures.empty()) lines << TBatchSummary::tr("Not done:");
    for (std::size_t i = 0; i < failures.size() && i < ListedFailures; ++i)
        lines << QFile::decodeName(QByteArray::fromStdString(failures[i].Path)) +
                     QStringLiteral(": ") + LibraryText(failures[i].Reason);
    // With 42 failures, 30 are listed and this line counts 12 more; with exactly 30 it is left
    // out.
    if (failures.size() > ListedFailures)
        lines << TBatchSummary::tr("... and %n more", nullptr,
                                   static_cast<int>(failures.size() - ListedFailures));
    for (const std::string& note : outcome.Notes)
        lines << LibraryText(note);
    if (lines.isEmpty()) return headline;
    return headline + QStringLiteral("\n\n") + lines.join(QLatin1Char('\n'));
}
