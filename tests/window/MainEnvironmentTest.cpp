/*
 * Checks that the window's journal folder is the one JournalFolder builds from the bytes of
 * XDG_STATE_HOME and HOME. Each data row puts both variables in place through TScopedEnv, works
 * out the expected folder from the same bytes, and compares it with what DesktopEnvironment finds
 * in the process environment. The two guards must live until that comparison is done; their
 * destructors then restore the old values.
 */
#include "window/main/MainEnvironment.h"
#include "RecordingDialogs.h"
#include "editor/journal/JournalStore.h"

#include <QTest>

#include <cstdlib>
#include <optional>
#include <string>

// Sets an environment variable for the test's lifetime and puts the old
// value back.
class TScopedEnv {
public:
    TScopedEnv(const char* name, const QByteArray& value) : Name(name) {
        // Copied before qputenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) Old = std::string(old);
        qputenv(name, value);
    }
    ~TScopedEnv() {
        if (Old)
            qputenv(Name, QByteArray::fromStdString(*Old));
        else
            qunsetenv(Name);
    }
    TScopedEnv(const TScopedEnv&) = delete;
    TScopedEnv& operator=(const TScopedEnv&) = delete;

private:
    // Not copied: the name must outlive the guard, as a literal does.
    const char* Name;
    std::optional<std::string> Old;
};

class TMainEnvironmentTest : public QObject {
    Q_OBJECT

private slots:
    // mirolta finds the journal by the variables' bytes; the window must
    // name the same folder, whatever the bytes are.
    void JournalFolderKeepsTheVariablesBytes_data() {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<QByteArray>("home");
        QTest::newRow("state folder not UTF-8")
            << QByteArray("/tmp/st\xE9t") << QByteArray("/home/u");
        // The state variable is set but empty here.
        QTest::newRow("home not UTF-8, no state folder")
            << QByteArray() << QByteArray("/home/j\xF6rg\xFF");
        QTest::newRow("UTF-8") << QByteArray("/tmp/\xC3\xA9t\xC3\xA9") << QByteArray("/home/u");
    }

    void JournalFolderKeepsTheVariablesBytes() {
        QFETCH(QByteArray, state);
        QFETCH(QByteArray, home);
        TScopedEnv stateVariable("XDG_STATE_HOME", state);
        TScopedEnv homeVariable("HOME", home);
        TRecordingDialogs dialogs;
        const std::string expected = JournalFolder(state.constData(), home.constData());
        QVERIFY(!expected.empty());
        QCOMPARE(DesktopEnvironment(dialogs).JournalFolder, expected);
    }
};

QTEST_MAIN(TMainEnvironmentTest)
#include "MainEnvironmentTest.moc"
