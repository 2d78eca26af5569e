#include "editorhostwindow.h"

#include "editor/specialchars.h"
#include "editor/transeditor.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTextEdit>

namespace {

// The image names of a field in document order, one per image character.
QStringList imageNames(const QTextDocument *doc)
{
    // Goes block by block and then fragment by fragment, so the list keeps the order in which the
    // images are read on screen.
    QStringList names;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat()) {
                // Neighbouring characters with equal formats share one fragment: two adjacent tab
                // images arrive as a single fragment of length 2, and its name has to be listed
                // twice.
                for (int i = 0; i < fragment.length(); ++i)
                    names << fragment.charFormat().toImageFormat().name();
            }
        }
    }
    return names;
}

} // namespace

class tst_TransEditor : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function, and once per data row,
    // so rows cannot influence one another through the field.
    void init();
    void cleanup();

    void fillingReadsBackExactly_data();
    void fillingReadsBackExactly();
    void fillingMakesImagesAndBlocks();
    void nullTextOnlyClears();
    void unknownImageAddsNothing();

    void tabKeyInsertsImage();
    void modifiedTabIsNoImage_data();
    void modifiedTabIsNoImage();
    void returnIsOneUndoStep_data();
    void returnIsOneUndoStep();
    void joiningLinesTakesMarkAndBreak_data();
    void joiningLinesTakesMarkAndBreak();
    void shownLineBreakIsNeverDropped_data();
    void shownLineBreakIsNeverDropped();
    void readOnlyFieldIgnoresEditingKeys_data();
    void readOnlyFieldIgnoresEditingKeys();

    void copyAndCutGiveCharacters();
    void pasteMapsLineBreaks_data();
    void pasteMapsLineBreaks();
    void pasteIgnoresRichText();
    void readOnlyFieldRefusesPaste();

    void shortDocumentGetsMinimumHeight();
    void focusWithoutFieldParentIsHarmless();

private:
    // The three pointers are set together in init(); only the window is deleted explicitly.
    EditorHostWindow *window = nullptr;
    TransEditor *field = nullptr;
    QTextEdit *edit = nullptr;
};

void tst_TransEditor::init()
{
    window = new EditorHostWindow;
    field = new TransEditor(window->central());
    field->resize(300, 100);
    edit = field->editor();
    window->show();
    // The keyboard focus is requested only once the window is on screen, because a widget in a
    // window that is not shown cannot receive it yet. A failure here skips the test itself.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    edit->setFocus();
}

void tst_TransEditor::cleanup()
{
    delete window;
    // init() assigns all three pointers again before the next test uses them.
    window = nullptr;
}

void tst_TransEditor::fillingReadsBackExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("tab") << QStringLiteral("a\tb");
    QTest::newRow("line feed") << QStringLiteral("a\nb");
    QTest::newRow("carriage return") << QStringLiteral("a\rb");
    QTest::newRow("bell") << QStringLiteral("a\ab");
    QTest::newRow("backspace") << QStringLiteral("a\bb");
    QTest::newRow("form feed") << QStringLiteral("a\fb");
    QTest::newRow("four specials") << QStringLiteral("\a\b\f\r");
    QTest::newRow("two adjacent tabs") << QStringLiteral("\t\t");
    // Both characters must survive filling, unlike in pasteMapsLineBreaks(), where CR LF becomes
    // one line feed.
    QTest::newRow("CR LF") << QStringLiteral("x\r\ny");
    QTest::newRow("trailing line feed") << QStringLiteral("end\n");
    QTest::newRow("code 1") << QStringLiteral("a\u0001b");
    QTest::newRow("escape and vertical tab") << QStringLiteral("\u001b[\u000b]");
    // arg() puts the zero character in the middle of a three-character string, so the comparison
    // also covers the "b" behind it.
    QTest::newRow("NUL") << QString(QStringLiteral("a%1b")).arg(QChar(0));
    // Qt uses this character for a soft line break inside a block, and
    // QTextDocument::toPlainText() would return it as a line feed; the field must give it back
    // unchanged.
    QTest::newRow("line separator") << QStringLiteral("a\u2028b");
    // QTextDocument::toPlainText() turns a no-break space into an ordinary one, so reading the
    // field that way would fail this row.
    QTest::newRow("no-break space") << QStringLiteral("a\u00a0b");
    QTest::newRow("empty") << QStringLiteral("");
}

