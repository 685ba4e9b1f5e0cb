// The desktop's dialogs for the file commands' questions: the name clash
// with its four answers and "apply to all", and the permanent delete that
// defaults to No.

#include "SourcePlurals.h"
#include "window/files/PropertiesDialog.h"
#include "window/main/MessageBoxDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Once the next message box is up: ticks its check box when asked, then
// clicks the button whose text (without "&") is button.
void Press(const QString& button, bool tick, QString* text) {
    // A modal box keeps its caller waiting until it closes, so the press has to be queued before
    // the dialog is opened; the zero timer then fires inside the box's own event loop. The lambda
    // copies the pointer text, so the caller's string must outlive the box.
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // With no message box up, nothing is pressed and *text keeps its old value, so the
        // caller's check of the text fails.
        if (!box) return;
        *text = box->text();
        // A box without a check box ignores the wish to tick, which lets Clash ask for the tick in
        // every row.
        if (tick && box->checkBox()) box->checkBox()->setChecked(true);
        // A label that matches no button clicks nothing and the box stays open, so button must be
        // the exact visible text.
        for (QAbstractButton* b : box->buttons())
            if (b->text().remove(QLatin1Char('&')) == button) b->click();
    });
}

} // namespace

class TDialogQuestionsTest : public QObject {
    Q_OBJECT

private slots:
    // The counts read as the program words them: "1 file", "2 files".
    void initTestCase() { InstallSourcePlurals(); }
    // "several" goes into AskClash, while "answer" and "all" are what must come back. The
    // "replace" row expects all to be false although the test asks for the tick.
    void Clash_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("several");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("all");
        QTest::newRow("replace") << "Replace" << false << int(TClashAnswer::Replace) << false;
        QTest::newRow("skip all") << "Skip" << true << int(TClashAnswer::Skip) << true;
        QTest::newRow("keep both all")
            << "Keep both" << true << int(TClashAnswer::KeepBoth) << true;
        // Cancel carries the ticked box too: ApplyToAll reports the check box and does not depend
        // on the button chosen.
        QTest::newRow("cancel") << "Cancel" << true << int(TClashAnswer::Cancel) << true;
    }

    void Clash() {
        QFETCH(QString, button);
        QFETCH(bool, several);
        QFETCH(int, answer);
        QFETCH(bool, all);
        TMessageBoxDialogs dialogs;
        QString text;
        // Queued before AskClash, which returns when the button has been clicked; text is filled
        // by then.
        Press(button, true, &text);
        const TClashChoice choice = dialogs.AskClash(nullptr, QStringLiteral("/in/a.mp3"),
                                                     QStringLiteral("/to/a.mp3"), several);
        QCOMPARE(int(choice.Answer), answer);
        QCOMPARE(choice.ApplyToAll, all); // one item alone has no "apply to all"
        QVERIFY(text.contains(QStringLiteral("\"/to/a.mp3\" already exists")));
    }

    void PermanentDelete() {
        TMessageBoxDialogs dialogs;
        QString text;
        // No tick is asked for here. The first item's name starts with a dash and the second holds
        // a space, and both must appear as they are.
        Press(QStringLiteral("Yes"), false, &text);
        QVERIFY(dialogs.ConfirmPermanentDelete(
            nullptr, {{QStringLiteral("/m/-rf"), QStringLiteral("no trash on this disk")},
                      {QStringLiteral("/m/b c"), QStringLiteral("the trash is full")}}));
        // Every item with the reason the trash gave for it.
        QVERIFY(text.contains(
            QStringLiteral("/m/-rf: no trash on this disk\n/m/b c: the trash is full")));
        // One press serves one box, so the second question needs its own. An empty reason is
        // accepted as well.
        Press(QStringLiteral("No"), false, &text);
        QVERIFY(!dialogs.ConfirmPermanentDelete(nullptr, {{QStringLiteral("/m/x"), QString()}}));
    }

    void PropertiesDialogShowsTheFacts() {
        TFileProperties facts;
        facts.Name = QStringLiteral("album");
        facts.Location = QStringLiteral("/music");
        facts.Type = QStringLiteral("Folder");
        facts.Size = 2048;
        facts.Files = 3;
        facts.Folders = 1;
        facts.Permissions = QStringLiteral("rwxr-x---");
        facts.Owner = QStringLiteral("ann:audio");
        TPropertiesDialog dialog(facts);
        auto text = [&](const char* name) {
            auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
            return label ? label->text() : QStringLiteral("<none>");
        };
        QCOMPARE(text("PropName"), facts.Name);
        QCOMPARE(text("PropLocation"), facts.Location);
        QCOMPARE(text("PropType"), facts.Type);
        // The counts 3 and 1 cover the plural and the singular, "3 files, 1 folder", which need
        // the plurals installed by initTestCase.
        QCOMPARE(text("PropSize"), SizeText(2048) + QStringLiteral(", 3 files, 1 folder"));
        QCOMPARE(text("PropPermissions"), facts.Permissions);
        QCOMPARE(text("PropOwner"), facts.Owner);
        QCOMPARE(text("PropModified"), QStringLiteral("<none>")); // none given
    }

    void BaseServiceChangesNothing() {
        // Overrides just the three plain dialogs, so the calls below reach the versions that
        // TDialogService itself brings.
        struct TTagOnly : TDialogService {
            bool Confirm(QWidget*, const QString&) override { return true; }
            void Warning(QWidget*, const QString&) override {}
            void Error(QWidget*, const QString&) override {}
        } dialogs;
        // A service that cannot ask about a clash must answer Cancel, so nothing is replaced by
        // default.
        QCOMPARE(int(dialogs.AskClash(nullptr, {}, {}, true).Answer), int(TClashAnswer::Cancel));
        QVERIFY(!dialogs.ConfirmPermanentDelete(nullptr, {{QStringLiteral("/x"), QString()}}));
        // The result is used at once, so the base class has to return a real object, and its
        // Update must answer true although there is no display.
        QVERIFY(dialogs.StartProgress(nullptr, {})->Update(1, 2, {}));
    }
};

QTEST_MAIN(TDialogQuestionsTest)

#include "DialogQuestionsTest.moc"
