// Work off the UI thread: the window keeps serving, progress and Cancel
// reach the work, and a question asked meanwhile takes the mouse and the
// keys whether or not the progress box is up.

#include "window/common/BackgroundWork.h"
#include "window/common/ProgressBox.h"
#include "window/main/MessageBoxDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A display that records what it was shown and cancels once told so.
class TRecordingProgress : public TProgress {
public:
    qint64 CancelAt = -1; // cancel once done reaches this; -1: never
    qint64 LastDone = 0;
    int Updates = 0;
    bool Update(qint64 done, qint64, const QString&) override {
        ++Updates;
        LastDone = done;
        return CancelAt < 0 || done < CancelAt;
    }
};

QMessageBox* OpenQuestion() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->objectName() == QLatin1String("ClashDialog"))
            return qobject_cast<QMessageBox*>(widget);
    return nullptr;
}

QAbstractButton* Button(QMessageBox* box, const QString& text) {
    for (QAbstractButton* button : box->buttons())
        if (button->text().remove(QLatin1Char('&')) == text) return button;
    return nullptr;
}

} // namespace

class TBackgroundWorkTest : public QObject {
    Q_OBJECT

private slots:
    void TheWindowKeepsServingWhileWorkRuns() {
        TRecordingProgress display;
        int ticks = 0;
        QTimer timer;
        timer.setInterval(10);
        connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start();
        RunInBackground(display, [](TWorkControl&) { std::this_thread::sleep_for(400ms); });
        // On the UI thread the timer would not have fired once.
        QVERIFY2(ticks >= 3, qPrintable(QString::number(ticks)));
        QVERIFY(display.Updates >= 2);
    }

    void ProgressReachesTheDisplayAndCancelTheWork() {
        TRecordingProgress display;
        display.CancelAt = 20;
        qint64 reached = 0;
        RunInBackground(display, [&](TWorkControl& control) {
            for (reached = 0; !control.Cancelled(); ++reached) {
                control.Report(reached, 0, QStringLiteral("item"));
                std::this_thread::sleep_for(1ms);
            }
        });
        QVERIFY(display.LastDone >= 20);
        QVERIFY(reached >= 20);
    }

    void ACancelBeforeTheStartStopsTheWorkAtOnce() {
        TRecordingProgress display;
        display.CancelAt = 0;
        bool cancelled = false;
        RunInBackground(display, [&](TWorkControl& control) { cancelled = control.Cancelled(); });
        QVERIFY(cancelled);
    }

    void AFailureOfTheWorkComesBackHere() {
        TRecordingProgress display;
        bool caught = false;
        try {
            RunInBackground(display, [](TWorkControl&) { throw std::runtime_error("disk gone"); });
        } catch (const std::runtime_error& error) {
            caught = QLatin1String(error.what()) == QLatin1String("disk gone");
        }
        QVERIFY(caught);
    }

    // An application asked to quit runs no new event loop; work started
    // then is still waited for, and its question still answered here.
    void WorkWhileTheApplicationQuitsRunsToItsEnd() {
        TRecordingProgress display;
        int answer = 0;
        bool returnedAfterTheWork = false;
        QTimer::singleShot(0, [&] {
            QCoreApplication::exit(0);
            bool done = false;
            RunInBackground(display, [&](TWorkControl& control) {
                std::this_thread::sleep_for(100ms);
                answer = control.Ask<int>([](QWidget*) { return 7; });
                done = true;
            });
            returnedAfterTheWork = done;
        });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(returnedAfterTheWork);
        QCOMPARE(answer, 7);
    }

    void AQuestionTakesTheMouseAndTheKeys_data() {
        QTest::addColumn<int>("askAfter");
        QTest::addColumn<bool>("mouse");
        // Asked at once, the box would come up half a second later over
        // the question; asked later, the box is up already.
        QTest::newRow("asked at once, clicked") << 0 << true;
        QTest::newRow("asked at once, keys") << 0 << false;
        QTest::newRow("asked with the box up, clicked") << 800 << true;
        QTest::newRow("asked with the box up, keys") << 800 << false;
    }

    void AQuestionTakesTheMouseAndTheKeys() {
        QFETCH(int, askAfter);
        QFETCH(bool, mouse);
        QWidget window;
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TMessageBoxDialogs dialogs;
        TProgressBox box(&window, QStringLiteral("Copying files"));

        // Once the question is up, wait past the box's delay, then answer
        // as a user would, through the window system (where a window that
        // a modal one blocks gets nothing).
        bool answered = false;
        bool boxOverQuestion = false;
        QTimer watch;
        watch.setInterval(20);
        connect(&watch, &QTimer::timeout, [&] {
            QMessageBox* question = OpenQuestion();
            if (question == nullptr || answered) return;
            answered = true;
            watch.stop();
            QTest::qWait(700);
            QVERIFY(QTest::qWaitForWindowExposed(question));
            boxOverQuestion = box.isVisible() && question->parentWidget() != &box;
            if (mouse) {
                QAbstractButton* skip = Button(question, QStringLiteral("Skip"));
                QTest::mouseClick(question->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                  skip->mapTo(question, skip->rect().center()));
            } else {
                question->activateWindow();
                QTest::keyClick(question->windowHandle(), Qt::Key_K, Qt::AltModifier);
            }
        });
        watch.start();
        // A question left unanswered must not hang the test.
        QTimer::singleShot(10000, [] {
            if (QMessageBox* question = OpenQuestion()) question->reject();
        });

        TClashChoice choice{TClashAnswer::Cancel, false};
        RunInBackground(box, [&](TWorkControl& control) {
            std::this_thread::sleep_for(std::chrono::milliseconds(askAfter));
            choice = control.Ask<TClashChoice>([&](QWidget* over) {
                return dialogs.AskClash(over != nullptr ? over : &window,
                                        QStringLiteral("/in/a.mp3"), QStringLiteral("/to/a.mp3"),
                                        true);
            });
        });
        QVERIFY(answered);
        QVERIFY(!boxOverQuestion);
        QCOMPARE(int(choice.Answer), int(mouse ? TClashAnswer::Skip : TClashAnswer::KeepBoth));
    }
};

QTEST_MAIN(TBackgroundWorkTest)

#include "BackgroundWorkTest.moc"
