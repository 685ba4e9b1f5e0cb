// The property grid on its own: rows by name, texts without repaint,
// read-only and category rows, the in-place editors, the events.

#include "window/inspector/Inspector.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// Builds a row whose caption is its name without the first two letters: "irTitle" gives "Title". A
// Pick row also gets three entries, the first empty, so "Rock" has index 2.
TInspectorRow Row(const char* name, TRowKind kind, bool readOnly = false) {
    TInspectorRow row;
    row.Name = QString::fromLatin1(name);
    row.Caption = QString::fromLatin1(name).mid(2);
    row.Kind = kind;
    row.ReadOnly = readOnly;
    if (kind == TRowKind::Pick)
        row.PickList = {QString(), QStringLiteral("Blues"), QStringLiteral("Rock")};
    return row;
}

} // namespace

// Works on a fresh grid of five rows for each test: a heading, an editable text, an editable pick
// list, and a text and a check row that are both read-only. Tests address rows by the numbers
// AddRow returned and reach values through the model, so they see what the view sees. Signal spies
// are made after the setup, to count only what the test itself causes.
class TInspectorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TInspector> Grid;
    // Refilled by init() before each test, since Qt Test runs all of them on one object. The
    // starting -1 is also what FindRow returns for an unknown name.
    int Heading = -1, Title = -1, Genre = -1, Size = -1, Flag = -1;

    // Column 1 holds the values; column 0 holds the captions.
    QModelIndex Value(int row) const { return Grid->Rows()->index(row, 1); }

    // Focuses a row's value; the grid opens its editor when it has one.
    QWidget* Focus(int row) {
        Grid->setFocus();
        Grid->setCurrentIndex(Value(row));
        // Null when the grid opened no editor, which the tests of locked rows rely on.
        return Grid->indexWidget(Value(row));
    }

