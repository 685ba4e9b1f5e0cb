// The code page of the tags in the window: View › Tag Code Page changes
// what the inspector, the tag columns and the saves read and write, and is
// remembered; Other... takes any page iconv knows; Detect ranks the pages
// for the folder or the selection and changes nothing until one is chosen.

#include "TagWindowDriver.h"
#include "WindowFixture.h"
#include "analysis/TagEncoding.h"
#include "window/bars/BarManager.h"
#include "window/main/MainWindow.h"
#include "window/settings/IniFile.h"
#include "window/shell/FileTags.h"
#include "window/shell/FolderModel.h"
#include "window/shell/ShellList.h"

#include <QAction>
#include <QMenu>
#include <QTest>

using R = TInfoRowId;
using TKind = TRecordingDialogs::TKind;

namespace {

std::string In(const char* codePage, const char* text) {
    return TTagEncoding(codePage).Encode(text).Bytes;
}

} // namespace

class TTagCodePageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowFixture> Fixture;
    std::unique_ptr<TfmMain> Window;

    QString Home(const QString& name) const { return Fixture->Home(name); }
    // A file tagged in `codePage`.
    void Tagged(const QString& name, const char* codePage, const char* title, const char* artist,
                const char* album = "") {
        QVERIFY(WriteFileBytes(
            Home(name), Mp3WithTag(fixtures::TrackTag(In(codePage, title), In(codePage, artist),
                                                      In(codePage, album), "1988", "", 1, 17))));
    }
    QAction* Choice(const char* name) const {
        return Window->findChild<QAction*>(QStringLiteral("CodePage_") + QLatin1String(name));
    }
    QString CheckedChoice() const {
        const QMenu* menu = Window->BarManager->Menu(QStringLiteral("bbTagCodePage"));
        for (const QAction* action : menu->actions())
            if (action->isChecked()) return action->data().toString();
        return {};
    }
    void Open() {
        Window = Fixture->Open();
        QVERIFY(Window);
    }
    void Trigger(const char* item) {
        Window->BarManager->Item(QString::fromLatin1(item))->trigger();
    }

