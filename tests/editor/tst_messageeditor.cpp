/*
 * Drives a MessageEditor the way the main window and a translator do: a message goes in through
 * showMessage(), keys, clipboard and slots act on it, and signals, documents and the phrase list
 * are read back. init() builds a new window, two models and an editor for each test, with the two
 * plural forms of German. The first model is searched for guesses, the second gives the same
 * source in another language. Both are consulted while a message is being shown, so a test that
 * changes a model calls show() again before it looks.
 */
#include "editorhostwindow.h"

#include "editor/editorpage.h"
#include "editor/messageeditor.h"
#include "editor/pagecurl.h"
#include "editor/sourcetextedit.h"
#include "editor/transeditor.h"

#include "data/longtext.h"
#include "data/messagemodel.h"
#include "data/phrase.h"
#include "data/phrasemodel.h"
#include "data/similartextmatcher.h"
#include "data/translationstore.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTreeView>

namespace {

// One message of a test model. The type comes last and defaults to Finished, so a row without it
// can serve as a guess.
struct Message
{
    QByteArray context;
    QByteArray source;
    QStringList translations;
    TranslationEntry::Type type = TranslationEntry::Finished;
};

// Fills the model through a store that lives only during this call. Contexts and messages go in as
// listed, and tests on equal scores rely on that order.
bool loadModel(MessageModel *model, const QList<Message> &messages)
{
    TranslationStore store;
    store.setLanguageCode(QStringLiteral("de"));
    for (const Message &m : messages) {
        store.insert(TranslationEntry(m.context.constData(), m.source.constData(), "", QString(), 0,
                                      m.translations, true, m.type));
    }
    return model->loadStore(store, QStringLiteral("game_de.trs"));
}

// Counts image characters in the document, which are the marks a translation field uses in place
// of some control characters.
int imageCount(const QTextDocument *doc)
{
    int count = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // Neighbouring images of one format can share a fragment, so its length is added
            // rather than one.
            if (it.fragment().charFormat().isImageFormat())
                count += it.fragment().length();
        }
    }
    return count;
}

} // namespace

class tst_MessageEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sourceIsRenderedWithMarks_data();
    void sourceIsRenderedWithMarks();
    void copyFromSourceGivesItBack_data();
    void copyFromSourceGivesItBack();
    void copyStartingInsideAMarkDropsIt();
    void commentViewJoinsContextComment();
    void altSourceComesFromTheAltModel();
    void foundTextIsSelectedAsShown_data();
    void foundTextIsSelectedAsShown();
    void foundTextFollowsEditsOfTheField();

    void showingIsNoEdit();
    void shownTextCannotBeUndone();
    void editsAreReported();
    void fieldsReportOnlyAfterPluralForms();
    void pluralFieldsFollowTranslations();
    void obsoleteMessageIsReadOnly();
    void newPluralFieldOfObsoleteMessageIsReadOnly();
    void cutAndCopyFollowSelection();
    void pasteFollowsClipboard();
    void beginFromSourceFillsEveryField();
    void spacesKeepBeginFromSource();
    void selectAllOverSource();
    void curlRelaysNavigation();
    void shadowFollowsTheViewport();

    void guessesRankAndLabel();
    void guessBoundaryIs190();
    void atMostFiveGuesses();
    void duplicateGuessCostsNoPlace();
    void duplicateGuessesMerge();
    void guessShortcutsInsertIntoFocusedField();
    void highShortcutsNeedANumberedPhrase();
    void phraseInsertionMapsLikeAFill();
    void phraseViewReturnAndDoubleClick();
    void guessingOffListsOnlyPhrases();
    void noMessageListsNothing();
    void guessesFollowModelChanges();
    void guessesFollowEditsMessageSortsAndClearing();
    void hugeTextsAreShownInPart_data();
    void hugeTextsAreShownInPart();
    void beginFromAHugeSourceKeepsItWhole();

private:
    // Shows a message of context "Ctx" without comments. The number of translations decides how
    // many fields are used.
    void show(const QString &source, const QStringList &translations,
              TranslationEntry::Type type = TranslationEntry::Unfinished,
              const QList<Phrase> &phrases = {});
    // Asks the page each time, because setPluralForms() can remove and make fields; a pointer kept
    // across it could dangle.
    QTextEdit *field(int i) const { return page->translationEditors().at(i)->editor(); }
    // A copy of the phrase list in row order, book phrases and guesses together.
    QList<Phrase> listedPhrases() const;

    // Parent of both models and the editor, so deleting it deletes them too.
    EditorHostWindow *window = nullptr;
    MessageModel *model = nullptr;
    // Stays empty unless a test loads it, and then no alternative source is shown.
    MessageModel *altModel = nullptr;
    MessageEditor *editor = nullptr;
    EditorPage *page = nullptr;
};

void tst_MessageEditor::initTestCase()
{
    QLocale::setDefault(QLocale::c());
}

void tst_MessageEditor::init()
{
    window = new EditorHostWindow;
    model = new MessageModel(window);
    altModel = new MessageModel(window);
    editor = new MessageEditor(model, altModel, window);
    window->addToLayout(editor);
    page = editor->findChild<EditorPage *>(QStringLiteral("editor page"));
    QVERIFY(page);
    // Needed before any test types: until the plural forms are set, the fields report no edits.
    editor->setPluralForms(QStringLiteral("German translation"),
                           {QStringLiteral("Singular"), QStringLiteral("Plural")});
    window->resize(600, 500);
    window->show();
    window->activateWindow();
    // Focus and shortcuts work only in an active window, so typing must not begin earlier.
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The clipboard outlives the window; text from an earlier test would otherwise still be there.
    QApplication::clipboard()->clear();
}

void tst_MessageEditor::cleanup()
{
    // Takes the models and the editor along. Their pointers dangle until the next init() sets
    // them.
    delete window;
    window = nullptr;
}

void tst_MessageEditor::show(const QString &source, const QStringList &translations,
                             TranslationEntry::Type type, const QList<Phrase> &phrases)
{
    // The two empty strings are the comment and the context comment, in this order.
    editor->showMessage(QStringLiteral("Ctx"), source, QString(), QString(), translations, type,
                        phrases);
}

QList<Phrase> tst_MessageEditor::listedPhrases() const
{
    const auto *phrases = qobject_cast<const PhraseModel *>(editor->phraseView()->model());
    QList<Phrase> result;
    for (int row = 0; row < phrases->rowCount(); ++row)
        result << phrases->phrase(phrases->index(row, 0));
    return result;
}

