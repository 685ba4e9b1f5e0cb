// The window in the language a user asks for: started under LANGUAGE=de or
// LANGUAGE=ru (ctest runs it under both), with the translations the build
// made and Qt's own, loaded as the program loads them at start. Its menus,
// status bar, inspector and dialogs read in that language, every menu keeps
// its access keys apart, Qt's standard buttons follow, and the plural forms
// are the language's own.

#include "SourcePlurals.h"
#include "TagWindowDriver.h"
#include "WindowFixture.h"
#include "analysis/MPEGAudio.h"
#include "editor/tagpair/ShownId3v2.h"
#include "window/bars/BarManager.h"
#include "window/inspector/Id3v2Rows.h"
#include "window/inspector/Inspector.h"
#include "window/inspector/InspectorRows.h"
#include "window/main/MainWindow.h"
#include "window/main/Translations.h"
#include "window/shell/ShellContextMenu.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <map>

using R = TInfoRowId;

namespace {

// What a user of each language reads. Written out here, not taken from the
// .ts files, so that a translation lost or put in the wrong place shows.
struct TLanguage {
    QStringList MenuTitles;
    QStringList FileMenuHas;
    QString Cancel;
    QString Yes;
    QString Objects; // the first status panel with 3 objects
    QString TitleCaption;
    QString Version;    // MPEG-1 Layer III
    QString SampleRate; // 44100 Hz
    QString BitRate;    // 128 kbit/s
    QString Mode;       // joint stereo
    QString No;         // a check row without its flag, as a screen reader reads it
    // The question before moving n items to the trash, by n.
    std::map<int, QString> TrashQuestions;
    QStringList EncodingWarningHas; // the warning about an unusable code page
    QString Id3v2Caption;           // the ID3v2 category
    QString NoId3v2;                // its version row for a file without the tag
    QString FiveBytesNote;          // the note on a file of five bytes
};

const std::map<QString, TLanguage>& Languages() {
    static const std::map<QString, TLanguage> languages = {
        {QStringLiteral("de"),
         {{"&Datei", "&Bearbeiten", "&Ansicht", "&Hilfe"},
          {"&Zuletzt besuchte Ordner", "&Löschen", "Tag &speichern", "Liste e&xportieren...",
           "&Beenden"},
          "Abbrechen",
          "&Ja",
          " Objekte: 3",
          "Titel",
          "MPEG 1.0 Layer 3",
          "44100 Hz",
          "128 kbit/s",
          "Joint Stereo",
          "Nein",
          {{1, "Das ausgewählte Element in den Papierkorb verschieben?"},
           {2, "Die 2 ausgewählten Elemente in den Papierkorb verschieben?"},
           {21, "Die 21 ausgewählten Elemente in den Papierkorb verschieben?"}},
          {"Die Tag-Kodierung „NOPE“", "unbekannte Codepage „NOPE“"},
          "ID3v2-Tag    <nur lesbar>",
          "keiner",
          "c.mp3: kein MPEG-Audio: nur 5 Byte"}},
        {QStringLiteral("ru"),
         {{"&Файл", "&Правка", "&Вид", "&Справка"},
          {"Не&давние папки", "&Удалить", "Со&хранить тег", "&Экспорт списка...", "В&ыход"},
          "Отмена",
          "&Да",
          " Объектов: 3",
          "Название",
          "MPEG 1.0, уровень 3",
          "44100 Гц",
          "128 кбит/с",
          "Joint Stereo",
          "Нет",
          // One, few and many, by the last two digits.
          {{1, "Переместить 1 выбранный объект в корзину?"},
           {2, "Переместить 2 выбранных объекта в корзину?"},
           {5, "Переместить 5 выбранных объектов в корзину?"},
           {11, "Переместить 11 выбранных объектов в корзину?"},
           {21, "Переместить 21 выбранный объект в корзину?"},
           {24, "Переместить 24 выбранных объекта в корзину?"},
           {112, "Переместить 112 выбранных объектов в корзину?"}},
          {"Кодировку тегов «NOPE»", "неизвестная кодовая страница «NOPE»"},
          "Тег ID3v2    <только чтение>",
          "нет",
          "c.mp3: не аудио MPEG: всего 5 Б"}},
    };
    return languages;
}

// The letter after each single "&" of the menu's entries, lower case.
QStringList AccessKeys(const QList<QAction*>& actions) {
    QStringList keys;
    for (const QAction* action : actions) {
        QString text = action->text();
        text.replace(QLatin1String("&&"), QString());
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        if (at >= 0 && at + 1 < text.size()) keys << text.mid(at + 1, 1).toLower();
    }
    return keys;
}

QString Repeated(const QStringList& keys) {
    for (qsizetype i = 0; i < keys.size(); ++i)
        if (keys.indexOf(keys[i], i + 1) > 0) return keys[i];
    return {};
}

QString Shown(const TfmMain& window, R row, int role = Qt::DisplayRole) {
    const TInspectorModel* rows = window.MpegInspector->Rows();
    return rows->index(InspectorIndex(row), TInspectorModel::ValueColumn).data(role).toString();
}

} // namespace

