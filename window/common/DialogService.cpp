/*
 * Supplies the answers a dialog service gives when a subclass overrides no more than Confirm,
 * Warning and Error, which have no body here. No dialog is opened and the parent goes unused, so a
 * call returns at once.
 */
#include "window/common/DialogService.h"

TDialogService::~TDialogService() = default;

namespace {

class TSilentProgress : public TProgress {
public:
    // True lets the work go on; the numbers and the item are dropped.
    bool Update(qint64, qint64, const QString&) override { return true; }
};

} // namespace

TClashChoice TDialogService::AskClash(QWidget*, const QString&, const QString&, bool) {
    // Applied to all, so that the one refusal also stands for any later clash.
    return {TClashAnswer::Cancel, true};
}

bool TDialogService::ConfirmPermanentDelete(QWidget*, const std::vector<TFileFailure>&) {
    return false;
}

std::unique_ptr<TProgress> TDialogService::StartProgress(QWidget*, const QString&) {
    return std::make_unique<TSilentProgress>();
}

void TDialogService::ShowProperties(QWidget*, const TFileProperties&) {}

void TDialogService::Information(QWidget*, const QString&) {}

QString TDialogService::ChooseOpenFile(QWidget*, const QString&, const QString&, const QString&) {
    return {};
}

QString TDialogService::ChooseSaveFile(QWidget*, const QString&, const QString&, const QString&) {
    return {};
}

TInterruptedBatchChoice TDialogService::AskInterruptedBatch(QWidget*, const QString&) {
    return TInterruptedBatchChoice::Later;
}

TSaveChoice TDialogService::AskSaveChanges(QWidget*, const QString&) {
    return TSaveChoice::Cancel;
}

int TDialogService::ChooseUndoDepth(QWidget*, const std::vector<TUndoHistoryRow>&) {
    // A count of operations, so 0 undoes nothing.
    return 0;
}

int TDialogService::ChooseCodePage(QWidget*, const QString&,
                                   const std::vector<TCodePageCandidate>&) {
    // Not 0, which is the index of the first candidate.
    return -1;
}

QString TDialogService::AskText(QWidget*, const QString&, const QString&, const QString&) {
    return {};
}

bool TDialogService::OpenLink(QWidget*, const QUrl&) {
    return false;
}

void TDialogService::AboutQt(QWidget*) {}

bool TDialogService::ConfirmTagCopy(QWidget*, const TTagCopyPreview&) {
    return false;
}
