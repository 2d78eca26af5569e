/*
 * Checks how an editor page stacks its fields, keeps selections exclusive and handles plural
 * forms, and how the page curl and the shadow frame behave. Each test gets a new window and page
 * from init(), 400 pixels wide, and the expected coordinates are worked out from that width. Most
 * tests change a field through the page's accessors, let the page lay itself out, then compare
 * geometry, text or signal counts. The window stays hidden unless a test needs real resize events
 * or tool tips, so visibility is asked relative to the page.
 */
#include "editorhostwindow.h"

#include "editor/editorpage.h"
#include "editor/pagecurl.h"
#include "editor/shadowwidget.h"
#include "editor/sourcetextedit.h"
#include "editor/specialchars.h"
#include "editor/transeditor.h"

#include <QtGui/QTextCursor>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolTip>

namespace {

// textCursor() returns a copy, so the selection reaches the widget, and its signals fire, only
// when the cursor is set back.
void selectAllOf(QTextEdit *edit)
{
    QTextCursor cursor = edit->textCursor();
    cursor.select(QTextCursor::Document);
    edit->setTextCursor(cursor);
}

bool hasSelection(const QTextEdit *edit)
{
    return edit->textCursor().hasSelection();
}

} // namespace

class tst_EditorPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pageWantsItsHeight();
    void emptyCommentAndAltSourceTakeNoSpace();
    void hiddenFieldKeepsWidthButNoSpace();
    void pluralFormsMakeAndDeleteFields();
    void invariantLabelOutsidePluralMode();
    void selectingAFieldClearsTheOthers();
    void selectingSourceKeepsAltSource();
    void resizingClearsSourceSelection();
    void fontChangeMakesLabelsBold();

    void curlReleaseZones_data();
    void curlReleaseZones();
    void curlToolTips();
    void curlMaskRows_data();
    void curlMaskRows();

    void shadowGivesChildItsRect();

private:
    EditorHostWindow *window = nullptr;
    EditorPage *page = nullptr;
};

void tst_EditorPage::init()
{
    window = new EditorHostWindow;
    page = new EditorPage(window->central(), "editor page");
    // The page is not in the central layout, so this size stays as set and the tests can count on
    // it.
    page->resize(400, 300);
}

void tst_EditorPage::cleanup()
{
    // The page is a descendant of the window and is deleted with it; init() assigns a new one
    // before the next test.
    delete window;
    window = nullptr;
}

void tst_EditorPage::pageWantsItsHeight()
{
    page->sourceLabel()->resize(80, 16);
    page->sourceView()->resize(388, 30);
    TransEditor *field = page->translationEditors().first();
    field->resize(388, 60);
    // Created after the resizes above, so only the height sent by arrangeFields() is counted.
    QSignalSpy heights(page, &EditorPage::pageHeightUpdated);
    page->arrangeFields();
    QCOMPARE(heights.size(), 1);
    // Top margin 6, label 16, source 30 and field 60, with a gap of 2 after each item: 118 in all.
    // The source starts at 6 + 16 + 2 = 24 and the field at 24 + 30 + 2 = 56. Both are 388 wide,
    // which leaves 6 on either side.
    QCOMPARE(heights.takeFirst().at(0).toInt(), 6 + 16 + 2 + 30 + 2 + 60 + 2);
    QCOMPARE(page->sourceView()->geometry(), QRect(6, 24, 400 - 12, 30));
    QCOMPARE(field->geometry(), QRect(6, 56, 400 - 12, 60));
    QCOMPARE(page->curl()->pos(), QPoint(400 - 53, 0));
}

