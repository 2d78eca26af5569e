/*
 * Tests MessagesTreeView as a view on its own: column sizing, bold context names, sorting by
 * header clicks and repainting after changes. Most cases use a small QStandardItemModel built by
 * fill(); the last one uses a real MessageModel with Validation. What was painted is learnt from
 * two delegates that record fonts or status images while the view draws, so a view must be shown
 * and exposed, and its rows expanded, before the records mean anything. Painting follows through
 * events, hence the polling checks.
 */
#include "mainwindow/messagestreeview.h"
#include "mainwindow/units/phraseindex.h"
#include "mainwindow/units/validation.h"

#include "data/messagemodel.h"
#include "data/statusimages.h"
#include "data/translationstore.h"

#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>

namespace {

// A context "Menu" with two messages, and a second context.
void fill(QStandardItemModel &model)
{
    // Three columns as the view expects them: status, name or source text, and the count of a
    // context.
    model.setColumnCount(3);
    for (const char *context : {"Menu", "Dialogue"}) {
        QList<QStandardItem *> row{new QStandardItem, new QStandardItem(QLatin1String(context)),
                                   new QStandardItem(QStringLiteral("0/2"))};
        // Messages hang under the item in column 0, because a QTreeView shows the children of that
        // column. The model takes ownership of the items.
        for (const char *source : {"Start", "Quit"})
            row.first()->appendRow({new QStandardItem, new QStandardItem(QLatin1String(source)),
                                    new QStandardItem});
        model.appendRow(row);
    }
}

// Records the font each cell is painted with.
class FontProbe final : public MessagesItemDelegate
{
public:
    using MessagesItemDelegate::MessagesItemDelegate;

    void drawDisplay(QPainter *, const QStyleOptionViewItem &option, const QRect &,
                     const QString &text) const override
    {
        // Nothing is drawn here. The method is const in the base class, so the record has to be
        // mutable; a text painted again replaces its entry.
        bold[text] = option.font.bold();
    }
    mutable QHash<QString, bool> bold;
};

// Records the status image each message row was last painted with, by source text.
class IconProbe final : public MessagesItemDelegate
{
public:
    using MessagesItemDelegate::MessagesItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // A message row has a valid parent and a context row has none. The image sits in column 0,
        // while the key is the source text in column 1 of the same row. Copies of a pixmap share
        // its cache key, so equal keys mean the same image.
        if (index.parent().isValid() && index.column() == 0)
            icons[index.sibling(index.row(), 1).data().toString()] =
                qvariant_cast<QPixmap>(index.data(Qt::DecorationRole)).cacheKey();
        MessagesItemDelegate::paint(painter, option, index);
    }
    mutable QHash<QString, qint64> icons;
};

} // namespace

class tst_MessagesTreeView : public QObject
{
    Q_OBJECT

private slots:
    void columnsFollowEveryModel();
    void contextNamesAreBold();
    void headerClicksSort();
    void changedMessagesShowInEveryContext();
    void revalidatedMessagesShowTheirNewIcons();
};