void tst_MessageEditor::sourceIsRenderedWithMarks_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("shown");
    // A space gets a mark at either end of the text and in a run; the single space of the next row
    // stays a plain one.
    QTest::newRow("outer and double spaces") << QStringLiteral(" a  b ") << QStringLiteral("(sp)a(sp)(sp)b(sp)");
    QTest::newRow("inner space") << QStringLiteral("a b") << QStringLiteral("a b");
    QTest::newRow("one space") << QStringLiteral(" ") << QStringLiteral("(sp)");
    QTest::newRow("tab") << QStringLiteral("x\ty") << QStringLiteral("x(tab)y");
    QTest::newRow("space before tab") << QStringLiteral("x \ty") << QStringLiteral("x(sp)(tab)y");
    QTest::newRow("line feed") << QStringLiteral("a\nb") << QStringLiteral("a(new line)\nb");
    // Characters without a name of their own are shown by their code in hexadecimal without
    // leading zeros: 0x1b as (1b), 0x0b as (b).
    QTest::newRow("escape") << QStringLiteral("\u001b") << QStringLiteral("(1b)");
    QTest::newRow("vertical tab") << QStringLiteral("\u000b") << QStringLiteral("(b)");
    QTest::newRow("NUL") << QString(QChar(0)) << QStringLiteral("(0)");
    QTest::newRow("carriage return") << QStringLiteral("\r") << QStringLiteral("(carriage return)");
}

void tst_MessageEditor::sourceIsRenderedWithMarks()
{
    QFETCH(QString, source);
    QFETCH(QString, shown);
    show(source, {QString()});
    QCOMPARE(page->sourceView()->toPlainText(), shown);
    if (source == QLatin1String("x\ty")) {
        // A cursor reports the format of the character before it: in "x(tab)y" position 3 asks
        // about the t of the mark and position 1 about the x.
        QTextCursor cursor(page->sourceView()->document());
        cursor.setPosition(3); // inside "(tab)"
        QVERIFY(cursor.charFormat().fontItalic());
        QCOMPARE(cursor.charFormat().foreground().color(), QColor(Qt::blue));
        cursor.setPosition(1);
        QVERIFY(!cursor.charFormat().fontItalic());
    }
}

void tst_MessageEditor::copyFromSourceGivesItBack_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("leading space") << QStringLiteral(" a");
    QTest::newRow("line feeds") << QStringLiteral("a\nb\n\nc");
    QTest::newRow("carriage return") << QStringLiteral("a\rb");
    QTest::newRow("no-break space") << QStringLiteral("x\u00a0y");
    QTest::newRow("NUL") << QString(QStringLiteral("a%1b")).arg(QChar(0));
    QTest::newRow("tabs and bell") << QStringLiteral("\t\ta\a");
    QTest::newRow("escape") << QStringLiteral("[\u001b]");
}

void tst_MessageEditor::copyFromSourceGivesItBack()
{
    QFETCH(QString, source);
    show(source, {QString()});
    page->sourceView()->selectAll();
    editor->copy();
    // The view holds words such as "(tab)", so plain copying would give those; the marks have to
    // be turned back into their characters.
    QCOMPARE(QApplication::clipboard()->text(), source);

    // The view's own copy (its keys, a drag) gives the characters too.
    QApplication::clipboard()->clear();
    page->sourceView()->copy();
    QCOMPARE(QApplication::clipboard()->text(), source);

    // So does Ctrl+C typed in a field while the source holds the selection.
    QApplication::clipboard()->clear();
    field(0)->setFocus();
    page->sourceView()->selectAll();
    // The key goes to the field, which has no selection of its own, and still has to fetch the
    // source's text.
    QTest::keyClick(field(0), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), source);
}

void tst_MessageEditor::copyStartingInsideAMarkDropsIt()
{
    // The view shows "x(tab)y", and the selection made below covers "tab)y". A mark whose start is
    // not selected gives no character, so only the y is copied.
    show(QStringLiteral("x\ty"), {QString()});
    QTextCursor cursor = page->sourceView()->textCursor();
    cursor.setPosition(2); // after the "(" of "(tab)"
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    page->sourceView()->setTextCursor(cursor);
    editor->copy();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("y"));
}

void tst_MessageEditor::commentViewJoinsContextComment()
{
    editor->showMessage(QStringLiteral("Ctx"), QStringLiteral("Open"), QStringLiteral("  the   menu "),
                        QStringLiteral("Main window"), {QString()}, TranslationEntry::Unfinished, {});
    // The context comment comes first, then a new-line mark and the comment with its blanks
    // simplified.
    QCOMPARE(page->commentView()->toPlainText(), QStringLiteral("Main window(new line)\nthe menu"));
    QVERIFY(page->commentView()->isVisibleTo(page));
    show(QStringLiteral("Open"), {QString()});
    // With both comments empty the view is hidden. isVisibleTo() asks about the page alone,
    // whatever the state of the window.
    QVERIFY(!page->commentView()->isVisibleTo(page));
}

void tst_MessageEditor::altSourceComesFromTheAltModel()
{
    show(QStringLiteral("Hello"), {QString()});
    QVERIFY(!page->altSourceView()->isVisibleTo(page));

    // Texts beyond Latin-1 are found too: the lookup passes UTF-8.
    QVERIFY(loadModel(altModel, {{"Ctx", "Grüße €", {QStringLiteral("Greetings")}}}));
    // The alternative is looked up while a message is shown, by context and source, so the message
    // is shown again after the model is loaded.
    show(QStringLiteral("Grüße €"), {QString()});
    QCOMPARE(page->altSourceView()->toPlainText(), QStringLiteral("Greetings"));
    QVERIFY(page->altSourceView()->isVisibleTo(page));
    QVERIFY(page->altSourceLabel()->isVisibleTo(page));
}