void tst_TransEditor::fillingReadsBackExactly()
{
    QFETCH(QString, text);
    fillTranslationField(edit, text);
    QCOMPARE(field->translation(), text);
}

void tst_TransEditor::fillingMakesImagesAndBlocks()
{
    fillTranslationField(edit, QStringLiteral("a\tb"));
    QCOMPARE(imageNames(edit->document()), QStringList{"norvantic/tabImage"});
    // A tab image is a character within the line and must not start a new block.
    QCOMPARE(edit->document()->blockCount(), 1);

    fillTranslationField(edit, QStringLiteral("a\nb"));
    QCOMPARE(edit->document()->blockCount(), 2);
    const QTextBlock first = edit->document()->firstBlock();
    // The image stands before the break, at the end of the line that it closes: block one is "a"
    // plus the object replacement character, and the second block holds just "b".
    QCOMPARE(first.text(), QString(QStringLiteral("a")) + QChar(QChar::ObjectReplacementCharacter));
    QCOMPARE(imageNames(edit->document()), QStringList{"norvantic/newlineImage"});

    fillTranslationField(edit, QStringLiteral("\a\b\f\r"));
    QCOMPARE(imageNames(edit->document()),
             (QStringList{"norvantic/bellImage", "norvantic/bsImage", "norvantic/newpageImage",
                          "norvantic/crImage"}));
}

void tst_TransEditor::nullTextOnlyClears()
{
    fillTranslationField(edit, QStringLiteral("old"));
    fillTranslationField(edit, QString());
    QVERIFY(edit->document()->isEmpty());
    // QString's comparison treats null and empty as equal, so this asks for no text, not for a
    // null string.
    QCOMPARE(field->translation(), QString());
}

void tst_TransEditor::unknownImageAddsNothing()
{
    // The cursor inserts the images directly, bypassing fillTranslationField(), because text alone
    // cannot produce an image with a foreign name. That image adds no character, and the tab image
    // right behind it must still be read.
    QTextCursor cursor = edit->textCursor();
    cursor.insertText(QStringLiteral("a"));
    cursor.insertImage(QStringLiteral("elsewhere/picture"));
    cursor.insertImage(QStringLiteral("norvantic/tabImage"));
    cursor.insertText(QStringLiteral("b"));
    QCOMPARE(field->translation(), QStringLiteral("a\tb"));
}

void tst_TransEditor::tabKeyInsertsImage()
{
    QTest::keyClick(edit, Qt::Key_Tab);
    QTest::keyClick(edit, Qt::Key_Tab);
    // The image list proves how the tabs are stored; the text below proves how they are read. Two
    // clicks also cover the case of equal images sharing one fragment.
    QCOMPARE(imageNames(edit->document()), (QStringList{"norvantic/tabImage", "norvantic/tabImage"}));
    QCOMPARE(field->translation(), QStringLiteral("\t\t"));
}

void tst_TransEditor::modifiedTabIsNoImage_data()
{
    // Modifiers travel through the data table as plain integers and are cast back before the key
    // click.
    QTest::addColumn<int>("modifiers");
    QTest::newRow("shift") << int(Qt::ShiftModifier);
    QTest::newRow("ctrl") << int(Qt::ControlModifier);
}

void tst_TransEditor::modifiedTabIsNoImage()
{
    QFETCH(int, modifiers);
    QTest::keyClick(edit, Qt::Key_Tab, Qt::KeyboardModifiers(modifiers));
    // Demands just that no image appears; what the key does instead is left open.
    QVERIFY(imageNames(edit->document()).isEmpty());
}