void tst_MessagesTreeView::columnsFollowEveryModel()
{
    QStandardItemModel model;
    fill(model);
    MessagesTreeView view;
    QFont font = view.font();
    font.setPixelSize(12);
    view.setFont(font);
    view.setModel(&model);

    QCOMPARE(view.selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(view.selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(view.rootIsDecorated());
    QVERIFY(view.uniformRowHeights());
    QVERIFY(view.alternatingRowColors());
    QVERIFY(view.isSortingEnabled());
    QVERIFY(view.header()->sectionsClickable());
    QVERIFY(!view.header()->sectionsMovable());
    QVERIFY(view.header()->isSortIndicatorShown());
    QCOMPARE(view.header()->sectionResizeMode(1), QHeaderView::Interactive);
    QCOMPARE(view.header()->sectionResizeMode(2), QHeaderView::Stretch);
    // Column 0 is as wide as "Done" in the view's font but at least 64 pixels; with this small
    // font the minimum can decide.
    QCOMPARE(view.header()->sectionSize(0), qMax(64, view.fontMetrics().horizontalAdvance("Done")));

    // A wider font widens column 0 for the next model.
    font.setPixelSize(40);
    view.setFont(font);
    QStandardItemModel second;
    fill(second);
    view.setModel(&second);
    // Makes sure that the text now exceeds the minimum, so the next comparison can tell the two
    // apart.
    QVERIFY(view.fontMetrics().horizontalAdvance("Done") > 64);
    QCOMPARE(view.header()->sectionSize(0), view.fontMetrics().horizontalAdvance("Done"));
    QCOMPARE(view.header()->sectionResizeMode(2), QHeaderView::Stretch);

    // Resizing the view changes only the stretched column.
    view.resize(600, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.header()->resizeSection(1, 150);
    const int last = view.header()->sectionSize(2);
    view.resize(800, 300);
    // The view grows by 200 pixels and the stretched last column takes them all, while column 1
    // keeps its 150. The new layout arrives through events, so the size is polled.
    QTRY_COMPARE(view.header()->sectionSize(2), last + 200);
    QCOMPARE(view.header()->sectionSize(1), 150);
}

void tst_MessagesTreeView::contextNamesAreBold()
{
    QStandardItemModel model;
    fill(model);
    // Gives Menu a count that differs from Dialogue's "0/2", so the record "1/2" belongs to one
    // known cell.
    model.item(0, 2)->setText(QStringLiteral("1/2"));
    MessagesTreeView view;
    // A view doesn't take ownership of its delegate; as the probe's parent it deletes it all the
    // same.
    auto *probe = new FontProbe(&view);
    view.setItemDelegate(probe);
    view.setModel(&model);
    view.expandAll();
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_VERIFY(probe->bold.contains(QStringLiteral("Quit")));
    QCOMPARE(probe->bold.value(QStringLiteral("Menu")), true);
    QCOMPARE(probe->bold.value(QStringLiteral("Dialogue")), true);
    QCOMPARE(probe->bold.value(QStringLiteral("1/2")), false);
    QCOMPARE(probe->bold.value(QStringLiteral("Start")), false);
    QCOMPARE(probe->bold.value(QStringLiteral("Quit")), false);
}

void tst_MessagesTreeView::headerClicksSort()
{
    QStandardItemModel model;
    fill(model);
    MessagesTreeView view;
    view.setModel(&model);
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QSignalSpy clicks(view.header(), &QHeaderView::sectionClicked);
    // Section positions are given in the header's viewport, so the click is sent to the viewport
    // too, at the middle of column 1.
    const QPoint centre(view.header()->sectionViewportPosition(1) + view.header()->sectionSize(1) / 2,
                        view.header()->height() / 2);
    QTest::mouseClick(view.header()->viewport(), Qt::LeftButton, {}, centre);
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(view.header()->sortIndicatorSection(), 1);
    const Qt::SortOrder order = view.header()->sortIndicatorOrder();
    const QString first = model.index(0, 1).data().toString();
    // The direction of the first click isn't assumed: ascending puts Dialogue first, descending
    // Menu. With two contexts, the second click must change row 0.
    QCOMPARE(first, order == Qt::AscendingOrder ? QStringLiteral("Dialogue") : QStringLiteral("Menu"));
    QTest::mouseClick(view.header()->viewport(), Qt::LeftButton, {}, centre);
    QVERIFY(view.header()->sortIndicatorOrder() != order);
    QCOMPARE(model.index(0, 1).data().toString() == first, false);
}

// Rows of an expanded context repaint when they change; those of a collapsed one show
// their new data when the context opens.
void tst_MessagesTreeView::changedMessagesShowInEveryContext()
{
    QStandardItemModel model;
    fill(model);
    MessagesTreeView view;
    auto *probe = new FontProbe(&view);
    view.setItemDelegate(probe);
    view.setModel(&model);
    // A sorting view may reorder the model when it is set, so both contexts are looked up by name.
    // The search runs in column 1, whereas expanding and reaching the children takes the sibling
    // in column 0.
    const QModelIndex menu = model.match(model.index(0, 1), Qt::DisplayRole, QStringLiteral("Menu")).first();
    const QModelIndex dialogue =
        model.match(model.index(0, 1), Qt::DisplayRole, QStringLiteral("Dialogue")).first();
    view.expand(menu.sibling(menu.row(), 0));
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_VERIFY(probe->bold.contains(QStringLiteral("Quit")));

    // child(1, 1) is the source text of a context's second message. Menu alone is expanded, so
    // Leave has to be painted unasked, and Bye must stay unrecorded until its context opens.
    model.itemFromIndex(menu.sibling(menu.row(), 0))->child(1, 1)->setText(QStringLiteral("Leave"));
    model.itemFromIndex(dialogue.sibling(dialogue.row(), 0))->child(1, 1)->setText(QStringLiteral("Bye"));
    QTRY_VERIFY(probe->bold.contains(QStringLiteral("Leave")));
    QVERIFY(!probe->bold.contains(QStringLiteral("Bye")));
    view.expand(dialogue.sibling(dialogue.row(), 0));
    QTRY_VERIFY(probe->bold.contains(QStringLiteral("Bye")));
}

// Turning a validator off and on repaints the status images of the messages it flagged.
void tst_MessagesTreeView::revalidatedMessagesShowTheirNewIcons()
{
    TranslationStore store;
    // None of the translations has an accelerator, so the sources with '&' are those the check
    // flags. "Close" has none and must keep its image throughout.
    for (const char *source : {"&Open", "Close", "&Quit"})
        store.insert(TranslationEntry("Menu", source, "", QString(), 0, {QStringLiteral("Zu")}, false));
    store.insert(TranslationEntry("Help", "&Index", "", QString(), 0, {QStringLiteral("Index")}, false));
    MessageModel model;
    QVERIFY(model.loadStore(store, QStringLiteral("game_de.trs")));
    MessagesTreeView view;
    auto *probe = new IconProbe(&view);
    view.setItemDelegate(probe);
    view.setModel(&model);
    // The order of the contexts isn't assumed; the other one is then row 1 - menu.
    const int menu = model.contextItemAt(0)->name() == QLatin1String("Menu") ? 0 : 1;
    view.expand(model.index(menu, 0));
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const StatusImages &images = StatusImages::instance();
    // "&Quit" shows the plain image although its translation lacks the accelerator, because
    // loading a store into the model runs no validation.
    QTRY_COMPARE(probe->icons.value(QStringLiteral("&Quit")), images.checkOffPixmap.cacheKey());

    const PhraseIndex index;
    const Validation validation(index);
    // The default switches include the accelerator check. The later call turns off the first
    // switch, which is that check, and the flags go again.
    validation.revalidate(model, ValidatorSwitches{});
    QTRY_COMPARE(probe->icons.value(QStringLiteral("&Open")), images.checkDangerPixmap.cacheKey());
    QTRY_COMPARE(probe->icons.value(QStringLiteral("&Quit")), images.checkDangerPixmap.cacheKey());
    QCOMPARE(probe->icons.value(QStringLiteral("Close")), images.checkOffPixmap.cacheKey());
    validation.revalidate(model, ValidatorSwitches{false, true, true, true});
    QTRY_COMPARE(probe->icons.value(QStringLiteral("&Open")), images.checkOffPixmap.cacheKey());
    QTRY_COMPARE(probe->icons.value(QStringLiteral("&Quit")), images.checkOffPixmap.cacheKey());
    // The collapsed context shows the new state when it opens.
    QVERIFY(!probe->icons.contains(QStringLiteral("&Index")));
    view.expand(model.index(1 - menu, 0));
    QTRY_COMPARE(probe->icons.value(QStringLiteral("&Index")), images.checkOffPixmap.cacheKey());
}

QTEST_MAIN(tst_MessagesTreeView)
#include "tst_messagestreeview.moc"