// Offset and length count characters of the stored text, while the selection is in the shown
// document, where a mark is longer and a simplified run of blanks shorter.
void tst_MessageEditor::foundTextIsSelectedAsShown_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("contextComment");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<int>("where");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("selected"); // as the view shows it: marks, U+FFFC images, U+2029 breaks

    const int source = MessageEditor::SourceText;
    const int translation = MessageEditor::Translation;
    const int comment = MessageEditor::Comment;
    // Two characters short of the bound, so a word put behind it has just its first two characters
    // shown.
    const QString limit(ShownTextLimit - 2, QLatin1Char('x'));
    QTest::newRow("source") << "Open the file" << "" << "" << "" << source << 5 << 3 << "the";
    QTest::newRow("source after a mark") << "Tab\tkey" << "" << "" << "" << source << 4 << 3 << "key";
    // Characters 2 to 4 are b, the tab and k; the tab alone widens to five shown characters.
    QTest::newRow("source over a mark") << "Tab\tkey" << "" << "" << "" << source << 2 << 3
                                        << "b(tab)k";
    QTest::newRow("source over a line end") << "a\nbc" << "" << "" << "" << source << 0 << 3
                                            << "a(new line)\u2029b";
    // Offsets 2 and 3 are the two blanks between a and b, each with its own mark.
    QTest::newRow("source spaces shown as marks") << " a  b" << "" << "" << "" << source << 2 << 2
                                                  << "(sp)(sp)";
    QTest::newRow("shortened source, hit across the bound")
        << limit + "needle" + QString(100, QLatin1Char('y')) << "" << "" << "" << source
        << int(ShownTextLimit) - 2 << 6 << "ne";
    // The hit begins at limit - 2 + 100, which is 98 past the bound, so there is nothing to
    // select.
    QTest::newRow("shortened source, hit not shown")
        << limit + QString(100, QLatin1Char('y')) + "needle" << "" << "" << "" << source
        << int(ShownTextLimit) + 98 << 6 << "";
    QTest::newRow("translation") << "Tab key" << "Tab\tTaste" << "" << "" << translation << 4 << 5
                                 << "Taste";
    // A filled field holds one image for the tab, and an image followed by a paragraph break for
    // the line feed.
    QTest::newRow("translation over images and a line")
        << "x" << "a\tb\nc" << "" << "" << translation << 1 << 4 << "\ufffcb\ufffc\u2029c";
    QTest::newRow("shortened translation, hit across the bound")
        << "x" << limit + "Ziel" + QString(100, QLatin1Char('y')) << "" << "" << translation
        << int(ShownTextLimit) - 2 << 4 << "Zi";
    QTest::newRow("shortened translation, hit not shown")
        << "x" << limit + QString(100, QLatin1Char('y')) + "Ziel" << "" << "" << translation
        << int(ShownTextLimit) + 98 << 4 << "";
    // Offset 8 is the t of "tab" in the stored comment; with the blanks simplified the word stands
    // at position 4.
    QTest::newRow("comment shown simplified") << "x" << "" << "" << "  the   tab key " << comment
                                              << 8 << 3 << "tab";
    // The offset counts inside the comment alone, so the context comment and the line end before
    // it have to be added.
    QTest::newRow("comment after the context comment")
        << "x" << "" << "Main window" << "the tab key" << comment << 4 << 3 << "tab";
    // The ten stored characters hold a run of four blanks that is shown as one, which leaves
    // seven.
    QTest::newRow("comment hit over a run of blanks") << "x" << "" << "Main" << "tab \n  key"
                                                      << comment << 0 << 10 << "tab key";
    // Blanks at the end are trimmed from the view, so a hit on them selects nothing.
    QTest::newRow("comment hit of blanks that are not shown") << "x" << "" << "" << "key  "
                                                              << comment << 3 << 2 << "";
}

void tst_MessageEditor::foundTextIsSelectedAsShown()
{
    QFETCH(QString, source);
    QFETCH(QString, translation);
    QFETCH(QString, contextComment);
    QFETCH(QString, comment);
    QFETCH(int, where);
    QFETCH(int, offset);
    QFETCH(int, length);
    QFETCH(QString, selected);

    editor->showMessage(QStringLiteral("Ctx"), source, comment, contextComment, {translation},
                        TranslationEntry::Unfinished, {});
    // Has to stay in the order of the TextField values, because where is compared with the index.
    const QList<QTextEdit *> views = {page->sourceView(), field(0), page->commentView()};
    // Old selections in the source and comment views let the test see that selectText() clears the
    // views it does not select in.
    page->commentView()->selectAll();
    page->sourceView()->selectAll();
    editor->selectText(MessageEditor::TextField(where), offset, length);
    for (int i = 0; i < views.size(); ++i) {
        const QString shown = views.at(i)->textCursor().selectedText();
        if (i == where)
            QCOMPARE(shown, selected);
        else
            QCOMPARE(shown, QString());
    }
}

void tst_MessageEditor::foundTextFollowsEditsOfTheField()
{
    // The field's document, not a fresh fill of its text, says where a character is.
    show(QStringLiteral("x"), {QStringLiteral("ab\ncd")});
    // The document is a, b, image, break, c, d, so positions 2 to 3 cover the image alone.
    QTextCursor cursor = field(0)->textCursor();
    cursor.setPosition(2);
    cursor.setPosition(3, QTextCursor::KeepAnchor); // the new-line mark: its break stays
    field(0)->setTextCursor(cursor);
    QTest::keyClick(field(0), Qt::Key_Delete);
    QTest::keyClicks(field(0), QStringLiteral("\t"));
    // A break without its image still reads as a line feed.
    QCOMPARE(page->translations(), QStringList{QStringLiteral("ab\t\ncd")});
    // In "ab\t\ncd" offset 3 is the line feed. A fresh fill would have an image in front of the
    // break, and positions worked out from one would be off by one.
    editor->selectText(MessageEditor::Translation, 3, 3);
    QCOMPARE(field(0)->textCursor().selectedText(), QStringLiteral("\u2029cd"));
}

void tst_MessageEditor::showingIsNoEdit()
{
    // Filling one field, filling two and emptying them all change documents; none of that may
    // reach the model as an edit.
    QSignalSpy changed(editor, &MessageEditor::translationChanged);
    show(QStringLiteral("Open"), {QStringLiteral("Öffnen\tjetzt\n")});
    show(QStringLiteral("Files"), {QStringLiteral("Datei"), QStringLiteral("Dateien")});
    editor->showNoMessage();
    QCOMPARE(changed.size(), 0);
}

void tst_MessageEditor::shownTextCannotBeUndone()
{
    QSignalSpy undo(editor, &MessageEditor::undoAvailable);
    show(QStringLiteral("Open"), {QStringLiteral("Öffnen")});
    // last() needs at least one signal, so this check comes first.
    QVERIFY(!undo.isEmpty());
    QCOMPARE(undo.last().at(0).toBool(), false);
    editor->setEditorFocus();
    QTest::keyClick(field(0), Qt::Key_Z, Qt::ControlModifier);
    // The key and the slot are both tried, and neither may take the filled text away.
    editor->undo();
    QCOMPARE(page->translations(), QStringList{"Öffnen"});

    QTest::keyClick(field(0), Qt::Key_End);
    QTest::keyClicks(field(0), QStringLiteral("!"));
    QCOMPARE(undo.last().at(0).toBool(), true);
    editor->undo();
    // The first undo removes the typed "!"; the second must find nothing, since the fill is not on
    // the undo stack.
    editor->undo();
    QCOMPARE(page->translations(), QStringList{"Öffnen"});
}