void tst_TransEditor::returnIsOneUndoStep_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("shift+return") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
    // Qt marks keys of the numeric pad with KeypadModifier; Enter without that flag has its own
    // row in shownLineBreakIsNeverDropped_data().
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void tst_TransEditor::returnIsOneUndoStep()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QTest::keyClicks(edit, QStringLiteral("ab"));
    QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTest::keyClicks(edit, QStringLiteral("c"));
    QCOMPARE(field->translation(), QStringLiteral("ab\nc"));
    // A soft line break, QTextEdit's usual answer to Shift+Return, would stay inside one block.
    // Two blocks show that a real block break was made.
    QCOMPARE(edit->document()->blockCount(), 2);
    QVERIFY(!edit->toPlainText().contains(QChar(QChar::LineSeparator)));

    edit->undo(); // the typed "c"
    QCOMPARE(field->translation(), QStringLiteral("ab\n"));
    // If image and break were separate undo steps, this call would take back the break and leave
    // the image standing behind "ab".
    edit->undo(); // image and break together
    QCOMPARE(field->translation(), QStringLiteral("ab"));
    QCOMPARE(edit->document()->blockCount(), 1);
}

void tst_TransEditor::joiningLinesTakesMarkAndBreak_data()
{
    // After the keys the text holds what the field shows: a line feed exactly where a
    // new line is seen.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("cursor");
    // "ab", new-line image, break, "cd": positions 0 to 5, the end of the first line is 3.
    const QString twoLines = QStringLiteral("ab\ncd");
    QTest::newRow("home, backspace on the second line")
        << twoLines << 6 << QList<int>{Qt::Key_Home, Qt::Key_Backspace} << "abcd" << 2;
    QTest::newRow("delete before the mark") << twoLines << 2 << QList<int>{Qt::Key_Delete}
                                            << "abcd" << 2;
    QTest::newRow("end, delete after the mark")
        << twoLines << 0 << QList<int>{Qt::Key_End, Qt::Key_Delete} << "abcd" << 2;
    QTest::newRow("end, delete, delete: the next letter of the joined line")
        << twoLines << 0 << QList<int>{Qt::Key_End, Qt::Key_Delete, Qt::Key_Delete} << "abd" << 2;
    QTest::newRow("end, delete before an empty line")
        << QStringLiteral("a\n\nb") << 0 << QList<int>{Qt::Key_End, Qt::Key_Delete}
        << "a\nb" << 1;
    QTest::newRow("end, delete before an empty last line")
        << QStringLiteral("ab\n") << 0 << QList<int>{Qt::Key_End, Qt::Key_Delete} << "ab" << 2;
    QTest::newRow("backspace after the mark leaves the break it shows")
        << twoLines << 3 << QList<int>{Qt::Key_Backspace} << twoLines << 2;
    QTest::newRow("delete at the end of the last line") << twoLines << 6
                                                        << QList<int>{Qt::Key_Delete} << twoLines << 6;
    QTest::newRow("backspace at the start of the field")
        << QStringLiteral("x\ty") << 0 << QList<int>{Qt::Key_Backspace} << "x\ty" << 0;
    QTest::newRow("delete before plain text, then before a tab")
        << QStringLiteral("x\ty") << 0 << QList<int>{Qt::Key_Delete, Qt::Key_Delete} << "y" << 0;
}

void tst_TransEditor::joiningLinesTakesMarkAndBreak()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QList<int>, keys);
    QFETCH(QString, expected);
    QFETCH(int, cursor);
    fillTranslationField(edit, text);
    QTextCursor start = edit->textCursor();
    start.setPosition(position);
    edit->setTextCursor(start);
    for (const int key : keys)
        QTest::keyClick(edit, Qt::Key(key));
    QCOMPARE(field->translation(), expected);
    QCOMPARE(edit->document()->blockCount(), int(expected.count(QLatin1Char('\n'))) + 1);
    QCOMPARE(edit->textCursor().position(), cursor);
}

