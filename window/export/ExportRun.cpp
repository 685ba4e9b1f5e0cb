#include "window/export/ExportRun.h"

#include "analysis/ErrnoMessage.h"
#include "analysis/TagEncoding.h"
#include "editor/export/ExportOutput.h"
#include "window/common/BackgroundWork.h"
#include "window/common/DialogService.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <atomic>
#include <cerrno>
#include <memory>
#include <sys/stat.h>

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("TExportRun", text);
}

QString Shown(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// What the display says: the search for files, then the files analysed.
QString ProgressText(std::size_t done, std::size_t total, const std::string& latest) {
    return total == 0 ? Tr("Looking for files...")
                      : Tr("%1 of %2 files analysed\n%3").arg(done).arg(total).arg(Shown(latest));
}

// At most this many failures are named; a folder of thousands of broken
// files would otherwise make a message taller than the screen.
constexpr int FailuresNamed = 20;

QString FailureList(const std::vector<TExportJobFailure>& failures) {
    QStringList lines;
    for (const TExportJobFailure& failure : failures) {
        if (lines.size() == FailuresNamed) {
            lines << Tr("... and %1 more").arg(failures.size() - FailuresNamed);
            break;
        }
        lines << Shown(failure.Path) + QStringLiteral(": ") +
                     QString::fromStdString(failure.Reason);
    }
    return lines.join(QLatin1Char('\n'));
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

TExportRunEnd RunExport(QWidget* parent, TDialogService& dialogs, const TExportJob& job,
                        const TTagEncoding& encoding) {
    const std::string& output = job.Settings.OutputFile;
    const QString outputShown = Shown(output);
    if (Exists(output) &&
        !dialogs.Confirm(parent, Tr("\"%1\" already exists.\nReplace it?").arg(outputShown)))
        return TExportRunEnd::NotReplaced;

    TExportJobResult result;
    int writeFault = 0;
    {
        std::unique_ptr<TProgress> progress = dialogs.StartProgress(parent, Tr("Export List"));
        // A Cancel before the work starts stops it there, like any other.
        RunInBackground(*progress, [&](TWorkControl& control) {
            const std::atomic<bool>& cancel = control.CancelFlagOf();
            result = RunExportJob(
                job, encoding,
                [&control](std::size_t done, std::size_t total, const std::string& path) {
                    control.Report(static_cast<qint64>(done), static_cast<qint64>(total),
                                   ProgressText(done, total, path));
                },
                &cancel);
            if (result.End == TExportJobEnd::Built)
                writeFault = WriteExportFile(job.Settings.OutputFile, result.Text, &cancel);
        });
    }

    if (result.End == TExportJobEnd::Cancelled || writeFault == ECANCELED)
        return TExportRunEnd::Cancelled;
    if (result.End == TExportJobEnd::OutputIsInput) {
        dialogs.Error(
            parent,
            Tr("\"%1\" is one of the files to list; it was not overwritten.").arg(outputShown));
        return TExportRunEnd::Refused;
    }
    QString failures;
    if (!result.Failures.empty())
        failures = Tr("These files could not be read:\n%1").arg(FailureList(result.Failures));
    if (writeFault != 0) {
        QString text = Tr("\"%1\" could not be written: %2")
                           .arg(outputShown, QString::fromStdString(ErrnoMessage(writeFault)));
        if (!failures.isEmpty()) text += QStringLiteral("\n\n") + failures;
        dialogs.Error(parent, text);
        return TExportRunEnd::Failed;
    }
    QString text = (result.Listed == 1 ? Tr("1 file listed in \"%2\".")
                                       : Tr("%1 files listed in \"%2\".").arg(result.Listed))
                       .arg(outputShown);
    if (failures.isEmpty()) {
        dialogs.Information(parent, text);
    } else {
        dialogs.Warning(parent, text + QStringLiteral("\n\n") + failures);
    }
    return TExportRunEnd::Written;
}