void tst_MessageEditor::editsAreReported()
{
    show(QStringLiteral("Open"), {QString()});
    editor->setEditorFocus();
    QSignalSpy changed(editor, &MessageEditor::translationChanged);
    QTest::keyClicks(field(0), QStringLiteral("ab"));
    // One signal per key, each with the texts of all shown fields and not just the change.
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed.last().at(0).toStringList(), QStringList{"ab"});
    QTest::keyClick(field(0), Qt::Key_Tab);
    // In a field the Tab key types a tab and does not move the focus.
    QCOMPARE(changed.last().at(0).toStringList(), QStringList{"ab\t"});
    changed.clear();
    QTest::keyClick(field(0), Qt::Key_Return);
    QCOMPARE(changed.size(), 1); // image and break in one change
    QCOMPARE(changed.last().at(0).toStringList(), QStringList{"ab\t\n"});
}

void tst_MessageEditor::fieldsReportOnlyAfterPluralForms()
{
    // A second editor is needed because init() has already given the first one its plural forms.
    auto *other = new MessageEditor(model, altModel, window);
    window->centralWidget()->layout()->addWidget(other);
    QSignalSpy changed(other, &MessageEditor::translationChanged);
    other->showMessage(QStringLiteral("Ctx"), QStringLiteral("Open"), QString(), QString(), {QString()},
                       TranslationEntry::Unfinished, {});
    auto *otherPage = other->findChild<EditorPage *>(QStringLiteral("editor page"));
    QTest::keyClicks(otherPage->translationEditors().first()->editor(), QStringLiteral("x"));
    QCOMPARE(changed.size(), 0);
    other->setPluralForms(QStringLiteral("T"), {QStringLiteral("one")});
    // The field is asked for again, since setting the plural forms may have replaced it.
    QTest::keyClicks(otherPage->translationEditors().first()->editor(), QStringLiteral("y"));
    QCOMPARE(changed.size(), 1);
}

void tst_MessageEditor::pluralFieldsFollowTranslations()
{
    show(QStringLiteral("%n files"), {QStringLiteral("%n Datei"), QStringLiteral("%n Dateien")});
    QCOMPARE(page->translationEditors().size(), 2);
    QVERIFY(page->translationEditors().at(1)->isVisibleTo(page));
    // With several translations the labels name the plural form; with one, as below, the label is
    // the caption given to setPluralForms().
    QCOMPARE(page->translationEditors().at(0)->label()->text(), QStringLiteral("Translation (Singular)"));
    QCOMPARE(page->translations(), (QStringList{"%n Datei", "%n Dateien"}));

    show(QStringLiteral("Open"), {QStringLiteral("Öffnen")});
    QVERIFY(!page->translationEditors().at(1)->isVisibleTo(page));
    // The hidden field is emptied too, so no text of the previous message stays in it.
    QVERIFY(field(1)->document()->isEmpty());
    QCOMPARE(page->translationEditors().at(0)->label()->text(), QStringLiteral("German translation"));
    QCOMPARE(page->translations(), QStringList{"Öffnen"});

    // A language with one form takes the second field away.
    editor->setPluralForms(QStringLiteral("Japanese translation"), {QStringLiteral("Universal")});
    QCOMPARE(page->translationEditors().size(), 1);
    show(QStringLiteral("%n files"), {QStringLiteral("a"), QStringLiteral("b")});
    // There is no field for the second translation, so the page gives back only the first.
    QCOMPARE(page->translations(), QStringList{"a"});

    // The edits of the rebuilt fields are reported once each.
    editor->setPluralForms(QStringLiteral("German translation"),
                           {QStringLiteral("Singular"), QStringLiteral("Plural")});
    show(QStringLiteral("%n files"), {QStringLiteral("a"), QStringLiteral("b")});
    QSignalSpy changed(editor, &MessageEditor::translationChanged);
    QTest::keyClicks(field(1), QStringLiteral("c"));
    // A rebuilt field connected twice would report this one key twice.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toStringList(), (QStringList{"a", "bc"}));
}

void tst_MessageEditor::obsoleteMessageIsReadOnly()
{
    // Gives the message a guess, so that Ctrl+1 below would have something to insert if it were
    // not blocked.
    QVERIFY(loadModel(model, {{"Ctx", "Open file", {QStringLiteral("Datei öffnen")}}}));
    QApplication::clipboard()->setText(QStringLiteral("clip"));
    QSignalSpy paste(editor, &MessageEditor::pasteAvailable);
    QSignalSpy actions(editor, &MessageEditor::updateActions);
    show(QStringLiteral("Open file"), {QString()}, TranslationEntry::Obsolete,
         {Phrase(QStringLiteral("file"), QStringLiteral("Datei"), QString())});
    // The clipboard holds text, so only the message's type can make paste unavailable.
    QCOMPARE(paste.last().at(0).toBool(), false);
    QCOMPARE(actions.last().at(0).toBool(), false);
    QVERIFY(field(0)->isReadOnly());
    QVERIFY(!editor->phraseView()->isEnabled());

    field(0)->setFocus();
    QTest::keyClicks(field(0), QStringLiteral("typed"));
    QTest::keyClick(window, Qt::Key_1, Qt::ControlModifier);
    const QModelIndex first = editor->phraseView()->model()->index(0, 0);
    // Calls the slot by name, past the disabled view, because the slot itself must refuse too. The
    // check also fails if no slot of that name and argument exists.
    QVERIFY(QMetaObject::invokeMethod(editor, "insertPhraseInTranslation",
                                      Q_ARG(QModelIndex, first)));
    QVERIFY(field(0)->document()->isEmpty());

    // The same editor then shows a finished message: the lock belongs to the message and has to be
    // lifted again.
    show(QStringLiteral("Open file"), {QString()}, TranslationEntry::Finished);
    QVERIFY(!field(0)->isReadOnly());
    QCOMPARE(paste.last().at(0).toBool(), true);
    QCOMPARE(actions.last().at(0).toBool(), true);
}