class TTranslatedWindowTest : public QObject {
    Q_OBJECT

    QString Language;
    const TLanguage* Expected = nullptr;
    TTranslations Translations;

private slots:
    void initTestCase() {
        Language = qEnvironmentVariable("LANGUAGE");
        const auto found = Languages().find(Language);
        if (found == Languages().end())
            QSKIP("runs under LANGUAGE=de or LANGUAGE=ru (ctest runs it under both)");
        Expected = &found->second;
        // The fixtures' English plural forms first, as the program has them
        // beneath the language it loads: they must not cover its own.
        InstallSourcePlurals();
        // As the program does at start: the languages the desktop asks for.
        QCOMPARE(Translations.Install(QLocale::system().uiLanguages(),
                                      QStringLiteral(KORVID_TRANSLATIONS_BUILD_DIR),
                                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)),
                 Language);
    }

    void TheMenusReadInTheLanguage() {
        TWindowFixture fixture;
        auto window = fixture.Open();
        QStringList titles;
        for (const QAction* menu : window->menuBar()->actions())
            titles << menu->text();
        QCOMPARE(titles, Expected->MenuTitles);
        QStringList file;
        for (const QAction* item : window->BarManager->Menu(QStringLiteral("bbFile"))->actions())
            file << item->text();
        for (const QString& item : Expected->FileMenuHas)
            QVERIFY2(file.contains(item), qPrintable(file.join(QStringLiteral(" | "))));
    }

    void EveryMenuKeepsItsAccessKeysApart() {
        TWindowFixture fixture;
        auto window = fixture.Open();
        QVERIFY(Repeated(AccessKeys(window->menuBar()->actions())).isEmpty());
        // Every menu and the menus within them (Recent Folders, the code
        // pages).
        QList<QMenu*> menus;
        for (QAction* title : window->menuBar()->actions())
            menus << title->menu();
        for (qsizetype i = 0; i < menus.size(); ++i) {
            const QStringList keys = AccessKeys(menus[i]->actions());
            QVERIFY2(Repeated(keys).isEmpty(),
                     qPrintable(menus[i]->title() + QStringLiteral(": ") + Repeated(keys)));
            for (QAction* item : menus[i]->actions())
                if (item->menu()) menus << item->menu();
        }
        QVERIFY(menus.size() > window->menuBar()->actions().size());
        QMenu* shell = MakeShellMenu(
            window.get(), true, true, [](const QString&) {}, true);
        const QStringList keys = AccessKeys(shell->actions());
        QCOMPARE(keys.size(), static_cast<qsizetype>(std::size(ShellMenuEntries)));
        QVERIFY2(Repeated(keys).isEmpty(), qPrintable(Repeated(keys)));
        delete shell;
    }

    void QtsOwnButtonsFollow() {
        QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), Expected->Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Yes)->text(), Expected->Yes);
    }

    void TheStatusBarAndTheFileReadInTheLanguage() {
        TWindowFixture fixture;
        QVERIFY(WriteFileBytes(
            fixture.Home("a.mp3"),
            Mp3WithTag(fixtures::TrackTag("Alpha", "Artist", "Album", "1999", "Note", 3, 17))));
        QVERIFY(WriteFileBytes(fixture.Home("b.mp3"), Mp3WithoutTag()));
        QVERIFY(QDir(fixture.Home()).mkdir(QStringLiteral("folder")));
        auto window = fixture.Open();
        QTRY_COMPARE(window->StatusPanels[0]->text(), Expected->Objects);
        QVERIFY(ClickListItem(*window, QStringLiteral("a.mp3")));

        const TInspectorModel* rows = window->MpegInspector->Rows();
        QCOMPARE(rows->Row(InspectorIndex(R::irTitle)).Caption, Expected->TitleCaption);
        QCOMPARE(Shown(*window, R::irVersion), Expected->Version);
        QCOMPARE(Shown(*window, R::irSampleRate), Expected->SampleRate);
        QCOMPARE(Shown(*window, R::irBitRate), Expected->BitRate);
        QCOMPARE(Shown(*window, R::irMode), Expected->Mode);
        // The box shows the value; a screen reader reads it in the language.
        QCOMPARE(Shown(*window, R::irCopyrighted, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(Shown(*window, R::irOriginal, Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(Shown(*window, R::irCopyrighted, Qt::AccessibleTextRole), Expected->No);
        // The user's own texts stay as they are.
        QCOMPARE(Shown(*window, R::irTitle), QStringLiteral("Alpha"));
        QCOMPARE(Shown(*window, R::irGenre), QStringLiteral("Rock"));

        // What the window shows in the language is never what it saves.
        QVERIFY(TypeIntoRow(*window, R::irTitle, QStringLiteral("Beta")));
        fixture.Dialogs.Answers = {true};
        QVERIFY(ClickCommand(*window, "bbSaveTag"));
        QCOMPARE(window->GetEditState(), esTagged);
        TMPEGAudio audio;
        audio.SetFileName(fixture.Home("a.mp3").toStdString());
        QCOMPARE(audio.LoadFile(), 0);
        QCOMPARE(std::string(audio.Info.Title.View()), std::string("Beta"));
        QCOMPARE(int(audio.Info.Genre), 17);
        QCOMPARE(int(audio.Info.Track), 3);
    }

    void TheId3v2CategoryAndAFileThatIsNoAudioReadInTheLanguage() {
        TWindowFixture fixture;
        QVERIFY(WriteFileBytes(fixture.Home("a.mp3"), Mp3WithoutTag()));
        QVERIFY(WriteFileBytes(fixture.Home("c.mp3"), fixtures::Bytes(5, 'x')));
        auto window = fixture.Open();
        QVERIFY(ClickListItem(*window, QStringLiteral("a.mp3")));
        const int version = Id3v2InspectorIndex(TId3v2RowId::irV2Version);
        QCOMPARE(window->MpegInspector->Rows()
                     ->Row(Id3v2InspectorIndex(TId3v2RowId::irID3v2Info))
                     .Caption,
                 Expected->Id3v2Caption);
        // Its tag is read off the window's thread.
        QTRY_COMPARE(window->MpegInspector->Text(version), Expected->NoId3v2);
        // A file that is no audio says why, with the bytes looked at.
        QVERIFY(ClickListItem(*window, QStringLiteral("c.mp3")));
        QCOMPARE(window->StatusPanels[3]->text(), Expected->FiveBytesNote);
    }

    void CountsTakeTheLanguagesPluralForms() {
        for (const auto& [count, question] : Expected->TrashQuestions)
            QCOMPARE(QCoreApplication::translate("TShellOperations",
                                                 "Move the %n selected item(s) to the trash?",
                                                 nullptr, count),
                     question);
        // And so the window asks.
        TWindowFixture fixture;
        QVERIFY(WriteFileBytes(fixture.Home("a.mp3"), Mp3WithoutTag()));
        QVERIFY(WriteFileBytes(fixture.Home("b.mp3"), Mp3WithoutTag()));
        auto window = fixture.Open();
        QVERIFY(ClickListItem(*window, QStringLiteral("a.mp3")));
        QVERIFY(ClickListItem(*window, QStringLiteral("b.mp3"), Qt::ControlModifier));
        window->bbDeleteClick(window.get());
        QVERIFY(!fixture.Dialogs.Calls.empty());
        QCOMPARE(fixture.Dialogs.Calls.back().Text, Expected->TrashQuestions.at(2));
    }

    void AReasonOfTheLibraryReadsInTheLanguage() {
        TWindowFixture fixture;
        QFile settings(fixture.SettingsFile());
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[MP3]\nTagEncoding=NOPE\n");
        settings.close();
        auto window = fixture.Open();
        QString warnings;
        for (const TRecordingDialogs::TCall& call : fixture.Dialogs.Calls)
            if (call.Kind == TRecordingDialogs::TKind::Warning) warnings += call.Text;
        for (const QString& part : Expected->EncodingWarningHas)
            QVERIFY2(warnings.contains(part), qPrintable(warnings));
    }
};

QTEST_MAIN(TTranslatedWindowTest)
#include "TranslatedWindowTest.moc"
