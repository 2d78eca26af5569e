#include "mainwindow/scriptedreporter.h"
#include "mainwindow/windowtest.h"

#include "common/formfixtures.h"
#include "data/messageiterator.h"
#include "data/messagemodel.h"
#include "data/translationstore.h"
#include "mainwindow/trwindow.h"
#include "preview/trpreviewtool.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

#include <memory>

// The form preview as the main window's Form Preview command (F5) opens and refreshes it.

namespace {

const QByteArray greetingTrs = "// **** Greeting\nHello\nHallo\nBye\n\n";

QList<TrPreviewTool *> previews()
{
    QList<TrPreviewTool *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *preview = qobject_cast<TrPreviewTool *>(widget))
            found.append(preview);
    }
    return found;
}

TrPreviewTool *thePreview()
{
    const QList<TrPreviewTool *> found = previews();
    return found.size() == 1 ? found.first() : nullptr;
}

QStringList comboItems(QWidget *preview)
{
    auto *combo = preview->findChild<QComboBox *>();
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i) + (i == combo->currentIndex() ? QStringLiteral("*") : QString()));
    return items;
}

// label0 and label1 of the preview's first form.
QString shown(QWidget *preview)
{
    const QList<QMdiSubWindow *> windows =
        preview->findChild<QMdiArea *>()->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return QStringLiteral("<no form>");
    QStringList texts;
    for (const char *name : {"label0", "label1"})
        texts.append(windows.first()->widget()->findChild<QLabel *>(QLatin1String(name))->text());
    return texts.join(QLatin1Char('|'));
}

void activate(QWidget *window)
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

QString translatedHello()
{
    return QCoreApplication::translate("Greeting", "Hello");
}

} // namespace

class TestFormPreviewLaunch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void previewShowsTheOpenFileEndToEnd();
    void formsNamedByTheMessagesAreListed();
    void closingTheMainWindowDeletesThePreview_data();
    void closingTheMainWindowDeletesThePreview();
    void refreshBehindTheMainWindowLeavesItsTextsAlone();
    void previewWaitsForARunningLoad();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString writeGreetingForm();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedReporter> m_reporter;
};

void TestFormPreviewLaunch::init()
{
    QSettings().clear();
    m_dir = std::make_unique<QTemporaryDir>();
    m_reporter = std::make_unique<ScriptedReporter>();
}

void TestFormPreviewLaunch::cleanup()
{
    qDeleteAll(previews());
    QCOMPARE(m_reporter->unexpected(), QStringList());
    QCOMPARE(m_reporter->unanswered(), 0);
    m_reporter.reset();
    m_dir.reset();
}

QString TestFormPreviewLaunch::writeGreetingForm()
{
    const QString form = path(QStringLiteral("greeting.ui"));
    if (!writeForm(form, QStringLiteral("Greeting"), QStringLiteral("Greeting"),
                   {QStringLiteral("Hello"), QStringLiteral("Bye")}))
        qFatal("cannot write the form");
    return form;
}

void TestFormPreviewLaunch::previewShowsTheOpenFileEndToEnd()
{
    const QString trs = path(QStringLiteral("game.trs"));
    QVERIFY(writeTestFile(trs, greetingTrs));
    const QString qm = path(QStringLiteral("game.qm"));
    QVERIFY(writeQm(qm, "Greeting", {{"Hello", QStringLiteral("Servus")}}));
    const QString form = writeGreetingForm();

    TrWindow window;
    window.show();
    window.loadTranslationFile(trs);
    QVERIFY(previews().isEmpty());
    windowAction(&window, "actionPreviewForm")->trigger();
    QPointer<TrPreviewTool> preview = thePreview();
    QVERIFY(preview);
    QVERIFY(preview->isVisible());
    QVERIFY(!preview->parent());
    // Messages read from a .trs file name no form.
    QCOMPARE(preview->findChild<QListView *>(QStringLiteral("viewForms"))->model()->rowCount(), 0);
    QCOMPARE(comboItems(preview), QStringList({"<No Translation>", "game.trs*"}));

    m_reporter->answerOpenMany({form});
    windowAction(preview, "actionOpenForm")->trigger();
    QCOMPARE(shown(preview), QStringLiteral("Hallo|Bye"));
    m_reporter->answerOpen(qm);
    windowAction(preview, "actionLoadTranslation")->trigger();
    QCOMPARE(shown(preview), QStringLiteral("Servus|Bye"));
    QCOMPARE(comboItems(preview), QStringList({"<No Translation>", "game.trs", "game.qm*"}));

    // F5 shows what the main model holds now, unsaved; a second F5 adds nothing.
    preview->findChild<QComboBox *>()->setCurrentIndex(1);
    MessageModel *model = windowModel(&window);
    model->setTranslation(MessageIterator(model, 0, 0), QStringLiteral("Gr\u00fc\u00df dich"));
    windowAction(&window, "actionPreviewForm")->trigger();
    QCOMPARE(shown(preview), QStringLiteral("Gr\u00fc\u00df dich|Bye"));
    windowAction(&window, "actionPreviewForm")->trigger();
    QCOMPARE(previews().size(), 1);
    QCOMPARE(comboItems(preview), QStringList({"<No Translation>", "game.trs*", "game.qm"}));
    QCOMPARE(m_reporter->takePrompts().size(), 2);

    // Closed by the user, it goes; the next F5 makes a new one.
    preview->close();
    QTRY_VERIFY(!preview);
    QVERIFY(previews().isEmpty());
    windowAction(&window, "actionPreviewForm")->trigger();
    QVERIFY(thePreview());
    QCOMPARE(comboItems(thePreview()), QStringList({"<No Translation>", "game.trs*"}));
    QCOMPARE(shown(thePreview()), QStringLiteral("<no form>"));
}