void tst_MessageEditor::newPluralFieldOfObsoleteMessageIsReadOnly()
{
    // The language changes while an obsolete plural message is shown: the field
    // made for the new form must not let it be edited.
    editor->setPluralForms(QStringLiteral("Japanese translation"), {QStringLiteral("Universal")});
    // Two translations meet a single form, so the second has no field until the German forms are
    // set below.
    show(QStringLiteral("%n files"), {QStringLiteral("a"), QStringLiteral("b")},
         TranslationEntry::Obsolete);
    editor->setPluralForms(QStringLiteral("German translation"),
                           {QStringLiteral("Singular"), QStringLiteral("Plural")});
    QCOMPARE(page->translationEditors().size(), 2);
    QVERIFY(page->translationEditors().at(1)->isVisibleTo(page));
    QVERIFY(field(1)->isReadOnly());
    // A new field has to take over the whole look of an obsolete message, its label included.
    QVERIFY(!page->translationEditors().at(1)->label()->isEnabled());
    QSignalSpy changed(editor, &MessageEditor::translationChanged);
    QTest::keyClicks(field(1), QStringLiteral("typed"));
    QCOMPARE(changed.size(), 0);
}

void tst_MessageEditor::cutAndCopyFollowSelection()
{
    show(QStringLiteral("Source"), {QStringLiteral("Quelle")});
    QSignalSpy copy(editor, &MessageEditor::copyAvailable);
    QSignalSpy cut(editor, &MessageEditor::cutAvailable);
    page->sourceView()->selectAll();
    // Text in the source can be copied but not cut, so only one of the two signals comes.
    QCOMPARE(copy.size(), 1);
    QCOMPARE(copy.takeFirst().at(0).toBool(), true);
    QCOMPARE(cut.size(), 0);

    field(0)->selectAll();
    // The selection passes from the source to the field; copying was possible before and still is,
    // so nothing is sent.
    QCOMPARE(copy.size(), 0); // still available
    QCOMPARE(cut.size(), 1);
    QCOMPARE(cut.takeFirst().at(0).toBool(), true);

    editor->cut();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Quelle"));
    // Cutting removes the selected text and with it the selection, which ends both actions.
    QCOMPARE(copy.last().at(0).toBool(), false);
    QCOMPARE(cut.last().at(0).toBool(), false);

    // A selection in the next message makes copy and cut available again.
    field(0)->setPlainText(QStringLiteral("x"));
    field(0)->selectAll();
    QCOMPARE(copy.last().at(0).toBool(), true);
    show(QStringLiteral("Next"), {QStringLiteral("Nächste")});
    // Showing a message replaces the field's text, so the old selection is gone and has to be
    // reported as gone.
    QCOMPARE(copy.last().at(0).toBool(), false);
    field(0)->selectAll();
    QCOMPARE(copy.last().at(0).toBool(), true);
    QCOMPARE(cut.last().at(0).toBool(), true);
}

void tst_MessageEditor::pasteFollowsClipboard()
{
    show(QStringLiteral("Source"), {QString()});
    QSignalSpy paste(editor, &MessageEditor::pasteAvailable);
    QApplication::clipboard()->setText(QString(QLatin1String("")));
    QCOMPARE(paste.last().at(0).toBool(), true);
    auto *noText = new QMimeData;
    noText->setData(QStringLiteral("application/octet-stream"), QByteArray("x"));
    // The clipboard takes ownership of the data, so the test does not delete it.
    QApplication::clipboard()->setMimeData(noText);
    QCOMPARE(paste.last().at(0).toBool(), false);
    QApplication::clipboard()->setText(QStringLiteral("line 1\r\nline 2"));
    QCOMPARE(paste.last().at(0).toBool(), true);
    editor->paste();
    // The pair of carriage return and line feed arrives as a single line feed.
    QCOMPARE(page->translations(), QStringList{"line 1\nline 2"});
}

void tst_MessageEditor::beginFromSourceFillsEveryField()
{
    show(QStringLiteral("Open"), {QString(), QString()});
    QSignalSpy changed(editor, &MessageEditor::translationChanged);
    QSignalSpy actions(editor, &MessageEditor::updateActions);
    editor->beginFromSource();
    QCOMPARE(page->translations(), (QStringList{"Open", "Open"}));
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).toStringList(), (QStringList{"Open", "Open"}));
    // The fields are no longer empty, so beginning from the source is no longer on offer.
    QCOMPARE(actions.last().at(0).toBool(), false);
    QVERIFY(field(0)->hasFocus());
}

void tst_MessageEditor::spacesKeepBeginFromSource()
{
    // The signal's argument tells whether beginning from the source is offered: a translation of
    // blanks alone still counts as empty, one letter does not.
    QSignalSpy actions(editor, &MessageEditor::updateActions);
    show(QStringLiteral("Open"), {QStringLiteral("   ")});
    QCOMPARE(actions.last().at(0).toBool(), true);
    show(QStringLiteral("Open"), {QStringLiteral("x")});
    QCOMPARE(actions.last().at(0).toBool(), false);
}

void tst_MessageEditor::selectAllOverSource()
{
    show(QStringLiteral("Source"), {QStringLiteral("Quelle")});
    editor->setEditorFocus();
    // Set by hand in place of a real pointer over the source view, which decides where selectAll()
    // acts.
    page->sourceView()->setAttribute(Qt::WA_UnderMouse, true);
    editor->selectAll();
    QVERIFY(!field(0)->textCursor().hasSelection());
    // The key typed in the field has to follow the pointer as the slot does.
    QTest::keyClick(field(0), Qt::Key_A, Qt::ControlModifier);
    QVERIFY(page->sourceView()->textCursor().hasSelection());
    QVERIFY(!field(0)->textCursor().hasSelection());

    page->sourceView()->setAttribute(Qt::WA_UnderMouse, false);
    editor->selectAll();
    QVERIFY(field(0)->textCursor().hasSelection());
    // The focused field gets the selection, and the source gives up its own.
    QVERIFY(!page->sourceView()->textCursor().hasSelection());
}

void tst_MessageEditor::curlRelaysNavigation()
{
    QSignalSpy next(editor, &MessageEditor::nextUnfinished);
    QSignalSpy prev(editor, &MessageEditor::prevUnfinished);
    // The place of the release decides the direction; these two points lie in different parts of
    // the curl and must give one signal each.
    QTest::mouseRelease(page->curl(), Qt::LeftButton, Qt::NoModifier, QPoint(45, 5));
    QTest::mouseRelease(page->curl(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 30));
    QCOMPARE(next.size(), 1);
    QCOMPARE(prev.size(), 1);
}