void tst_TransEditor::shownLineBreakIsNeverDropped_data()
{
    // Edits that leave a block break without its new-line image: the field still
    // shows two lines, so the text must keep its line feed.
    QTest::addColumn<QString>("text");
    // The selection runs from "from" to "to"; equal values mean a bare cursor.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected");
    // "ab", new-line image, break, "cd": positions 0 to 5.
    QTest::newRow("typing over a line end and its mark")
        << QStringLiteral("ab\ncd") << 1 << 3 << int(Qt::Key_X) << int(Qt::NoModifier)
        << QStringLiteral("ax\ncd");
    // The selection covers the image at 2 alone. Delete with a selection removes just that, so the
    // break stays and must still count as a line feed.
    QTest::newRow("deleting the selected mark")
        << QStringLiteral("ab\ncd") << 2 << 3 << int(Qt::Key_Delete) << int(Qt::NoModifier)
        << QStringLiteral("ab\ncd");
    // Nothing is selected here: the key removes the image, yet two lines remain on screen.
    QTest::newRow("ctrl+delete before the mark")
        << QStringLiteral("ab\ncd") << 2 << 2 << int(Qt::Key_Delete) << int(Qt::ControlModifier)
        << QStringLiteral("ab\ncd");
    // The break arrives without an image, and the text must hold a line feed all the same.
    QTest::newRow("enter without the keypad flag")
        << QStringLiteral("ab") << 1 << 1 << int(Qt::Key_Enter) << int(Qt::NoModifier)
        << QStringLiteral("a\nb");
}

void tst_TransEditor::shownLineBreakIsNeverDropped()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);
    fillTranslationField(edit, text);
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(from);
    // The first setPosition() moves anchor and cursor together; KeepAnchor then moves the cursor
    // alone and so spans the selection.
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // n line feeds separate n + 1 blocks: "ax\ncd" has one line feed and needs two blocks.
    QCOMPARE(edit->document()->blockCount(), int(expected.count(QLatin1Char('\n'))) + 1);
    QCOMPARE(field->translation(), expected);

    // Copying the whole field gives the same text.
    edit->selectAll();
    edit->copy();
    QCOMPARE(QApplication::clipboard()->text(), expected);
}

void tst_TransEditor::readOnlyFieldIgnoresEditingKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Each position is one where the key would change an editable field: 4 is the line start where
    // Backspace takes image and break, 2 the place where Delete does.
    QTest::addColumn<int>("position");
    // "ab", new-line image, break, "cd": positions 0 to 5.
    QTest::newRow("return") << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
    QTest::newRow("shift+return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << 1;
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
    QTest::newRow("tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << 1;
    QTest::newRow("backspace at a line start") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << 4;
    QTest::newRow("delete before a mark") << int(Qt::Key_Delete) << int(Qt::NoModifier) << 2;
}

void tst_TransEditor::readOnlyFieldIgnoresEditingKeys()
{
    // An obsolete message's field is read-only: no key may change it.
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, position);
    fillTranslationField(edit, QStringLiteral("ab\ncd"));
    edit->setReadOnly(true);
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(position);
    edit->setTextCursor(cursor);
    // The spy is created after filling and placing the cursor, so it counts changes caused by the
    // key alone.
    QSignalSpy changed(edit->document(), &QTextDocument::contentsChanged);
    QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(field->translation(), QStringLiteral("ab\ncd"));
    // The count also catches a change that is made and taken back, which the text comparison would
    // miss.
    QCOMPARE(changed.size(), 0);
}

void tst_TransEditor::copyAndCutGiveCharacters()
{
    fillTranslationField(edit, QStringLiteral("a\tb\nc"));
    edit->selectAll();
    edit->copy();
    // The clipboard owns this object and replaces it with the next copy or cut, so it is used only
    // before cut() below.
    const QMimeData *data = QApplication::clipboard()->mimeData();
    QCOMPARE(data->text(), QStringLiteral("a\tb\nc"));
    // HTML would offer the images to a target that prefers rich text; plain text alone carries the
    // characters.
    QVERIFY(!data->hasHtml());

    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(1);
    cursor.setPosition(3, QTextCursor::KeepAnchor); // the tab image and b
    edit->setTextCursor(cursor);
    edit->cut();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("\tb"));
    // Positions 1 and 2 are gone, while the new-line image and its break, at 3 and 4 before the
    // cut, still separate "a" from "c".
    QCOMPARE(field->translation(), QStringLiteral("a\nc"));
}