private slots:
    void init() { Fixture = std::make_unique<TWindowFixture>(); }
    void cleanup() {
        Window.reset();
        Fixture.reset();
    }

    void theMenuSetsWhatIsShownAndWrittenAndItIsRemembered() {
        Tagged("kino.mp3", "WINDOWS-1251", "Группа крови", "Кино");
        Open();
        QCOMPARE(CheckedChoice(), QStringLiteral("ISO-8859-1"));
        Window->ShellList->SetTagColumns(true);
        QVERIFY(ClickListItem(*Window, QStringLiteral("kino.mp3")));
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Ãðóïïà êðîâè"));

        Choice("WINDOWS-1251")->trigger();
        QCOMPARE(CheckedChoice(), QStringLiteral("WINDOWS-1251"));
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Группа крови"));
        QCOMPARE(RowText(*Window, R::irArtist), QStringLiteral("Кино"));
        // The list's tag columns read their files again.
        const TFolderModel& model = *Window->ShellList->Model();
        const int row = model.RowOfName("kino.mp3");
        QTRY_VERIFY(model.TagsAt(row) &&
                    model.TagsAt(row)->Title == QStringLiteral("Группа крови"));
        // A save writes in it.
        QVERIFY(TypeIntoRow(*Window, R::irAlbum, QStringLiteral("Звезда")));
        Fixture->Dialogs.Answers = {true};
        QVERIFY(ClickCommand(*Window, "bbSaveTag"));
        QCOMPARE(LastBlock(Home("kino.mp3")).mid(63, 7),
                 QByteArray::fromStdString(In("WINDOWS-1251", "Звезда")) + '\0');

        // Kept in the settings file, and read at the next start.
        Window.reset();
        TIniFile ini;
        QCOMPARE(ini.Load(Fixture->SettingsFile()), TIniFile::TLoadResult::Loaded);
        QCOMPARE(ini.ReadString(QStringLiteral("MP3"), QStringLiteral("TagEncoding")),
                 QStringLiteral("WINDOWS-1251"));
        Open();
        QCOMPARE(CheckedChoice(), QStringLiteral("WINDOWS-1251"));
        QVERIFY(ClickListItem(*Window, QStringLiteral("kino.mp3")));
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Группа крови"));
    }

    // A page the menu does not list, by any name iconv knows; a name it
    // does not know changes nothing.
    void otherTakesAnyPageIconvKnows() {
        Tagged("dos.mp3", "CP866", "Кино", "Цой");
        Open();
        QVERIFY(ClickListItem(*Window, QStringLiteral("dos.mp3")));
        Fixture->Dialogs.TextAnswers = {QStringLiteral("NO-SUCH-PAGE")};
        Trigger("bbOtherCodePage");
        const auto warnings = Fixture->Dialogs.Of(TKind::Warning);
        QCOMPARE(warnings.size(), std::size_t(1));
        QVERIFY2(warnings[0].Text.startsWith(
                     QStringLiteral("The code page \"NO-SUCH-PAGE\" cannot be used: ")),
                 qPrintable(warnings[0].Text));
        QCOMPARE(Window->GetTagEncoding().Name(), std::string("ISO-8859-1"));
        QCOMPARE(CheckedChoice(), QStringLiteral("ISO-8859-1"));

        Fixture->Dialogs.TextAnswers = {QStringLiteral(" CP866 ")};
        Trigger("bbOtherCodePage");
        QCOMPARE(Window->GetTagEncoding().Name(), std::string("CP866"));
        QCOMPARE(RowText(*Window, R::irTitle), QStringLiteral("Кино"));
        QCOMPARE(CheckedChoice(), QString());
        // Cancelled, nothing changes.
        Trigger("bbOtherCodePage");
        QCOMPARE(Window->GetTagEncoding().Name(), std::string("CP866"));
    }

    // Detect shows the best pages side by side with the texts as each reads
    // them; nothing changes until one is chosen. The folder, or the
    // selection when more than one file is selected.
    void detectChangesNothingUntilAPageIsChosen() {
        Tagged("1.mp3", "WINDOWS-1251", "Группа крови", "Кино", "Группа крови");
        Tagged("2.mp3", "WINDOWS-1251", "Беспечный ангел", "Ария", "Герой асфальта");
        Tagged("3.mp3", "WINDOWS-1251", "Выхода нет", "Сплин", "Гранатовый альбом");
        Tagged("4.mp3", "WINDOWS-1250", "Dziwny jest ten świat", "Czesław Niemen",
               "Sen o Warszawie");
        Tagged("5.mp3", "WINDOWS-1250", "Těšínská", "Jaromír Nohavica", "Divné století");
        Open();
        QVERIFY(ClickListItem(*Window, QStringLiteral("1.mp3")));

        Trigger("bbDetectCodePage");
        QCOMPARE(Fixture->Dialogs.CodePageChoices.size(), std::size_t(1));
        const std::vector<TCodePageCandidate>& candidates = Fixture->Dialogs.CodePageChoices[0];
        QCOMPARE(candidates.size(), std::size_t(3));
        QCOMPARE(candidates[0].Name, QStringLiteral("WINDOWS-1251"));
        QVERIFY(candidates[0].Score > candidates[1].Score);
        QVERIFY(candidates[0].Texts.contains(QStringLiteral("Группа крови")));
        QCOMPARE(candidates[1].Texts.size(), candidates[0].Texts.size());
        QVERIFY2(Fixture->Dialogs.Of(TKind::CodePage)[0].Text.startsWith(
                     QStringLiteral("The ID3 tags of the files of this folder read best in "
                                    "Cyrillic (Windows-1251).")),
                 qPrintable(Fixture->Dialogs.Of(TKind::CodePage)[0].Text));
        QCOMPARE(Window->GetTagEncoding().Name(), std::string("ISO-8859-1"));

        // The two Central European files selected: their page, chosen.
        QVERIFY(ClickListItem(*Window, QStringLiteral("4.mp3")));
        QVERIFY(ClickListItem(*Window, QStringLiteral("5.mp3"), Qt::ControlModifier));
        Fixture->Dialogs.CodePageAnswers = {0};
        Trigger("bbDetectCodePage");
        QCOMPARE(Fixture->Dialogs.CodePageChoices.back()[0].Name, QStringLiteral("WINDOWS-1250"));
        QCOMPARE(Window->GetTagEncoding().Name(), std::string("WINDOWS-1250"));
        QCOMPARE(CheckedChoice(), QStringLiteral("WINDOWS-1250"));
        QCOMPARE(RowText(*Window, R::irArtist), QStringLiteral("Jaromír Nohavica"));
    }

    void detectSaysWhenThereIsNothingToTell() {
        QVERIFY(WriteFileBytes(Home("plain.mp3"), Mp3WithTag(fixtures::TrackTag(
                                                      "Kino", "Zvezda", "", "", "", 1, 17))));
        Open();
        Trigger("bbDetectCodePage");
        QVERIFY(Fixture->Dialogs.CodePageChoices.empty());
        QCOMPARE(Fixture->Dialogs.Of(TKind::Information).size(), std::size_t(1));
    }
};

QTEST_MAIN(TTagCodePageTest)
#include "TagCodePageTest.moc"