void tst_MessageEditor::shadowFollowsTheViewport()
{
    show(QStringLiteral("Source"), {QStringLiteral("Quelle")});
    QWidget *shadow = editor->widget();
    // The width follows the viewport only once layout events have run, so the test waits for it
    // before it measures the page.
    QTRY_COMPARE(shadow->width(), editor->viewport()->width());
    // The shadow needs 13 pixels beyond the page on each axis.
    QCOMPARE(page->width(), shadow->width() - 13);
    QCOMPARE(page->height(), shadow->height() - 13);
    // The page is as high as it asks to be, within the shadow's minimum of 150.
    const QWidget *last = page->translationEditors().first();
    QCOMPARE(page->height(), qMax(last->y() + last->height() + 2, 150 - 13));
}

void tst_MessageEditor::guessesRankAndLabel()
{
    // Three of the six rows can be guesses. The unfinished one and the one without a translation
    // are left out, the obsolete one counts, and the last is too unlike the source.
    QVERIFY(loadModel(model, {
        {"A", "Open the file", {QStringLiteral("Datei öffnen")}},
        {"A", "Open the files", {QStringLiteral("Dateien öffnen")}},
        {"A", "Open the fil", {QStringLiteral("unfinished")}, TranslationEntry::Unfinished},
        {"A", "Open a file", {QString()}},
        {"B", "Open the file", {QStringLiteral("Datei aufmachen")}, TranslationEntry::Obsolete},
        {"B", "Something else entirely", {QStringLiteral("Anderes")}},
    }));
    show(QStringLiteral("Open the file"), {QStringLiteral("Datei öffnen")}, TranslationEntry::Finished,
         {Phrase(QStringLiteral("file"), QStringLiteral("Datei"), QStringLiteral("book"))});
    const QList<Phrase> phrases = listedPhrases();
    QCOMPARE(phrases.size(), 4);
    // Book phrases stand before the guesses, and one without a number of its own keeps -1.
    QCOMPARE(phrases.at(0).shortcut, -1);
    QCOMPARE(phrases.at(0).target, QStringLiteral("Datei"));
    // The message finds itself first; equal scores keep the model's order.
    QCOMPARE(phrases.at(1).target, QStringLiteral("Datei öffnen"));
    QCOMPARE(phrases.at(1).definition, QStringLiteral("Guess (Ctrl+1)"));
    // Shortcut numbers begin at 0 and keys at 1, so 0 is Ctrl+1 and the third guess, with 2, is
    // Ctrl+3.
    QCOMPARE(phrases.at(1).shortcut, 0);
    QCOMPARE(phrases.at(2).target, QStringLiteral("Datei aufmachen"));
    QCOMPARE(phrases.at(2).definition, QStringLiteral("Guess (Ctrl+2)"));
    QCOMPARE(phrases.at(3).target, QStringLiteral("Dateien öffnen"));
    QCOMPARE(phrases.at(3).shortcut, 2);
}

void tst_MessageEditor::guessBoundaryIs190()
{
    // Find candidates that score exactly 189 and 190 against the reference.
    const QString reference = QStringLiteral("abcdefghijklmnopqrst");
    const SimilarTextMatcher matcher(reference);
    QString at189;
    QString at190;
    // Tries each prefix of the reference with 0 to 39 letters z behind it, at most 21 times 40
    // texts, until both scores have turned up. A string that is still null has not been found.
    for (int keep = 0; keep <= reference.size() && (at189.isNull() || at190.isNull()); ++keep) {
        for (int extra = 0; extra < 40; ++extra) {
            const QString text = reference.left(keep) + QString(extra, QLatin1Char('z'));
            const int score = matcher.score(text);
            if (score == 189 && at189.isNull())
                at189 = text;
            if (score == 190 && at190.isNull())
                at190 = text;
        }
    }
    // If the scoring changes so that either value no longer occurs, the test fails here and does
    // not pass without having tried the bound.
    QVERIFY(!at189.isNull());
    QVERIFY(!at190.isNull());
    QVERIFY(loadModel(model, {{"A", at189.toLatin1(), {QStringLiteral("189")}},
                              {"A", at190.toLatin1(), {QStringLiteral("190")}}}));
    show(reference, {QString()});
    const QList<Phrase> phrases = listedPhrases();
    // 190 is the lowest score that is listed; 189 is already out.
    QCOMPARE(phrases.size(), 1);
    QCOMPARE(phrases.first().target, QStringLiteral("190"));
}

void tst_MessageEditor::atMostFiveGuesses()
{
    QList<Message> messages;
    // The translations differ, so the six are no duplicates, and their equal scores leave the
    // order to the model.
    for (int i = 0; i < 6; ++i)
        messages.append({"C" + QByteArray::number(i), "Same text", {QString::number(i)}});
    QVERIFY(loadModel(model, messages));
    show(QStringLiteral("Same text"), {QString()});
    const QList<Phrase> phrases = listedPhrases();
    QCOMPARE(phrases.size(), 5);
    // The sixth message finds five equal guesses before it and is dropped.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(phrases.at(i).target, QString::number(i));
}

void tst_MessageEditor::duplicateGuessCostsNoPlace()
{
    // A full list meets a duplicate of its best guess: the fifth guess stays.
    QVERIFY(loadModel(model, {
        {"A", "Open the file", {QStringLiteral("best")}},
        {"A", "Open the files", {QStringLiteral("2")}},
        {"A", "Open the filez", {QStringLiteral("3")}},
        {"A", "Open thy file", {QStringLiteral("4")}},
        {"A", "Open the files now", {QStringLiteral("5")}},
        {"B", "Open the file", {QStringLiteral("best")}},
    }));
    show(QStringLiteral("Open the file"), {QString()});
    const QList<Phrase> phrases = listedPhrases();
    QCOMPARE(phrases.size(), 5);
    QCOMPARE(phrases.first().target, QStringLiteral("best"));
    // Putting the duplicate in first and dropping it later would push this last guess out of the
    // full list.
    QCOMPARE(phrases.last().target, QStringLiteral("5"));
}

void tst_MessageEditor::duplicateGuessesMerge()
{
    QVERIFY(loadModel(model, {
        {"A", "Save", {QStringLiteral("Speichern")}},
        {"B", "Save", {QStringLiteral("Speichern")}},
        {"C", "Save", {QStringLiteral("Sichern")}},
    }));
    show(QStringLiteral("Save"), {QString()});
    const QList<Phrase> phrases = listedPhrases();
    // A duplicate means the same source and the same translation: A and B merge, while C with
    // another word stays.
    QCOMPARE(phrases.size(), 2);
    QCOMPARE(phrases.at(0).target, QStringLiteral("Speichern"));
    QCOMPARE(phrases.at(1).target, QStringLiteral("Sichern"));
}

