// The dialogs start where the user left them: the batch grid's file name
// pattern and rename template, Export List's files and template, and the
// list's sort order come back with the next start, through the settings
// file; a template file whose name is not UTF-8 comes back by its bytes.

#include "window/settings/RememberedChoices.h"
#include "TestFiles.h"
#include "WindowFixture.h"
#include "window/bars/BarManager.h"
#include "window/batch/BatchDialog.h"
#include "window/common/PosixPath.h"
#include "window/export/ExportDialog.h"
#include "window/main/MainWindow.h"
#include "window/settings/IniFile.h"
#include "window/shell/FolderModel.h"
#include "window/shell/ShellList.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>

namespace {

// Runs `drive` on the modal dialog of type T that the next command opens,
// then closes it.
template <class T> void DriveNextDialog(QObject* owner, std::function<void(T&)> drive) {
    // A modal dialog keeps the command that opened it from returning, so the test cannot act on it
    // in sequence. The timer goes on firing inside the dialog's own event loop. Call this before
    // triggering the command, and keep whatever `drive` captures by reference alive until the
    // command returns.
    auto* poll = new QTimer(owner);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, drive] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        // Until a dialog of the wanted type is in front, each tick does nothing and the timer
        // tries again.
        if (!dialog) return;
        // Stopped before `drive` runs: if that enters an event loop, another tick would drive the
        // same dialog again.
        poll->stop();
        drive(*dialog);
        // `drive` may have closed the dialog itself, as a click on its main button can. One still
        // open must be rejected, or the command would never return.
        if (dialog->isVisible()) dialog->reject();
        // This runs inside the timer's own signal, so it must not be deleted on the spot. If no
        // dialog ever comes, the owner deletes it.
        poll->deleteLater();
    });
    poll->start(10);
}

// Takes the rows from the model, so it sees the order the list really has and not just what the
// header claims.
QStringList ShownOrder(const TShellList& list) {
    QStringList names;
    for (int row = 0; row < list.Model()->Count(); ++row)
        names << list.Model()->EntryAt(row).Shown;
    return names;
}

} // namespace

class TRememberedChoicesTest : public QObject {
    Q_OBJECT

private slots:
    void TheSettingsKeepTheChoicesByteForByte() {
        TRememberedChoices choices;
        // Percent signs, commas, blanks and a dash outside ASCII all have to pass through the INI
        // text unchanged.
        choices.NamePattern = QStringLiteral("%TR% - %A% - %T%");
        choices.RenameTemplate = QStringLiteral("%A,T% – %T,T%");
        choices.ExportSource = TExportSource::FolderAndSubfolders;
        // The name holds a byte that is not UTF-8 and a literal "%20". The latter must come back
        // as three characters; unescaped once too often, it would turn into a blank.
        choices.ExportTemplateFile = QByteArray("/t/caf\xe9 %20.tpl");
        TIniFile ini;
        WriteRememberedChoices(ini, choices);
        // A second object filled from the text makes the values go through their written form,
        // without a file on disk.
        TIniFile again;
        QVERIFY(again.FromText(ini.ToText()));
        const TRememberedChoices read = ReadRememberedChoices(again);
        QCOMPARE(read.NamePattern, choices.NamePattern);
        QCOMPARE(read.RenameTemplate, choices.RenameTemplate);
        QVERIFY(read.ExportSource == TExportSource::FolderAndSubfolders);
        // With a template file set, no preset comes back: the two exclude each other.
        QCOMPARE(read.ExportPreset, QString());
        QCOMPARE(read.ExportTemplateFile, choices.ExportTemplateFile);

        // A preset stands instead of a file; an unknown source is none.
        QVERIFY(again.FromText(QStringLiteral("[Export]\nSource=everything\nTemplate=csv\n")));
        const TRememberedChoices preset = ReadRememberedChoices(again);
        // The unknown word leaves the source unset and does not spoil the rest of the section: the
        // preset is still read.
        QVERIFY(!preset.ExportSource);
        QCOMPARE(preset.ExportPreset, QStringLiteral("csv"));
    }

