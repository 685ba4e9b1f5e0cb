#include "window/export/ExportRun.h"

#include "analysis/ErrnoMessage.h"
#include "analysis/TagEncoding.h"
#include "editor/export/ExportOutput.h"
#include "window/common/BackgroundWork.h"
#include "window/common/DialogService.h"
#include "window/common/LibraryTexts.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <atomic>
#include <cerrno>
#include <memory>
#include <sys/stat.h>

namespace {

struct TExportRun {
    Q_DECLARE_TR_FUNCTIONS(TExportRun)
};

// Paths are bytes in the file system's encoding; decodeName turns them into text for display. The
// decoded form is not used to open files.
QString Shown(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// What the display says: the search for files, then the files analysed.
QString ProgressText(std::size_t done, std::size_t total, const std::string& latest) {
    if (total == 0) return TExportRun::tr("Looking for files...");
    return TExportRun::tr("%1 of %n file(s) analysed\n%2", nullptr, static_cast<int>(total))
        .arg(QString::number(done), Shown(latest));
}

// At most this many failures are named; a folder of thousands of broken
// files would otherwise make a message taller than the screen.
constexpr std::size_t FailuresNamed = 20;

// A path in a list of lines: a line break or another control character in
// it is shown by its symbol ("x␊y.mp3"), so that the path stays one line.
QString ShownInLine(const std::string& path) {
    QString text = Shown(path);
    for (QChar& c : text) {
        if (c.unicode() < 0x20)
            c = QChar(char16_t(0x2400 + c.unicode()));
        else if (c.unicode() == 0x7F)
            c = QChar(char16_t(0x2421));
    }
    return text;
}

// The failures that were left out (leftOut) or that could not be read.
QString FailureList(const std::vector<TExportJobFailure>& failures, bool leftOut) {
    QStringList lines;
    std::size_t count = 0;
    for (const TExportJobFailure& failure : failures) {
        if (failure.LeftOut != leftOut) continue;
        if (++count <= FailuresNamed)
            lines << ShownInLine(failure.Path) + QStringLiteral(": ") + LibraryText(failure.Reason);
    }
    if (count > FailuresNamed)
        lines << TExportRun::tr("... and %n more", nullptr,
                                static_cast<int>(count - FailuresNamed));
    return lines.join(QLatin1Char('\n'));
}

// The files that are not in the document, read or not, with their reasons.
QString Failures(const std::vector<TExportJobFailure>& failures) {
    QStringList parts;
    if (const QString unread = FailureList(failures, false); !unread.isEmpty())
        parts << TExportRun::tr("These files could not be read:\n%1").arg(unread);
    if (const QString leftOut = FailureList(failures, true); !leftOut.isEmpty())
        parts << TExportRun::tr("These files were left out:\n%1").arg(leftOut);
    return parts.join(QStringLiteral("\n\n"));
}

bool Exists(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a symbolic link counts as existing even when its target is
    // gone.
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

TExportRunEnd RunExport(QWidget* parent, TDialogService& dialogs, const TExportJob& job,
                        const TTagEncoding& encoding) {
    const std::string& output = job.Settings.OutputFile;
    const QString outputShown = Shown(output);
    if (Exists(output) &&
        !dialogs.Confirm(parent,
                         TExportRun::tr("\"%1\" already exists.\nReplace it?").arg(outputShown)))
        return TExportRunEnd::NotReplaced;

    TExportJobResult result;
    int writeFault = 0;
    {
        std::unique_ptr<TProgress> progress =
            dialogs.StartProgress(parent, TExportRun::tr("Export List"));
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
        dialogs.Error(parent,
                      TExportRun::tr("\"%1\" is one of the files to list; it was not overwritten.")
                          .arg(outputShown));
        return TExportRunEnd::Refused;
    }
    const QString failures = Failures(result.Failures);
    if (writeFault != 0) {
        QString text = TExportRun::tr("\"%1\" could not be written: %2")
                           .arg(outputShown, QString::fromStdString(ErrnoMessage(writeFault)));
        if (!failures.isEmpty()) text += QStringLiteral("\n\n") + failures;
        dialogs.Error(parent, text);
        return TExportRunEnd::Failed;
    }
    QString text =
        TExportRun::tr("%n file(s) listed in \"%1\".", nullptr, static_cast<int>(result.Listed))
            .arg(outputShown);
    if (failures.isEmpty()) {
        dialogs.Information(parent, text);
    } else {
        dialogs.Warning(parent, text + QStringLiteral("\n\n") + failures);
    }
    return TExportRunEnd::Written;
}