void tst_MessageEditor::guessShortcutsInsertIntoFocusedField()
{
    QVERIFY(loadModel(model, {{"A", "Save", {QStringLiteral("Speichern")}},
                              {"B", "Save", {QStringLiteral("Sichern")}}}));
    show(QStringLiteral("Save"), {QString(), QString()});
    field(1)->setFocus();
    QTest::keyClicks(field(1), QStringLiteral("x "));
    QSignalSpy changed(editor, &MessageEditor::translationChanged);
    QTest::keyClick(field(1), Qt::Key_2, Qt::ControlModifier);
    // The guess goes in at the cursor of the focused field, behind the typed text, and the first
    // field stays empty.
    QCOMPARE(page->translations(), (QStringList{QString(), "x Sichern"}));
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).toStringList(), (QStringList{QString(), "x Sichern"}));

    QTest::keyClick(field(1), Qt::Key_3, Qt::ControlModifier); // only two guesses
    QCOMPARE(page->translations(), (QStringList{QString(), "x Sichern"}));
}

void tst_MessageEditor::highShortcutsNeedANumberedPhrase()
{
    QVERIFY(loadModel(model, {{"A", "Save", {QStringLiteral("Speichern")}}}));
    // Shortcut 5 belongs to Ctrl+6. The other phrase has no number, so no key reaches it.
    show(QStringLiteral("Save"), {QString()}, TranslationEntry::Unfinished,
         {Phrase(QStringLiteral("Save"), QStringLiteral("six"), QString(), 5),
          Phrase(QStringLiteral("Save"), QStringLiteral("none"), QString())});
    editor->setEditorFocus();
    // Tried before Ctrl+6, while the field is empty, so a wrongly inserted phrase would show.
    QTest::keyClick(field(0), Qt::Key_7, Qt::ControlModifier);
    QCOMPARE(page->translations(), QStringList{QString()});
    QTest::keyClick(field(0), Qt::Key_6, Qt::ControlModifier);
    QCOMPARE(page->translations(), QStringList{"six"});
}

void tst_MessageEditor::phraseInsertionMapsLikeAFill()
{
    QVERIFY(loadModel(model, {{"A", "Save", {QStringLiteral("a\tb\nc\rd")}}}));
    show(QStringLiteral("Save"), {QString()});
    editor->setEditorFocus();
    QTest::keyClick(field(0), Qt::Key_1, Qt::ControlModifier);
    // However the characters are shown in the document, reading the field has to give the phrase
    // back exactly.
    QCOMPARE(page->translations(), QStringList{"a\tb\nc\rd"});
    // Line feed and carriage return become images; the tab stays a raw character.
    QCOMPARE(imageCount(field(0)->document()), 2);
    // The line feed opens a second block; the carriage return gets an image but no break.
    QCOMPARE(field(0)->document()->blockCount(), 2);
    // A tab typed or filled in becomes an image, but one that comes with a phrase does not.
    QVERIFY(field(0)->document()->firstBlock().text().contains(QLatin1Char('\t')));
}

void tst_MessageEditor::phraseViewReturnAndDoubleClick()
{
    show(QStringLiteral("Open file"), {QString(), QString()}, TranslationEntry::Unfinished,
         {Phrase(QStringLiteral("file"), QStringLiteral("Datei"), QString()),
          Phrase(QStringLiteral("open"), QStringLiteral("öffnen"), QString())});
    QTreeView *view = editor->phraseView();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(1, 0));
    // The list has the focus, so the editor must pick a field itself; here the first one gets both
    // the text and the focus.
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(page->translations().first(), QStringLiteral("öffnen"));
    QVERIFY(field(0)->hasFocus());

    view->setFocus();
    const QRect rect = view->visualRect(view->model()->index(0, 0));
    // An item view accepts a double click only on the row that was pressed before, so the press is
    // sent first.
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    // The second phrase joins the first at the cursor, since an insertion does not replace the
    // field's text.
    QCOMPARE(page->translations().first(), QStringLiteral("öffnenDatei"));
    // The next keys go on with the translation.
    QVERIFY(field(0)->hasFocus());
    // Sent to whatever has the focus and not to field(0), so the test sees where a translator's
    // keys would go.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("en"));
    QCOMPARE(page->translations().first(), QStringLiteral("öffnenDateien"));
}

void tst_MessageEditor::guessingOffListsOnlyPhrases()
{
    QVERIFY(loadModel(model, {{"A", "Save", {QStringLiteral("Speichern")}}}));
    const QList<Phrase> book{Phrase(QStringLiteral("Save"), QStringLiteral("Sichern"), QString())};
    show(QStringLiteral("Save"), {QString()}, TranslationEntry::Unfinished, book);
    QCOMPARE(listedPhrases().size(), 2);
    editor->toggleGuessing();
    // Switching empties the list at once, book phrases included; the next message shown fills it
    // again.
    QCOMPARE(listedPhrases().size(), 0);
    show(QStringLiteral("Save"), {QString()}, TranslationEntry::Unfinished, book);
    QCOMPARE(listedPhrases().size(), 1);
    editor->toggleGuessing();
    // Switching guesses back on adds nothing to the message on show; they come with the next one.
    QCOMPARE(listedPhrases().size(), 1);
    show(QStringLiteral("Save"), {QString()}, TranslationEntry::Unfinished, book);
    QCOMPARE(listedPhrases().size(), 2);
}

void tst_MessageEditor::noMessageListsNothing()
{
    QVERIFY(loadModel(model, {{"A", "Save", {QStringLiteral("Speichern")}}}));
    show(QStringLiteral("Save"), {QString()}, TranslationEntry::Unfinished,
         {Phrase(QStringLiteral("Save"), QStringLiteral("Sichern"), QString())});
    QCOMPARE(listedPhrases().size(), 2); // the phrase and the guess
    editor->showNoMessage();
    // Without a message neither book phrases nor guesses of the last one may stay, as a shortcut
    // could still insert them.
    QCOMPARE(listedPhrases().size(), 0);
}

