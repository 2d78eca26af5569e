#pragma once

#include <QtCore/QHash>
#include <QtCore/QModelIndex>
#include <QtCore/QStringList>
#include <QtWidgets/QMainWindow>

#include <functional>
#include <memory>

class FormHolder;
class MessageModelTranslator;
class QComboBox;
class QMdiArea;
class QScreen;
class QStandardItemModel;
class QTranslator;
namespace Ui {
class TrPreviewToolClass;
}

// Shows .ui forms as they look under a chosen translation: a compiled message file or the
// open file's live translations. The selection is in force only while this window is active.
class TrPreviewTool final : public QMainWindow
{
    Q_OBJECT

public:
    explicit TrPreviewTool(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~TrPreviewTool() override;

    bool addFormFile(const QString &path);
    // Lists each of paths that names an existing file, in order; false at the first that
    // cannot be listed, the rest left out.
    bool addFormFiles(const QStringList &paths);
    bool addTranslator(MessageModelTranslator *translator, const QString &displayName);
    void cascade();
    // The first show places the window inside the available area of its screen (the one
    // given to setScreen, or the primary screen).
    void setVisible(bool visible) override;

public slots:
    void openForm();
    void loadTranslation();
    void translationSelected(int idx);
    void showAboutBox();
    void on_viewForms_doubleClicked(const QModelIndex &index);
    void reloadTranslations();

protected:
    bool event(QEvent *e) override;

private:
    void showWarning(const QString &text);
    // Null when the form cannot be built, with why in error.
    FormHolder *createFormFromFile(const QString &path, QString *error);
    void reloadForms();
    bool registerTranslator(QTranslator *translator, const QString &key,
                            const QString &displayName);
    bool loadTranslationFile(const QString &path, const QString &displayName);
    QList<FormHolder *> holders() const;
    void buildUnderSelection(const std::function<void()> &build);
    void installSelection(bool install);
    // Centred in the screen's available area, shrunk where it does not fit.
    void placeOn(QScreen *target);

    std::unique_ptr<Ui::TrPreviewToolClass> ui; // the form, made with the window
    QMdiArea *workspace;
    QComboBox *translationCombo;
    QTranslator *currentTranslator = nullptr;  // one of translators, or null
    QHash<QString, QTranslator *> translators; // file translators are children of the window;
                                               // a live one belongs to its model
    QStandardItemModel *formsModel;
    bool selectionInstalled = false; // currentTranslator is in the application's lookups
    bool placed = false;             // placed on its screen, at its first show
};
