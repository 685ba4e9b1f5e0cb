#include "ExportRun.h"

#include "DialogService.h"
#include "ErrnoMessage.h"
#include "ExportOutput.h"
#include "TagEncoding.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QtConcurrent/QtConcurrentRun>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <sys/stat.h>

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("TExportRun", text);
}

QString Shown(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// What the worker and the UI thread share; the worker holds it too, so it
// lives until both are done with it.
struct TRunState {
    std::atomic<bool> Cancel{false};
    std::mutex Mutex;
    std::condition_variable Changed;
    bool Finished = false;           // under Mutex
    std::size_t Done = 0, Total = 0; // under Mutex
    std::string Latest;              // under Mutex
    TExportJobResult Result;         // the worker's until Finished
    int WriteFault = 0;              // the worker's until Finished
};

void Work(const std::shared_ptr<TRunState>& state, const TExportJob& job,
          const TTagEncoding& encoding) {
    TRunState& s = *state;
    s.Result = RunExportJob(
        job, encoding,
        [&s](std::size_t done, std::size_t total, const std::string& path) {
            {
                std::lock_guard<std::mutex> lock(s.Mutex);
                s.Done = done;
                s.Total = total;
                s.Latest = path;
            }
            s.Changed.notify_all();
        },
        &s.Cancel);
    if (s.Result.End == TExportJobEnd::Built)
        s.WriteFault = WriteExportFile(job.Settings.OutputFile, s.Result.Text, &s.Cancel);
    {
        std::lock_guard<std::mutex> lock(s.Mutex);
        s.Finished = true;
    }
    s.Changed.notify_all();
}

// Shows the progress until the worker is done; Cancel asks it to stop.
void WaitFor(TRunState& state, TProgress& progress) {
    std::unique_lock<std::mutex> lock(state.Mutex);
    while (!state.Finished) {
        const std::size_t done = state.Done, total = state.Total;
        const QString latest = Shown(state.Latest);
        lock.unlock();
        const QString label =
            total == 0 ? Tr("Looking for files...")
                       : Tr("%1 of %2 files analysed\n%3").arg(done).arg(total).arg(latest);
        if (!progress.Update(static_cast<qint64>(done), static_cast<qint64>(total), label))
            state.Cancel = true;
        lock.lock();
        state.Changed.wait_for(lock, std::chrono::milliseconds(50));
    }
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

    auto state = std::make_shared<TRunState>();
    {
        std::unique_ptr<TProgress> progress = dialogs.StartProgress(parent, Tr("Export List"));
        // A Cancel before the work starts is kept like any other.
        if (!progress->Update(0, 0, Tr("Looking for files..."))) state->Cancel = true;
        // The worker takes copies: the job and the code page it reads stay
        // its own whatever the window does meanwhile.
        QFuture<void> work =
            QtConcurrent::run([state, job, encoding] { Work(state, job, encoding); });
        WaitFor(*state, *progress);
        work.waitForFinished();
    }

    const TExportJobResult& result = state->Result;
    if (result.End == TExportJobEnd::Cancelled || state->WriteFault == ECANCELED)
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
    if (state->WriteFault != 0) {
        QString text =
            Tr("\"%1\" could not be written: %2")
                .arg(outputShown, QString::fromStdString(ErrnoMessage(state->WriteFault)));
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