void tst_MessageEditor::guessesFollowModelChanges()
{
    QVERIFY(loadModel(model, {{"A", "Save", {QStringLiteral("Speichern")}},
                              {"B", "Save", {QStringLiteral("Sichern")}}}));
    show(QStringLiteral("Save"), {QString()});
    QCOMPARE(listedPhrases().size(), 2);

    // Another file: the guesses come from its messages only.
    QVERIFY(loadModel(model, {{"C", "Save", {QStringLiteral("Ablegen")}}}));
    show(QStringLiteral("Save"), {QString()});
    QCOMPARE(listedPhrases().size(), 1);
    // A search that kept anything of the first file would still list its two translations.
    QCOMPARE(listedPhrases().first().target, QStringLiteral("Ablegen"));

    // A message marked unfinished stops being a guess at once.
    model->setFinished(model->messageItemAt(0, 0), false);
    show(QStringLiteral("Save"), {QString()});
    // The model's only message is unfinished now, so the list is empty although the source matches
    // fully.
    QCOMPARE(listedPhrases().size(), 0);
    model->setFinished(model->messageItemAt(0, 0), true);

    // Sorting the contexts changes the order of equally scored guesses (B and V
    // are one letter class).
    QVERIFY(loadModel(model, {{"Second", "Vat", {QStringLiteral("V")}},
                              {"First", "Bat", {QStringLiteral("B")}}}));
    show(QStringLiteral("Bat"), {QString()});
    // "Vat" and "Bat" score alike against "Bat", so the context loaded first wins.
    QCOMPARE(listedPhrases().first().target, QStringLiteral("V"));
    // Column 1 sorts the contexts by name, which puts First before Second and turns the loaded
    // order round.
    model->sort(1, Qt::AscendingOrder);
    show(QStringLiteral("Bat"), {QString()});
    QCOMPARE(listedPhrases().size(), 2);
    QCOMPARE(listedPhrases().first().target, QStringLiteral("B"));
}

// The letter pairs of the sources are kept with the items: a translation edited, messages
// sorted inside their context or all of them gone show in the very next guesses.
void tst_MessageEditor::guessesFollowEditsMessageSortsAndClearing()
{
    QVERIFY(loadModel(model, {{"A", "Vat", {QStringLiteral("V")}},
                              {"A", "Bat", {QStringLiteral("B")}}}));
    show(QStringLiteral("Bat"), {QString()});
    QCOMPARE(listedPhrases().first().target, QStringLiteral("V"));

    QVERIFY(model->setTranslation(model->messageItemAt(0, 0), QStringLiteral("Fass")));
    show(QStringLiteral("Bat"), {QString()});
    // Only the translation changed, so the score and the place in the list stay while the new text
    // must show.
    QCOMPARE(listedPhrases().first().target, QStringLiteral("Fass"));

    // Sorts the messages inside the one context, which puts "Bat" before "Vat"; the order of
    // contexts plays no part here.
    model->contextItemAt(0)->sortMessages(1, Qt::AscendingOrder);
    show(QStringLiteral("Bat"), {QString()});
    QCOMPARE(listedPhrases().size(), 2);
    QCOMPARE(listedPhrases().first().target, QStringLiteral("B"));

    // Afterwards no item is left, so a guess that still appeared would come from kept data.
    model->deleteContexts();
    show(QStringLiteral("Bat"), {QString()});
    QCOMPARE(listedPhrases().size(), 0);
}

void tst_MessageEditor::hugeTextsAreShownInPart_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("translation");
    const QString longWord(3 * ShownTextLimit, QLatin1Char('x'));
    // Nine characters repeated a third of the limit times give about three times the limit, this
    // time with blanks where lines can break.
    const QString longWords = QStringLiteral("treasure ").repeated(ShownTextLimit / 3);
    QTest::newRow("source without blanks") << longWord << QStringLiteral("kurz");
    QTest::newRow("source and translation with blanks") << longWords << QStringLiteral("Schatz ").repeated(5000);
    QTest::newRow("translation without blanks") << QStringLiteral("short") << longWord;
    // A text of exactly the limit is still shown whole; only a longer one is shortened.
    QTest::newRow("just at the bound") << QString(ShownTextLimit, QLatin1Char('s'))
                                       << QString(ShownTextLimit, QLatin1Char('t'));
}

// Laid out whole, such texts froze the window for minutes. Only the first part is
// shown, with a mark; the texts stay whole and a shortened field cannot be edited.
void tst_MessageEditor::hugeTextsAreShownInPart()
{
    QFETCH(QString, source);
    QFETCH(QString, translation);
    // The message is in the model itself, so it would be its own best guess if the search were
    // run.
    QVERIFY(loadModel(model, {{"Ctx", source.toLatin1(), {translation}}}));
    QSignalSpy changed(editor, &MessageEditor::translationChanged);
    show(source, {translation});
    QVERIFY(changed.isEmpty());

    const QTextDocument *shown = page->sourceView()->document();
    const bool sourceCut = source.size() > ShownTextLimit;
    // Turns the document back into source characters, so the note about the hidden rest does not
    // count: a source of three limits gives exactly one.
    const qsizetype rendered = SourceTextEdit::sourceText(shown, 0, shown->characterCount()).size();
    QCOMPARE(rendered, qMin(source.size(), ShownTextLimit));
    // For a source of three limits the note names two limits of hidden characters. A source that
    // fits must have no such note.
    QCOMPARE(shown->toPlainText().endsWith(
                 QStringLiteral("(%1 more characters are not shown)").arg(source.size() - ShownTextLimit)),
             sourceCut);

    const bool translationCut = translation.size() > ShownTextLimit;
    // The 200 leave room for the note behind the shown part.
    QVERIFY(field(0)->document()->characterCount() < ShownTextLimit + 200);
    QCOMPARE(field(0)->isReadOnly(), translationCut);
    // Reading the page gives the whole translation, not the shortened document, so saving cannot
    // cut it.
    QCOMPARE(page->translations(), QStringList{translation});
    // No guess search over such texts, nor the message offered as its own guess.
    QCOMPARE(listedPhrases().isEmpty(), sourceCut || translationCut);

    show(QStringLiteral("Next"), {QStringLiteral("Weiter")});
    // The lock and the whole text kept for the long message must both go when the next one is
    // shown.
    QVERIFY(!field(0)->isReadOnly());
    QCOMPARE(page->translations(), QStringList{QStringLiteral("Weiter")});
    QVERIFY(changed.isEmpty());
}

void tst_MessageEditor::beginFromAHugeSourceKeepsItWhole()
{
    const QString source(2 * ShownTextLimit, QLatin1Char('q'));
    show(source, {QString()});
    QSignalSpy changed(editor, &MessageEditor::translationChanged);
    editor->beginFromSource();
    QVERIFY(!changed.isEmpty());
    // The signal carries the full source although the field shows only its first part, so the
    // model receives all of it.
    QCOMPARE(changed.last().at(0).toStringList(), QStringList{source});
    // The filled-in text is over the limit as well, so the field is locked as if it had been
    // loaded that long.
    QVERIFY(field(0)->isReadOnly());
}

QTEST_MAIN(tst_MessageEditor)
#include "tst_messageeditor.moc"
