#include "window/batch/BatchSummary.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

namespace {

// A message box grows with its text; past this many files the rest are
// counted.
constexpr std::size_t ListedFailures = 30;

QString Tr(const char* text) {
    return QCoreApplication::translate("TBatchSummary", text);
}

} // namespace

QString FileCount(qint64 files) {
    return files == 1 ? QCoreApplication::translate("TBatchSummary", "1 file")
                      : QCoreApplication::translate("TBatchSummary", "%1 files").arg(files);
}

QString BatchSummaryText(const QString& headline, const TBatchOutcome& outcome) {
    if (outcome.Failures.empty() && outcome.Notes.empty() && !outcome.Cancelled) return {};
    QStringList lines;
    const std::vector<TBatchFailure>& failures = outcome.Failures;
    if (!failures.empty()) lines << Tr("Not done:");
    for (std::size_t i = 0; i < failures.size() && i < ListedFailures; ++i)
        lines << QFile::decodeName(QByteArray::fromStdString(failures[i].Path)) +
                     QStringLiteral(": ") + QString::fromStdString(failures[i].Reason);
    if (failures.size() > ListedFailures)
        lines << Tr("... and %1 more").arg(failures.size() - ListedFailures);
    for (const std::string& note : outcome.Notes)
        lines << QString::fromStdString(note);
    if (lines.isEmpty()) return headline;
    return headline + QStringLiteral("\n\n") + lines.join(QLatin1Char('\n'));
}