void tst_EditorPage::emptyCommentAndAltSourceTakeNoSpace()
{
    TransEditor *field = page->translationEditors().first();
    // Position with neither comment nor alternative source shown; the later offsets are measured
    // from here.
    const int alone = field->y();
    page->commentView()->setPlainText(QStringLiteral("A comment"));
    page->updateCommentVisibility();
    // isVisible() would be false for each child of a window that is not shown, so the question is
    // put relative to the page.
    QVERIFY(page->commentView()->isVisibleTo(page));
    QCOMPARE(field->y(), alone + page->commentView()->height() + 2);

    page->altSourceView()->setPlainText(QStringLiteral("Other"));
    page->updateAltSourceVisibility();
    QVERIFY(page->altSourceLabel()->isVisibleTo(page));
    // The alternative source adds two items, label and text, each with its own gap of 2, while the
    // comment adds one.
    QCOMPARE(field->y(), alone + page->commentView()->height() + 2 + page->altSourceLabel()->height()
                             + 2 + page->altSourceView()->height() + 2);

    page->clearTexts();
    QVERIFY(!page->commentView()->isVisibleTo(page));
    QVERIFY(!page->altSourceLabel()->isVisibleTo(page));
    QVERIFY(!page->altSourceView()->isVisibleTo(page));
    // clearTexts() has to lay the page out again by itself, as nothing else here moves the field
    // back.
    QCOMPARE(field->y(), alone);
}

void tst_EditorPage::hiddenFieldKeepsWidthButNoSpace()
{
    page->setPluralMode(true);
    page->setPluralForms(QStringLiteral("T"), {QStringLiteral("one"), QStringLiteral("few"),
                                               QStringLiteral("many")});
    const QList<TransEditor *> fields = page->translationEditors();
    QCOMPARE(fields.size(), 3);
    fillTranslationField(fields.at(0)->editor(), QStringLiteral("a"));
    fillTranslationField(fields.at(1)->editor(), QStringLiteral("b"));
    fillTranslationField(fields.at(2)->editor(), QStringLiteral("c"));
    QCOMPARE(page->translations(), (QStringList{"a", "b", "c"}));

    fields.at(1)->hide();
    page->arrangeFields();
    // Reading stops at the first hidden field instead of skipping it: "c" is left out although its
    // field is still visible.
    QCOMPARE(page->translations(), QStringList{"a"});
    QCOMPARE(fields.at(1)->width(), 400 - 12);
    // The third field moves up to directly below the first, with one gap and not two.
    QCOMPARE(fields.at(2)->y(), fields.at(0)->y() + fields.at(0)->height() + 2);
}

void tst_EditorPage::pluralFormsMakeAndDeleteFields()
{
    page->setPluralMode(true);
    page->setPluralForms(QStringLiteral("T"), {QStringLiteral("one"), QStringLiteral("few"),
                                               QStringLiteral("many")});
    QList<TransEditor *> fields = page->translationEditors();
    QCOMPARE(fields.size(), 3);
    QCOMPARE(fields.at(0)->label()->text(), QStringLiteral("Translation (one)"));
    QCOMPARE(fields.at(2)->label()->text(), QStringLiteral("Translation (many)"));
    QVERIFY(fields.at(2)->isVisibleTo(page));
    QCOMPARE(fields.at(1)->editor()->objectName(), QStringLiteral("translation editor"));

    // A QPointer turns null when its object is destroyed. No event loop runs before the check
    // below, so the surplus field must be deleted within setPluralForms() and not later.
    QPointer<TransEditor> second = fields.at(1);
    page->setPluralForms(QStringLiteral("T"), {QStringLiteral("one")});
    QCOMPARE(page->translationEditors().size(), 1);
    QVERIFY(second.isNull());

    page->setPluralMode(false);
    page->setPluralForms(QStringLiteral("T"), {QStringLiteral("one"), QStringLiteral("other")});
    // Fetched again, because the earlier list still holds pointers to deleted fields.
    fields = page->translationEditors();
    QCOMPARE(fields.size(), 2);
    // Outside plural mode a field is still made for each form, but the second stays hidden and the
    // first takes the plain label.
    QVERIFY(!fields.at(1)->isVisibleTo(page));
    QCOMPARE(fields.at(0)->label()->text(), QStringLiteral("T"));
}

