// The desktop's dialogs: each kind shows its text with its buttons and
// answers as the button chosen.

#include "window/main/MessageBoxDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Presses a button of the next message box that opens, once it is up.
void Answer(QMessageBox::StandardButton button, QString* text, QStringList* buttons,
            QMessageBox::Icon* icon) {
    // Queued before the dialog is called and run by the modal box's event loop. The three pointers
    // are copied, so what they point to must live until the box has closed.
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        *text = box->text();
        *icon = box->icon();
        // Labels are appended and not assigned: a list used for a second box has to be cleared
        // first.
        for (QAbstractButton* b : box->buttons())
            *buttons << b->text().remove(QLatin1Char('&'));
        // The button must be one that the box has, as button() gives null for others.
        box->button(button)->click();
    });
}

} // namespace

class TDialogServiceTest : public QObject {
    Q_OBJECT

private slots:
    // The button travels through the table as an int and is cast back in Confirm.
    void Confirm_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("no") << int(QMessageBox::No) << false;
    }

    void Confirm() {
        QFETCH(int, button);
        QFETCH(bool, answer);
        TMessageBoxDialogs dialogs;
        QString text;
        QStringList buttons;
        // Starts as NoIcon, so a box that was never seen cannot pass the comparison with Question.
        QMessageBox::Icon icon{};
        Answer(QMessageBox::StandardButton(button), &text, &buttons, &icon);
        QCOMPARE(dialogs.Confirm(nullptr, QStringLiteral("Do you want to?")), answer);
        QCOMPARE(text, QStringLiteral("Do you want to?"));
        // The order of the buttons depends on the platform's layout, so the names are sorted
        // before they are compared.
        buttons.sort();
        QCOMPARE(buttons, (QStringList{QStringLiteral("No"), QStringLiteral("Yes")}));
        QCOMPARE(icon, QMessageBox::Question);
    }

    void WarningAndError() {
        TMessageBoxDialogs dialogs;
        QString text;
        QStringList buttons;
        QMessageBox::Icon icon{};
        Answer(QMessageBox::Ok, &text, &buttons, &icon);
        dialogs.Warning(nullptr, QStringLiteral("Careful"));
        QCOMPARE(text, QStringLiteral("Careful"));
        QCOMPARE(buttons, QStringList{QStringLiteral("OK")});
        QCOMPARE(icon, QMessageBox::Warning);
        // Answer overwrites text and icon but adds to the list, which would otherwise hold "OK"
        // twice.
        buttons.clear();
        Answer(QMessageBox::Ok, &text, &buttons, &icon);
        dialogs.Error(nullptr, QStringLiteral("Broken"));
        QCOMPARE(text, QStringLiteral("Broken"));
        QCOMPARE(icon, QMessageBox::Critical);
    }
};

QTEST_MAIN(TDialogServiceTest)
#include "DialogServiceTest.moc"