void tst_TransEditor::pasteMapsLineBreaks_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");
    QTest::newRow("LF") << QStringLiteral("1\n2") << QStringLiteral("1\n2");
    QTest::newRow("CR") << QStringLiteral("1\r2") << QStringLiteral("1\n2");
    QTest::newRow("CR LF") << QStringLiteral("1\r\n2") << QStringLiteral("1\n2");
    // Each pair counts once, so the empty line between "1" and "2" survives: two line feeds,
    // neither one nor four.
    QTest::newRow("two CR LF") << QStringLiteral("1\r\n\r\n2") << QStringLiteral("1\n\n2");
    QTest::newRow("tab and bell stay") << QStringLiteral("1\t\a2") << QStringLiteral("1\t\a2");
}

void tst_TransEditor::pasteMapsLineBreaks()
{
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    QApplication::clipboard()->setText(pasted);
    edit->paste();
    QCOMPARE(field->translation(), expected);
    QCOMPARE(edit->document()->blockCount(), int(expected.count(QLatin1Char('\n'))) + 1);
    // A break without an image also reads back as a line feed, so the images are counted
    // separately: each pasted line break must bring its own.
    QCOMPARE(int(imageNames(edit->document()).count(QStringLiteral("norvantic/newlineImage"))),
             int(expected.count(QLatin1Char('\n'))));
}

void tst_TransEditor::pasteIgnoresRichText()
{
    auto *data = new QMimeData;
    data->setHtml(QStringLiteral("<b>bold</b><img src=\"x.png\">"));
    data->setText(QStringLiteral("plain"));
    // The clipboard takes ownership of the object, so the test does not delete it.
    QApplication::clipboard()->setMimeData(data);
    edit->paste();
    QCOMPARE(field->translation(), QStringLiteral("plain"));
    QVERIFY(!edit->textCursor().charFormat().font().bold());
}

void tst_TransEditor::readOnlyFieldRefusesPaste()
{
    fillTranslationField(edit, QStringLiteral("kept"));
    edit->setReadOnly(true);
    QApplication::clipboard()->setText(QStringLiteral("pasted\n"));
    // Calls the slot directly, without a key event, so the refusal cannot rest on key handling
    // alone.
    edit->paste();
    QCOMPARE(field->translation(), QStringLiteral("kept"));
}

void tst_TransEditor::shortDocumentGetsMinimumHeight()
{
    // No margin and a 6-pixel font make the empty document lower than the minimum, so the minimum
    // decides the result.
    edit->document()->setDocumentMargin(0);
    QFont tiny = edit->font();
    tiny.setPixelSize(6);
    edit->document()->setDefaultFont(tiny);
    // Created after the font change, so a height signal caused by the preparation is not counted.
    QSignalSpy heights(field, &TransEditor::heightUpdated);
    field->fitHeight();
    QCOMPARE(heights.size(), 1);
    // The text part counts as 30 although its single line is lower; the label's height and 8 are
    // added to it.
    QCOMPARE(field->height(), 30 + field->label()->height() + 8);
}

void tst_TransEditor::focusWithoutFieldParentIsHarmless()
{
    // A field's text edit moved elsewhere must not take its new parent for a field.
    auto *other = new QWidget(window->centralWidget());
    // The edit now belongs to its new parent, which the window deletes. Showing that parent next
    // brings the edit back on screen, so that it can take the focus.
    edit->setParent(other);
    other->show();
    QSignalSpy focus(field, &TransEditor::gotFocusIn);
    edit->setFocus();
    // Clearing in between makes the next setFocus() a real change of focus even if the edit
    // already had it.
    edit->clearFocus();
    edit->setFocus();
    QCOMPARE(focus.size(), 0);
}

// With QtWidgets included, this main() creates a QApplication, which widgets and the clipboard
// need.
QTEST_MAIN(tst_TransEditor)
#include "tst_transeditor.moc"
