// temporary stub
#include "messageeditor.h"
#include <QtWidgets/QMainWindow>
MessageEditor::MessageEditor(MessageModel *, MessageModel *, QMainWindow *parent) : QScrollArea(parent) {}
void MessageEditor::undo() {}
void MessageEditor::redo() {}
void MessageEditor::cut() {}
void MessageEditor::copy() {}
void MessageEditor::paste() {}
void MessageEditor::selectAll() {}
void MessageEditor::beginFromSource() {}
void MessageEditor::toggleGuessing() {}
void MessageEditor::setEditorFocus() {}
void MessageEditor::checkUndoRedo() {}
void MessageEditor::emitTranslationChanged() {}
void MessageEditor::guessActivated(int) {}
void MessageEditor::insertPhraseInTranslation(const QModelIndex &) {}
void MessageEditor::insertPhraseInTranslationAndLeave(const QModelIndex &) {}
void MessageEditor::updateButtons() {}
void MessageEditor::updateCanPaste() {}
void MessageEditor::clipboardChanged() {}
void MessageEditor::updatePageHeight(int) {}
void MessageEditor::updateCutAndCopy() {}
bool MessageEditor::eventFilter(QObject *o, QEvent *e) { return QScrollArea::eventFilter(o, e); }
void MessageEditor::resizeEvent(QResizeEvent *e) { QScrollArea::resizeEvent(e); }