void tst_EditorPage::invariantLabelOutsidePluralMode()
{
    // An empty list of forms still leaves one field, so there is somewhere to type.
    page->setPluralForms(QStringLiteral("German translation"), {});
    QCOMPARE(page->translationEditors().size(), 1);
    QCOMPARE(page->translationEditors().first()->label()->text(), QStringLiteral("German translation"));
    page->setPluralMode(true);
    page->setPluralForms(QStringLiteral("German translation"), {});
    // In plural mode the label is built from the form's name, which is missing here, so the
    // brackets stay empty and the given label is not used.
    QCOMPARE(page->translationEditors().first()->label()->text(), QStringLiteral("Translation ()"));
}

void tst_EditorPage::selectingAFieldClearsTheOthers()
{
    page->setPluralMode(true);
    page->setPluralForms(QStringLiteral("T"), {QStringLiteral("one"), QStringLiteral("other")});
    const QList<TransEditor *> fields = page->translationEditors();
    page->sourceView()->setPlainText(QStringLiteral("source"));
    fillTranslationField(fields.at(0)->editor(), QStringLiteral("first"));
    fillTranslationField(fields.at(1)->editor(), QStringLiteral("second"));

    QSignalSpy changed(page, &EditorPage::selectionChanged);
    selectAllOf(page->sourceView());
    selectAllOf(fields.at(0)->editor());
    QVERIFY(!hasSelection(page->sourceView()));
    QVERIFY(hasSelection(fields.at(0)->editor()));
    selectAllOf(fields.at(1)->editor());
    QVERIFY(!hasSelection(fields.at(0)->editor()));
    QVERIFY(hasSelection(fields.at(1)->editor()));
    // Three selections, three signals: clearing the other fields must not be reported as further
    // changes.
    QCOMPARE(changed.size(), 3);
}

void tst_EditorPage::selectingSourceKeepsAltSource()
{
    const QList<TransEditor *> fields = page->translationEditors();
    page->sourceView()->setPlainText(QStringLiteral("source"));
    page->altSourceView()->setPlainText(QStringLiteral("alternative"));
    fillTranslationField(fields.at(0)->editor(), QStringLiteral("first"));
    selectAllOf(page->altSourceView());
    selectAllOf(fields.at(0)->editor());
    // The alternative source is outside the exclusive group: selecting a translation or the source
    // leaves its selection alone, while those two clear each other.
    QVERIFY(hasSelection(page->altSourceView()));
    selectAllOf(page->sourceView());
    QVERIFY(!hasSelection(fields.at(0)->editor()));
    QVERIFY(hasSelection(page->altSourceView()));
    QVERIFY(hasSelection(page->sourceView()));
}

void tst_EditorPage::resizingClearsSourceSelection()
{
    // Qt holds back the resize event of a hidden widget until it is shown, so the page must be
    // visible for the resize below to act at once.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    page->sourceView()->setPlainText(QStringLiteral("source"));
    selectAllOf(page->sourceView());
    // Created after the selection, so the single signal counted is the one for clearing it.
    QSignalSpy changed(page, &EditorPage::selectionChanged);
    page->resize(350, 300);
    QVERIFY(!hasSelection(page->sourceView()));
    QCOMPARE(changed.size(), 1);
}

void tst_EditorPage::fontChangeMakesLabelsBold()
{
    QFont font = page->font();
    font.setPointSize(font.pointSize() + 3);
    page->setFont(font);
    QVERIFY(page->sourceLabel()->font().bold());
    QCOMPARE(page->sourceLabel()->font().pointSize(), font.pointSize());
    QVERIFY(page->translationEditors().first()->label()->font().bold());
    // The width must be measured with the bold, enlarged font; one kept from the old font could
    // cut the text off.
    QCOMPARE(page->sourceLabel()->width(),
             QFontMetrics(page->sourceLabel()->font()).horizontalAdvance(QStringLiteral("Source text")));
}

void tst_EditorPage::curlReleaseZones_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<bool>("next");
    QTest::newRow("upper right") << QPoint(45, 5) << true;
    QTest::newRow("lower left") << QPoint(20, 30) << false;
    // This row and the next pin the dividing line: at y = 5 it runs between x = 15 and x = 16.
    QTest::newRow("on the boundary side") << QPoint(15, 5) << false;
    QTest::newRow("just above the line") << QPoint(16, 5) << true;
}