void TestFormPreviewLaunch::formsNamedByTheMessagesAreListed()
{
    const QString form = writeGreetingForm();
    const QString trs = path(QStringLiteral("game.trs"));
    QVERIFY(writeTestFile(trs, greetingTrs));
    TrWindow window;
    window.loadTranslationFile(trs);
    // Only a store read from another format names files; the model takes it as it is.
    TranslationStore store;
    const QString names[] = {form, path(QStringLiteral("missing.ui")), form,
                             path(QStringLiteral("greeting.UI"))};
    for (int i = 0; i < 4; ++i) {
        const QByteArray source = "Text " + QByteArray::number(i);
        store.insert(TranslationEntry("Greeting", source.constData(), "", names[i], i, {QString()}));
    }
    QVERIFY(QFile::copy(form, names[3]));
    QVERIFY(windowModel(&window)->loadStore(store, trs));

    windowAction(&window, "actionPreviewForm")->trigger();
    QAbstractItemModel *forms = thePreview()->findChild<QListView *>(QStringLiteral("viewForms"))->model();
    QCOMPARE(forms->rowCount(), 1);
    QCOMPARE(forms->index(0, 0).data(Qt::ToolTipRole).toString(), form);
    QCOMPARE(forms->index(0, 0).data().toString(), QStringLiteral("greeting.ui"));
}

void TestFormPreviewLaunch::closingTheMainWindowDeletesThePreview_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");

    QTest::newRow("unmodified") << false << -1 << true;
    QTest::newRow("modified, not saved") << true << int(Reporter::No) << true;
    QTest::newRow("modified, cancelled") << true << int(Reporter::Cancel) << false;
}

void TestFormPreviewLaunch::closingTheMainWindowDeletesThePreview()
{
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, closes);

    const QString trs = path(QStringLiteral("game.trs"));
    QVERIFY(writeTestFile(trs, greetingTrs));
    auto window = std::make_unique<TrWindow>();
    window->show();
    window->loadTranslationFile(trs);
    windowAction(window.get(), "actionPreviewForm")->trigger();
    QPointer<TrPreviewTool> preview = thePreview();
    QVERIFY(preview);
    if (modified) {
        MessageModel *model = windowModel(window.get());
        model->setTranslation(MessageIterator(model, 0, 1), QStringLiteral("Tschüss"));
        m_reporter->answerQuestion(Reporter::Answer(answer));
    }

    QCOMPARE(window->close(), closes);
    QCOMPARE(preview.isNull(), closes);
    QCOMPARE(window->isVisible(), !closes);
    m_reporter->takePrompts();

    // The window's end takes the preview with it, before the model its translator belongs to.
    window.reset();
    QVERIFY(!preview);
    QCOMPARE(translatedHello(), QStringLiteral("Hello"));
}

void TestFormPreviewLaunch::refreshBehindTheMainWindowLeavesItsTextsAlone()
{
    const QString trs = path(QStringLiteral("game.trs"));
    QVERIFY(writeTestFile(trs, greetingTrs));
    TrWindow window;
    window.show();
    window.loadTranslationFile(trs);
    windowAction(&window, "actionPreviewForm")->trigger();
    TrPreviewTool *preview = thePreview();
    m_reporter->answerOpenMany({writeGreetingForm()});
    windowAction(preview, "actionOpenForm")->trigger();
    m_reporter->takePrompts();

    activate(&window);
    windowAction(&window, "actionPreviewForm")->trigger();
    QCOMPARE(shown(preview), QStringLiteral("Hallo|Bye"));
    QCOMPARE(translatedHello(), QStringLiteral("Hello"));
    activate(preview);
    QCOMPARE(translatedHello(), QStringLiteral("Hallo"));
    activate(&window);
    QCOMPARE(translatedHello(), QStringLiteral("Hello"));
}

void TestFormPreviewLaunch::previewWaitsForARunningLoad()
{
    const QString first = path(QStringLiteral("first.trs"));
    QVERIFY(writeTestFile(first, greetingTrs));
    TrWindow window;
    window.show();
    window.loadTranslationFile(first);
    // Arrives while the second file loads: the preview would take the half-built model.
    QTimer::singleShot(0, &window, [&window] {
        QVERIFY(QMetaObject::invokeMethod(&window, "previewForm"));
    });
    window.loadTranslationFile(first);
    QVERIFY(previews().isEmpty());
    windowAction(&window, "actionPreviewForm")->trigger();
    QCOMPARE(previews().size(), 1);
}

int main(int argc, char **argv)
{
    return runWindowTest<TestFormPreviewLaunch>(argc, argv);
}

#include "tst_formpreviewlaunch.moc"
