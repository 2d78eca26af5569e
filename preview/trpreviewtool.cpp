/*
 * Previews forms in a multiple-document area, built under a translation chosen in a combo box.
 * Each combo entry carries a key, a file path or a marked address, which leads through the
 * translators map to the translator. Choosing an entry swaps currentTranslator and rebuilds the
 * open forms, since a form takes its texts while it is built. Translators act on the whole
 * application, so installation goes through installSelection, which tracks it in a flag. The list
 * of form files is separate from the open windows: a row remembers its path and the holder last
 * built from it.
 */
#include "trpreviewtool.h"
#include "ui_trpreviewtool.h"

#include "formholder.h"
#include "qtwindowlistmenu.h"

#include "data/messagemodeltranslator.h"
#include "data/reporter.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTranslator>
#include <QtGui/QScreen>
#include <QtGui/QStandardItemModel>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QWhatsThis>

#include <functional>
#include <limits>
#include <memory>

namespace {

// Marks the keys of translators handed in by a caller; the other keys are file paths, which
// reloadTranslations reads again.
const QLatin1String liveKeyPrefix("#:");

// Qt reads a loaded file in place: mapped, a file rewritten on disk kills the program at
// the next lookup. This one answers from its own copy of the bytes, kept as long as it lives.
class FileTranslator final : public QTranslator
{
public:
    bool loadFile(const QString &path)
    {
        // The size limit is there because load takes the length as an int.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() > std::numeric_limits<int>::max())
            return false;
        bytes = file.readAll();
        // A different size means that the read fell short or that the file changed meanwhile; such
        // bytes are not used.
        if (bytes.size() != file.size())
            return false;
        // load does not copy the data, so bytes must stay unchanged for as long as this translator
        // is used. The directory is where files named as dependencies by this one are looked for.
        return load(reinterpret_cast<const uchar *>(bytes.constData()), int(bytes.size()),
                    QFileInfo(path).absolutePath());
    }

private:
    QByteArray bytes;
};

// The translator of exactly that file, a child of parent; null (and nothing kept) when it
// cannot be read.
QTranslator *loadFileTranslator(const QString &path, QObject *parent)
{
    // The unique_ptr deletes the translator when loading fails; on success the parent takes over
    // ownership before the release.
    auto translator = std::make_unique<FileTranslator>();
    if (!translator->loadFile(path))
        return nullptr;
    translator->setParent(parent);
    return translator.release();
}

// One line of a load failure report: the path, and why when the reason is known.
QString failedFormLine(const QString &path, const QString &reason)
{
    const QString shown = QDir::toNativeSeparators(path);
    return (reason.isEmpty() ? shown : shown + QLatin1String(": ") + reason) + QLatin1Char('\n');
}

// Shows the wait cursor for the length of a scope, so that an early return restores it too.
// Override cursors form a stack, and a copy would take off one entry too many, hence no copying.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

TrPreviewTool::TrPreviewTool(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags), ui(std::make_unique<Ui::TrPreviewToolClass>())
{
    // Closing the window deletes it, so a pointer kept elsewhere does not survive a close.
    setAttribute(Qt::WA_DeleteOnClose);
    ui->setupUi(this);

    workspace = new QMdiArea(this);
    setCentralWidget(workspace);

    auto *windowMenu = new QtWindowListMenu(workspace, ui->menuBar);
    windowMenu->attachToMenuBar(tr("Windows"), ui->menuBar, 2);

    translationCombo = new QComboBox(ui->mainToolBar);
    translationCombo->setEditable(false);
    translationCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    translationCombo->setMinimumContentsLength(16);
    // This entry's data is no key in translators, so choosing it leaves currentTranslator null and
    // the forms are built without a selection.
    translationCombo->addItem(tr("<No Translation>"), QString());
    ui->mainToolBar->insertWidget(ui->actionOpenForm, translationCombo);
    ui->mainToolBar->insertSeparator(ui->actionOpenForm);

    QAction *whatsThis = QWhatsThis::createAction(this);
    ui->mainToolBar->addAction(whatsThis);
    ui->menuHelp->insertAction(ui->actionAbout, whatsThis);

    // Connected only now because adding the first entry moved the index from -1 to 0, which would
    // already have run the slot.
    connect(translationCombo, &QComboBox::currentIndexChanged, this,
            &TrPreviewTool::translationSelected);
    connect(ui->actionOpenForm, &QAction::triggered, this, &TrPreviewTool::openForm);
    connect(ui->actionLoadTranslation, &QAction::triggered, this, &TrPreviewTool::loadTranslation);
    connect(ui->actionReloadTranslations, &QAction::triggered, this,
            &TrPreviewTool::reloadTranslations);
    connect(ui->actionAbout, &QAction::triggered, this, &TrPreviewTool::showAboutBox);
    connect(ui->actionAbout_Qt, &QAction::triggered, this,
            [this] { Reporter::instance()->aboutQt(this, tr("About Qt")); });
    connect(ui->actionClose, &QAction::triggered, this, &QWidget::close);

    ui->menuViewViews->addAction(ui->dwForms->toggleViewAction());

    formsModel = new QStandardItemModel(0, 1, this);
    ui->viewForms->setModel(formsModel);
    ui->viewForms->setAlternatingRowColors(true);
    ui->viewForms->setPalette(palette());
}

// The live translator must not outlive the window in the application's lookups.
TrPreviewTool::~TrPreviewTool()
{
    installSelection(false);
}

bool TrPreviewTool::addFormFile(const QString &path)
{
    const int row = formsModel->rowCount();
    if (!formsModel->insertRow(row))
        return false;
    const QModelIndex index = formsModel->index(row, 0);
    // The full path lives in the tool tip role, where a double click reads it back; the view shows
    // just the file name.
    formsModel->setData(index, path, Qt::ToolTipRole);
    formsModel->setData(index, QFileInfo(path).fileName(), Qt::EditRole);
    return true;
}

bool TrPreviewTool::addFormFiles(const QStringList &paths)
{
    // Empty and nonexistent paths are passed over without failing. A row that cannot be inserted
    // ends the loop, and the rows added before it stay.
    for (const QString &path : paths) {
        if (!path.isEmpty() && QFileInfo::exists(path) && !addFormFile(path))
            return false;
    }
    return true;
}

bool TrPreviewTool::addTranslator(MessageModelTranslator *translator, const QString &displayName)
{
    // The address makes the key, so adding the same translator again selects its present entry
    // instead of making a second one. The translator is not given a new parent here; its lifetime
    // remains the caller's concern.
    const QString key = liveKeyPrefix + QString::asprintf("%p", static_cast<void *>(translator));
    return registerTranslator(translator, key, displayName);
}

void TrPreviewTool::cascade()
{
    workspace->cascadeSubWindows();
}

void TrPreviewTool::on_viewForms_doubleClicked(const QModelIndex &index)
{
    const QString path = index.data(Qt::ToolTipRole).toString();
    // The QPointer becomes null when the holder is deleted, as happens on closing it, so the next
    // double click builds the form anew. A row never opened gives null as well.
    QPointer<FormHolder> holder = index.data(Qt::UserRole).value<QPointer<FormHolder>>();
    QString error;
    if (!holder) {
        holder = createFormFromFile(path, &error);
        formsModel->setData(index, QVariant::fromValue(holder), Qt::UserRole);
    }
    if (holder) {
        holder->show();
        holder->activateWindow();
        holder->setFocus(Qt::OtherFocusReason);
    } else {
        showWarning(tr("Could not load form file(s):\n") + failedFormLine(path, error));
    }
}

FormHolder *TrPreviewTool::createFormFromFile(const QString &path, QString *error)
{
    auto *holder = new FormHolder(workspace);
    bool built = false;
    // loadFormFile runs before buildUnderSelection returns, so capturing the local built by
    // reference is sound.
    buildUnderSelection([holder, path, error, &built] { built = holder->loadFormFile(path, error); });
    if (!built) {
        delete holder;
        return nullptr;
    }
    // Only a form that was built gets a sub-window, so a failure leaves no empty frame behind.
    // Showing it is left to the caller.
    workspace->addSubWindow(holder);
    return holder;
}

void TrPreviewTool::openForm()
{
    // Static, so the directory is shared by all windows of this class and lasts until the program
    // ends.
    static QString lastDirectory;
    const QStringList files = Reporter::instance()->openFileNames(
        this, tr("Open Forms"), lastDirectory,
        tr("User interface form files (*.ui);;All files (*.*)"));
    if (files.isEmpty())
        return;
    lastDirectory = QFileInfo(files.first()).absolutePath();

    QString errors;
    {
        // The block ends before the warning, so the wait cursor is gone when the message appears.
        const WaitCursor wait;
        // Open forms by path: a chosen file that is already open has its window activated rather
        // than being built twice.
        QHash<QString, QMdiSubWindow *> open;
        for (QMdiSubWindow *window : workspace->subWindowList(QMdiArea::CreationOrder)) {
            if (auto *holder = qobject_cast<FormHolder *>(window->widget()))
                open.insert(holder->formFilePath(), window);
        }
        // One file's failure does not stop the others; the failures gather in errors and are shown
        // in a single warning.
        for (const QString &file : files) {
            QString error;
            if (QMdiSubWindow *window = open.value(file))
                workspace->setActiveSubWindow(window);
            else if (FormHolder *holder = createFormFromFile(file, &error))
                holder->show();
            else
                errors += failedFormLine(file, error);
        }
    }
    if (!errors.isEmpty())
        showWarning(tr("Could not load form file(s):\n") + errors);
}

void TrPreviewTool::loadTranslation()
{
    static QString lastDirectory;
    const QString path = Reporter::instance()->openFileName(
        this, tr("Load Translation"), lastDirectory,
        tr("Translation files (*.qm);;All files (*.*)"));
    if (path.isEmpty())
        return;
    lastDirectory = QFileInfo(path).absolutePath();
    if (!loadTranslationFile(path, QString()))
        showWarning(tr("Could not load translation file:\n") + QDir::toNativeSeparators(path));
}

bool TrPreviewTool::loadTranslationFile(const QString &path, const QString &displayName)
{
    // A known path is selected again without reading its file; picking up changed contents is left
    // to reloadTranslations.
    if (translators.contains(path))
        return registerTranslator(translators.value(path), path, displayName);
    QTranslator *translator = loadFileTranslator(path, this);
    if (!translator)
        return false;
    return registerTranslator(translator, path,
                              displayName.isEmpty() ? QFileInfo(path).fileName() : displayName);
}

bool TrPreviewTool::registerTranslator(QTranslator *translator, const QString &key,
                                       const QString &displayName)
{
    // The slot is called directly because setting the combo box to the index it already has emits
    // no signal, and the forms would not be rebuilt.
    if (translators.contains(key)) {
        const int index = translationCombo->findData(key);
        if (index >= 0)
            translationSelected(index);
        return true;
    }
    // Must come before the index is set below: the slot that runs then looks the translator up by
    // this key.
    translators.insert(key, translator);

    QString text = displayName;
    const int same = translationCombo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (same >= 0)
        text += QStringLiteral("(%1)").arg(same);
    translationCombo->addItem(text, key);
    translationCombo->setCurrentIndex(translationCombo->count() - 1); // runs translationSelected
    return true;
}

// Runs both from the combo box's signal and by direct call, so it sets the index itself: in a
// direct call the box may still show another entry.
void TrPreviewTool::translationSelected(int idx)
{
    const QString key = translationCombo->itemData(idx).toString();
    QTranslator *translator = translators.value(key);
    {
        // Setting the index would run this slot a second time.
        const QSignalBlocker blocker(translationCombo);
        translationCombo->setCurrentIndex(idx);
    }
    // The old selection has to go before currentTranslator changes, since installSelection acts on
    // whatever that points to; the other way round the old translator would stay installed.
    installSelection(false);
    currentTranslator = translator;
    buildUnderSelection([this] { reloadForms(); });
}

// Forms translate while they are built: the selection is installed for the build, and
// afterwards only while this window is active, as activation and deactivation keep it.
void TrPreviewTool::buildUnderSelection(const std::function<void()> &build)
{
    // Does nothing when the selection is already in force, as it is while the window is active.
    installSelection(true);
    build();
    if (!isActiveWindow())
        installSelection(false);
}

void TrPreviewTool::installSelection(bool install)
{
    // Installing and removing each send a language change through the application, so a call that
    // would change nothing returns early. With no translator the flag stays false, because
    // translationSelected removes the old one first.
    if (!currentTranslator || install == selectionInstalled)
        return;
    if (install)
        QCoreApplication::installTranslator(currentTranslator);
    else
        QCoreApplication::removeTranslator(currentTranslator);
    selectionInstalled = install;
}

void TrPreviewTool::reloadForms()
{
    const WaitCursor wait;
    // The holders and their sub-windows stay; just the form inside is exchanged. One whose file
    // can no longer be built keeps its present form.
    for (FormHolder *holder : holders())
        holder->reload();
}

void TrPreviewTool::reloadTranslations()
{
    QString errors;
    // The old translators are collected, not deleted at once: currentTranslator may still be one
    // of them, and the warning below can deactivate the window, which removes that translator from
    // the application.
    QList<QTranslator *> replaced;
    for (auto it = translators.begin(); it != translators.end(); ++it) {
        if (it.key().startsWith(liveKeyPrefix))
            continue;
        if (QTranslator *translator = loadFileTranslator(it.key(), this)) {
            replaced.append(it.value());
            it.value() = translator;
        } else {
            // The map keeps the old translator for a file that cannot be read, so its entry goes
            // on working.
            errors += QDir::toNativeSeparators(it.key()) + QLatin1Char('\n');
        }
    }
    if (!errors.isEmpty())
        showWarning(tr("Could not reload translation file(s):\n") + errors);
    // Selecting the current entry again fetches the new translator by its key and rebuilds the
    // forms; after that currentTranslator refers to none of the replaced ones, and they can be
    // deleted.
    translationSelected(translationCombo->currentIndex());
    qDeleteAll(replaced);
}

void TrPreviewTool::showAboutBox()
{
    QFile file(QStringLiteral(":/about.html"));
    QString text;
    // If the resource cannot be opened, the box is still shown, with an empty text.
    if (file.open(QIODevice::ReadOnly))
        text = QString::fromUtf8(file.readAll());
    Reporter::instance()->about(this, tr("About ") + windowTitle(), text);
}

void TrPreviewTool::showWarning(const QString &text)
{
    Reporter::instance()->warning(this, tr("Previsto: Warning"), text);
}

bool TrPreviewTool::event(QEvent *e)
{
    // The rest of the application must not pick up the previewed language, so the selection
    // follows this window's activation.
    if (e->type() == QEvent::WindowActivate)
        installSelection(true);
    else if (e->type() == QEvent::WindowDeactivate)
        installSelection(false);
    // Passed on either way: the area and its sub-windows follow activation too.
    return QMainWindow::event(e);
}

// Once, as it is first shown: left to itself the platform may open it partly off the
// screen. It keeps its size where that fits.
void TrPreviewTool::setVisible(bool visible)
{
    // The flag limits the placing to the first showing; hiding and showing the window later leaves
    // it where the user put it.
    if (visible && !placed) {
        placed = true;
        // The screen set for it; a native window would take the one under its corner.
        QScreen *target = screen();
        create(); // from here on its frame is known, where the platform knows it
        placeOn(target);
    }
    QMainWindow::setVisible(visible);
}

void TrPreviewTool::placeOn(QScreen *target)
{
    const QRect area = target->availableGeometry();
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // The size excludes the frame, so the frame is taken off the area first: an area of 1920 x
    // 1040 with margins of 8 left, right and below and 31 above leaves at most 1904 x 1001.
    resize(size().boundedTo(area.size().shrunkBy(frame)));
    // Read back after the resize, as a minimum size may have kept the window larger than asked.
    const QSize outer = size().grownBy(frame);
    // move places the frame's corner. In the same area a window of 800 x 600 is 816 x 639 with its
    // frame and goes to 552, 200 from the area's corner. One larger than the area starts at that
    // corner, so its title bar stays within reach.
    move(area.x() + qMax(0, (area.width() - outer.width()) / 2),
         area.y() + qMax(0, (area.height() - outer.height()) / 2));
}

QList<FormHolder *> TrPreviewTool::holders() const
{
    QList<FormHolder *> list;
    for (QMdiSubWindow *window : workspace->subWindowList(QMdiArea::CreationOrder)) {
        // Sub-windows that hold something other than a form are left out.
        if (auto *holder = qobject_cast<FormHolder *>(window->widget()))
            list.append(holder);
    }
    return list;
}