void tst_EditorPage::curlReleaseZones()
{
    QFETCH(QPoint, pos);
    QFETCH(bool, next);
    PageCurl *curl = page->curl();
    QCOMPARE(curl->size(), QSize(53, 51));
    QSignalSpy nextSpy(curl, &PageCurl::nextPage);
    QSignalSpy prevSpy(curl, &PageCurl::prevPage);
    // Sent without a press before it, so the release position alone decides the direction. Exactly
    // one of the two signals may fire.
    QTest::mouseRelease(curl, Qt::LeftButton, Qt::NoModifier, pos);
    QCOMPARE(nextSpy.size(), next ? 1 : 0);
    QCOMPARE(prevSpy.size(), next ? 0 : 1);
}

void tst_EditorPage::curlToolTips()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    PageCurl *curl = page->curl();
    // Sends the help event directly, so there is no waiting for the hover delay, and returns an
    // empty string when no tip is up.
    const auto hover = [curl](const QPoint &pos) {
        QHelpEvent event(QEvent::ToolTip, pos, curl->mapToGlobal(pos));
        QApplication::sendEvent(curl, &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The spot without a tip comes first, since a tip from an earlier hover could still be on
    // screen and be read as this one's.
    QCOMPARE(hover(QPoint(10, 19)), QString());
    QCOMPARE(hover(QPoint(40, 10)), QStringLiteral("Next unfinished phrase"));
    QCOMPARE(hover(QPoint(10, 25)), QStringLiteral("Previous unfinished phrase"));
}

void tst_EditorPage::curlMaskRows_data()
{
    QTest::addColumn<int>("row");
    // The visible part runs from this column through column 51. Row 2 starts at 7 and so has 45
    // visible pixels, while row 50 has just one.
    QTest::addColumn<int>("firstColumn"); // -1: an empty row
    QTest::newRow("row 0") << 0 << -1;
    QTest::newRow("row 1") << 1 << 0;
    QTest::newRow("row 2") << 2 << 7;
    QTest::newRow("row 8") << 8 << 17;
    QTest::newRow("row 10") << 10 << 18;
    QTest::newRow("row 15") << 15 << 20;
    QTest::newRow("row 16") << 16 << 21;
    QTest::newRow("row 29") << 29 << 21;
    QTest::newRow("row 31") << 31 << 22;
    QTest::newRow("row 32") << 32 << 26;
    QTest::newRow("row 33") << 33 << 35;
    QTest::newRow("row 38") << 38 << 47;
    QTest::newRow("row 41") << 41 << 48;
    QTest::newRow("row 42") << 42 << 49;
    QTest::newRow("row 45") << 45 << 50;
    QTest::newRow("row 50") << 50 << 51;
}

void tst_EditorPage::curlMaskRows()
{
    QFETCH(int, row);
    QFETCH(int, firstColumn);
    const QImage mask = pageCurlMask().toImage().convertToFormat(QImage::Format_MonoLSB);
    QCOMPARE(mask.size(), QSize(53, 51));
    // pixel() returns a colour from the image's table and not the raw bit, so the comparison needs
    // the colour that stands for a set bit.
    const QRgb visible = QColor(Qt::color1).rgb();
    for (int column = 0; column < 53; ++column) {
        // Column 52 is expected to be clear in each row, as is the whole of a row marked -1.
        const bool expected = firstColumn >= 0 && column >= firstColumn && column <= 51;
        QCOMPARE((mask.pixel(column, row) == visible), expected);
    }
}

void tst_EditorPage::shadowGivesChildItsRect()
{
    auto *child = new QWidget;
    // The shadow takes the child over as its own, so the child is destroyed along with this local
    // object.
    ShadowWidget shadow(child, nullptr);
    QCOMPARE(child->parentWidget(), &shadow);
    shadow.resize(110, 160);
    shadow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shadow));
    // The child sits 3 pixels in from the left and top, and 10 remain at the right and bottom: 110
    // - 3 - 10 = 97 and 160 - 3 - 10 = 147.
    QCOMPARE(child->geometry(), QRect(3, 3, 97, 147));
}

QTEST_MAIN(tst_EditorPage)
#include "tst_editorpage.moc"