private slots:
    void init() {
        Grid = std::make_unique<TInspector>();
        Heading = Grid->AddRow(Row("irHeading", TRowKind::Category, true));
        Title = Grid->AddRow(Row("irTitle", TRowKind::Text));
        Genre = Grid->AddRow(Row("irGenre", TRowKind::Pick));
        Size = Grid->AddRow(Row("irSize", TRowKind::Text, true));
        Flag = Grid->AddRow(Row("irFlag", TRowKind::Check, true));
        Grid->resize(300, 200);
        Grid->show();
        // Focus, mouse positions and painting need a window that is really on screen. If this
        // fails, Qt Test does not run the test function.
        QVERIFY(QTest::qWaitForWindowExposed(Grid.get()));
    }

    void cleanup() { Grid.reset(); }

    void RowsAreFoundWithoutRegardToCase() {
        QCOMPARE(Grid->FindRow(QStringLiteral("irTitle")), Title);
        QCOMPARE(Grid->FindRow(QStringLiteral("IRTITLE")), Title);
        QCOMPARE(Grid->FindRow(QStringLiteral("irgenre")), Genre);
        QCOMPARE(Grid->FindRow(QStringLiteral("irNothing")), -1);
        QVERIFY(Grid->IsCategory(Heading));
        QVERIFY(!Grid->IsCategory(Title));
    }

    void WritingTextsWaitsForOneRepaint() {
        QSignalSpy changed(Grid->Rows(), &QAbstractItemModel::dataChanged);
        Grid->SetText(Title, QStringLiteral("One"));
        Grid->SetText(Size, QStringLiteral("1,234 ( M)"));
        QCOMPARE(Grid->Text(Title), QStringLiteral("One"));
        // The text can be read back at once, but the model stays silent until Repaint, which then
        // reports both rows in a single signal.
        QCOMPARE(changed.count(), 0);
        Grid->Repaint();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(Value(Size).data(Qt::ToolTipRole).toString(), QStringLiteral("1,234 ( M)"));
    }

    void ReadOnlyAndCategoryRowsOpenNoEditor_data() {
        QTest::addColumn<QString>("row");
        QTest::newRow("read-only text") << "irSize";
        QTest::newRow("check") << "irFlag";
        QTest::newRow("category") << "irHeading";
    }

    void ReadOnlyAndCategoryRowsOpenNoEditor() {
        QFETCH(QString, row);
        const int index = Grid->FindRow(row);
        QVERIFY(!(Grid->Rows()->flags(Value(index)) & Qt::ItemIsEditable));
        // Three ways in are tried on a locked row: focusing it, typing on the grid, and writing
        // through the model. Each must be refused and the text must stay empty.
        QVERIFY(!Focus(index));
        QTest::keyClick(Grid.get(), Qt::Key_X);
        QVERIFY(!Grid->IsEditing());
        QVERIFY(!Grid->Rows()->setData(Value(index), QStringLiteral("x")));
        QVERIFY(Grid->Text(index).isEmpty());
    }

    void UnlockingARowLetsItBeEdited() {
        Grid->SetReadOnly(Size, false);
        QVERIFY(Focus(Size));
        // Locking a row while its editor is open must close the editor, or the user could go on
        // typing into a read-only value.
        Grid->SetReadOnly(Size, true);
        QVERIFY(!Grid->IsEditing());
    }

    void TypingRaisesKeyPressOncePerCharacter() {
        QSignalSpy keys(Grid.get(), &TInspector::KeyPressed);
        QVERIFY(Focus(Title));
        auto* editor = qobject_cast<QLineEdit*>(Grid->indexWidget(Value(Title)));
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("ab"));
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Left); // no character
        // The letters a and b and Backspace make three; the Left arrow carries no character and is
        // not reported.
        QCOMPARE(keys.count(), 3);
        // The signal's second argument is the character; Backspace arrives as '\b' and Return as
        // '\r'.
        QCOMPARE(keys.at(0).at(1).value<QChar>(), QLatin1Char('a'));
        QCOMPARE(keys.at(2).at(1).value<QChar>(), QChar(u'\b'));
        // Enter and Escape are characters too, typed into the editor.
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(keys.count(), 4);
        QCOMPARE(keys.at(3).at(1).value<QChar>(), QChar(u'\r'));
    }

    void AKeyOnTheGridIsCountedOnce() {
        // The first key on a focused row opens the editor and goes into it.
        Grid->setFocus();
        // With only this trigger, making the row current does not open the editor as it does in
        // Focus(), so the key press has to.
        Grid->setEditTriggers(QAbstractItemView::AnyKeyPressed);
        Grid->setCurrentIndex(Value(Title));
        QSignalSpy keys(Grid.get(), &TInspector::KeyPressed);
        QTest::keyClick(Grid.get(), Qt::Key_Q);
        // The key passes through the grid and then the editor it opens, yet must be reported once,
        // and the letter must not be lost on the way.
        QCOMPARE(keys.count(), 1);
        QVERIFY(Grid->IsEditing());
        QCOMPARE(qobject_cast<QLineEdit*>(Grid->indexWidget(Value(Title)))->text(),
                 QStringLiteral("q"));
        // Keys on a read-only row are reported too; the window decides.
        Grid->CancelEditor();
        Grid->setCurrentIndex(Value(Size));
        QTest::keyClick(Grid.get(), Qt::Key_Z);
        QCOMPARE(keys.count(), 2);
    }

    void PostEditorCommitsAndRaisesEdited() {
        QSignalSpy edited(Grid.get(), &TInspector::Edited);
        auto* editor = qobject_cast<QLineEdit*>(Focus(Title));
        QVERIFY(editor);
        // Setting the text from code does not count as typing in Qt, so the value reaches the row
        // through PostEditor.
        editor->setText(QStringLiteral("Salt Road"));
        Grid->PostEditor();
        QCOMPARE(Grid->Text(Title), QStringLiteral("Salt Road"));
        QVERIFY(!Grid->IsEditing());
        QCOMPARE(edited.count(), 1);
        // The second argument of Edited is the row number.
        QCOMPARE(edited.at(0).at(1).toInt(), Title);
        Grid->PostEditor(); // nothing open: nothing happens
        QCOMPARE(edited.count(), 1);
    }

    void CancelEditorDropsWhatWasTyped() {
        Grid->SetText(Title, QStringLiteral("Kept"));
        QSignalSpy edited(Grid.get(), &TInspector::Edited);
        auto* editor = qobject_cast<QLineEdit*>(Focus(Title));
        QVERIFY(editor);
        editor->setText(QStringLiteral("Dropped"));
        Grid->CancelEditor();
        QCOMPARE(Grid->Text(Title), QStringLiteral("Kept"));
        QVERIFY(!Grid->IsEditing());
        // Cancelling must be silent as well: a listener that acts on Edited would otherwise handle
        // a change that never happened.
        QCOMPARE(edited.count(), 0);
    }

    void PickingAGenreRaisesEdited() {
        QSignalSpy edited(Grid.get(), &TInspector::Edited);
        auto* combo = qobject_cast<QComboBox*>(Focus(Genre));
        QVERIFY(combo);
        QVERIFY(!combo->isEditable());
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->maxVisibleItems(), 10);
        combo->setCurrentIndex(2);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
        // test sends it by hand. That signal commits the pick without a call to PostEditor.
        emit combo->activated(2);
        QCOMPARE(Grid->Text(Genre), QStringLiteral("Rock"));
        QCOMPARE(edited.count(), 1);
    }

    // The box shows the row's value, never its text: the program holds
    // "True" while the user reads "Ja", or any other word.
    void CheckRowsShowTheirValue_data() {
        QTest::addColumn<int>("value"); // -1 none, 0 false, 1 true
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("state");
        QTest::newRow("true") << 1 << "True"
                              << "True" << int(Qt::Checked);
        QTest::newRow("false") << 0 << "False"
                               << "False" << int(Qt::Unchecked);
        QTest::newRow("none") << -1 << ""
                              << "" << int(Qt::PartiallyChecked);
        QTest::newRow("true, shown in German") << 1 << "True"
                                               << "Ja" << int(Qt::Checked);
        // Value and words disagree on purpose: a state worked out from the text "True" would be
        // checked, while the value false must give an unchecked box.
        QTest::newRow("a text that reads otherwise") << 0 << "True"
                                                     << "Nein" << int(Qt::Unchecked);
    }

    void CheckRowsShowTheirValue() {
        QFETCH(int, value);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(int, state);
        // The order matters: a new text discards the shown form, so SetShownText has to come after
        // SetText.
        Grid->SetText(Flag, text);
        Grid->SetShownText(Flag, shown);
        // The column's -1 becomes an empty optional, which appears as a partially checked box; 0
        // and 1 become false and true.
        Grid->SetChecked(Flag, value < 0 ? std::nullopt : std::optional<bool>(value == 1));
        QCOMPARE(Value(Flag).data(Qt::CheckStateRole).toInt(), state);
        // No word is drawn beside the box, so the shown form is handed to screen readers through
        // the accessible text.
        QVERIFY(Value(Flag).data(Qt::DisplayRole).toString().isEmpty());
        QCOMPARE(Value(Flag).data(Qt::AccessibleTextRole).toString(), shown);
        // The program's own text stays what it wrote.
        QCOMPARE(Grid->Text(Flag), text);
    }

    // A shown form lasts until the next text: an edit shows what was typed.
    void ATextReplacesItsShownForm() {
        Grid->SetText(Size, QStringLiteral("1,234 (0 M)"));
        Grid->SetShownText(Size, QStringLiteral("1.234 (0 MiB)"));
        QCOMPARE(Value(Size).data(Qt::DisplayRole).toString(), QStringLiteral("1.234 (0 MiB)"));
        QCOMPARE(Value(Size).data(Qt::ToolTipRole).toString(), QStringLiteral("1.234 (0 MiB)"));
        // Editing starts from the program's own text and not from the shown form, so a translated
        // form cannot find its way back into the value.
        QCOMPARE(Value(Size).data(Qt::EditRole).toString(), QStringLiteral("1,234 (0 M)"));
        Grid->SetText(Size, QStringLiteral("5"));
        QCOMPARE(Value(Size).data(Qt::DisplayRole).toString(), QStringLiteral("5"));
    }

    void TheDividerCanBeDragged() {
        QCOMPARE(Grid->Divider(), 94);
        QWidget* area = Grid->viewport();
        const int y = Grid->visualRect(Value(Title)).center().y();
        QTest::mousePress(area, Qt::LeftButton, {}, QPoint(94, y));
        // Built by hand so that the event says the left button is held. A move has no button of
        // its own, hence NoButton first and LeftButton as the state.
        QMouseEvent move(QEvent::MouseMove, QPointF(140, y), area->mapToGlobal(QPointF(140, y)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area, &move);
        QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(140, y));
        QCOMPARE(Grid->Divider(), 140);
        // Away from the divider a press is an ordinary click.
        QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(30, y));
        QCOMPARE(Grid->Divider(), 140);
        QCOMPARE(Grid->FocusedRow(), Title);
    }

    void DrawCaptionMayRecolourEachCaption() {
        QStringList seen;
        // Font, colour and flag arrive by reference, so what the handler assigns is used for the
        // caption being painted. The handler runs inside the paint, before the caption is drawn.
        connect(Grid.get(), &TInspector::DrawCaption, this,
                [&](TInspector* sender, QPainter*, const QRect&, int row, QFont&, QColor& color,
                    bool&) {
                    seen << sender->Rows()->Row(row).Name;
                    if (sender->IsCategory(row)) color = QColor(0, 200, 0);
                });
        // Grabbing paints the grid before it returns, so the list of seen rows is complete for the
        // checks below.
        const QImage image = Grid->grab().toImage();
        QVERIFY(seen.contains(QStringLiteral("irHeading")));
        QVERIFY(seen.contains(QStringLiteral("irTitle")));
        // Looks for one pixel near QColor(0, 200, 0). The limits are loose because smoothed letter
        // edges blend with the background.
        auto greenIn = [&](const QRect& rect) {
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                for (int x = rect.left(); x <= rect.right(); ++x)
                    if (const QColor c = image.pixelColor(x, y);
                        c.green() > 150 && c.red() < 90 && c.blue() < 90)
                        return true;
            return false;
        };
        // Row rectangles are measured from the viewport, but the image covers the whole grid, so
        // they are shifted by the viewport's position.
        const QPoint offset = Grid->viewport()->pos();
        QVERIFY(greenIn(Grid->visualRect(Grid->Rows()->index(Heading, 0)).translated(offset)));
        // The colour set for the heading must not carry over to the rows painted after it.
        QVERIFY(!greenIn(Grid->visualRect(Grid->Rows()->index(Title, 0)).translated(offset)));
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TInspectorTest)
#include "InspectorTest.moc"