    void TheBatchGridStartsWithTheLastPatternAndTemplate() {
        TWindowFixture fixture;
        WriteMp3File(fixture.Home("a.mp3"), "A");
        // Both starts share the fixture and with it the settings file. The first finds the
        // defaults and changes them, the second must find the changes.
        for (int start = 0; start < 2; ++start) {
            std::unique_ptr<TfmMain> window = fixture.Open();
            QVERIFY(window);
            TShellList& list = *window->ShellList;
            // The command works on the selected files, so the row is selected before it is
            // triggered.
            list.Selection()->select(list.ItemIndex(QStringLiteral("a.mp3")),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
            QString pattern, templ;
            DriveNextDialog<TBatchDialog>(window.get(), [&](TBatchDialog& dialog) {
                auto* patternField = dialog.findChild<QLineEdit*>(QStringLiteral("NamePattern"));
                auto* templateField =
                    dialog.findChild<QLineEdit*>(QStringLiteral("RenameTemplate"));
                // Read before anything is typed, so these hold what the dialog started with and
                // not what the first start enters below.
                pattern = patternField->text();
                templ = templateField->text();
                if (start == 0) {
                    patternField->setText(QStringLiteral("%A% - %T%"));
                    templateField->setText(QStringLiteral("%T,T%"));
                }
            });
            // Returns only after the dialog has been driven and closed, so both texts are filled
            // by the next line. The helper rejects the dialog, which means the fields are
            // remembered even when the user cancels.
            window->BarManager->Item(QStringLiteral("bbTagFiles"))->trigger();
            if (start == 0) {
                // What a user without any settings gets: no pattern, and a template of track,
                // artist and title.
                QCOMPARE(pattern, QString());
                QCOMPARE(templ, QStringLiteral("%TR,R,2,0% - %A,T% - %T,T%"));
            } else {
                QCOMPARE(pattern, QStringLiteral("%A% - %T%"));
                QCOMPARE(templ, QStringLiteral("%T,T%"));
            }
            // Closing comes before the next start, which must find the choices in the settings
            // file.
            QVERIFY(window->close());
        }
    }

    void ExportListStartsWithTheLastFilesAndTemplate() {
        TWindowFixture fixture;
        WriteMp3File(fixture.Home("a.mp3"), "A");
        for (int start = 0; start < 2; ++start) {
            std::unique_ptr<TfmMain> window = fixture.Open();
            QVERIFY(window);
            bool subfolders = false;
            QString preset;
            DriveNextDialog<TExportDialog>(window.get(), [&](TExportDialog& dialog) {
                auto* box = dialog.findChild<QComboBox*>(QStringLiteral("cbTemplate"));
                auto* deep =
                    dialog.findChild<QRadioButton*>(QStringLiteral("rbFolderAndSubfolders"));
                subfolders = deep->isChecked();
                preset = box->currentText();
                if (start == 0) {
                    deep->click();
                    // Setting the index from code does not emit activated, which Qt keeps for a
                    // choice made by the user. It is emitted by hand below, so that the dialog
                    // reacts as it would to a real pick.
                    box->setCurrentIndex(2);
                    emit box->activated(2);
                    // Replaces the text read above: the first start has to hand on the name of the
                    // template it picked, not of the one it found.
                    preset = box->currentText();
                    // The choices are remembered once a list is written.
                    dialog.findChild<QPushButton*>(QStringLiteral("btExport"))->click();
                }
            });
            // Static, because the name picked in the first pass is needed in the second, and an
            // ordinary local would start empty again.
            static QString chosen;
            window->BarManager->Item(QStringLiteral("bbExportList"))->trigger();
            if (start == 0) {
                // Read before the click, so this is the default and not the choice just made.
                QVERIFY(!subfolders);
                chosen = preset;
            } else {
                QVERIFY(subfolders);
                QCOMPARE(preset, chosen);
            }
            QVERIFY(window->close());
        }
    }

    void TheListKeepsItsSortOrder() {
        TWindowFixture fixture;
        // The sizes are chosen against the names: big.mp3 comes first by name and also by
        // descending size, 4000 bytes to 10. Only ascending size puts small.mp3 first. The
        // contents need not be real MP3 data.
        QVERIFY(WriteTestFile(fixture.Home("big.mp3"), QByteArray(4000, 'b')));
        QVERIFY(WriteTestFile(fixture.Home("small.mp3"), QByteArray(10, 's')));
        {
            std::unique_ptr<TfmMain> window = fixture.Open();
            QVERIFY(window);
            QCOMPARE(ShownOrder(*window->ShellList), QStringList({"big.mp3", "small.mp3"}));
            window->ShellList->ReportView()->sortByColumn(int(TListColumn::Size),
                                                          Qt::DescendingOrder);
            QCOMPARE(ShownOrder(*window->ShellList), QStringList({"big.mp3", "small.mp3"}));
            // The order to be remembered. It differs from the one a fresh list shows, so finding
            // it after the next start cannot be chance.
            window->ShellList->ReportView()->sortByColumn(int(TListColumn::Size),
                                                          Qt::AscendingOrder);
            QCOMPARE(ShownOrder(*window->ShellList), QStringList({"small.mp3", "big.mp3"}));
            QVERIFY(window->close());
        }
        std::unique_ptr<TfmMain> window = fixture.Open();
        QVERIFY(window);
        QCOMPARE(window->ShellList->SortColumn(), int(TListColumn::Size));
        QCOMPARE(window->ShellList->SortOrder(), Qt::AscendingOrder);
        // The arrow in the header must agree with the order in use, or the next click on a column
        // would start from the wrong state.
        QCOMPARE(window->ShellList->ReportView()->header()->sortIndicatorSection(),
                 int(TListColumn::Size));
        // The column is known as soon as the window is open, but the rows may still be on their
        // way, so this check waits.
        QTRY_COMPARE(ShownOrder(*window->ShellList), QStringList({"small.mp3", "big.mp3"}));
    }
};

QTEST_MAIN(TRememberedChoicesTest)

#include "RememberedChoicesTest.moc"
