/*
 * Turns facts about the file, the model and the current message into the set of commands that may
 * run. Load events and a fresh look at the model both write into one CommandState, and
 * enabledCommands reads nothing else, so the state must be brought up to date before each call.
 * Neither method here sets bookOpen or altSourceLoaded; those come from whoever holds the state.
 */
#include "commandstate.h"

#include "data/messagemodel.h"

#include <iterator>

void CommandState::loaded(bool withContexts)
{
    fileLoaded = true;
    // A load without contexts leaves the search commands as they were.
    if (!withContexts)
        return;
    searchable = true;
    findRequested = false;
    booksChangedSinceLoad = false;
}

void CommandState::follow(const MessageModel &model, const MessageItem *current)
{
    modified = model.isModified();
    hasContexts = model.contextList().count() > 0;
    // Equal counts, such as 0 and 0 when there are no messages, turn both unfinished commands off.
    unfinishedLeft = model.finishedCount() != model.nonObsoleteCount();
    messageCurrent = current != nullptr;
    obsoleteCurrent = current && current->type() == TranslationEntry::Obsolete;
}

const char *commandActionName(Command command)
{
    // Indexed by the value of Command, so the names must stand in the order of the enum. The
    // assertion below checks only how many there are, not their order.
    static const char *const names[] = {
        "actionSave", "actionSaveAs", "actionRelease", "actionPrint", "actionAccelerators",
        "actionEndingPunctuation", "actionPhraseMatches", "actionPlaceMarkerMatches",
        "actionRevertSorting", "actionPrev", "actionNext", "actionPrevUnfinished",
        "actionNextUnfinished", "actionDoneAndNext", "actionSelectAll", "actionFind",
        "actionFindNext", "actionSearchAndTranslate", "actionTranslationFileSettings",
        "actionBatchTranslation", "actionPreviewForm", "actionResetAltSource"};
    static_assert(std::size(names) == std::size_t(Command::ModifiedMark));
    return command < Command::ModifiedMark ? names[int(command)] : nullptr;
}

CommandSet enabledCommands(const CommandState &state)
{
    CommandSet set;
    for (const Command command :
         {Command::Save, Command::SaveAs, Command::Release, Command::Print, Command::Accelerators,
          Command::EndingPunctuation, Command::PhraseMatches, Command::PlaceMarkerMatches,
          Command::RevertSorting, Command::PreviewForm})
        set.set(command, state.fileLoaded);
    set.set(Command::Prev, state.hasContexts);
    set.set(Command::Next, state.hasContexts);
    set.set(Command::PrevUnfinished, state.unfinishedLeft);
    set.set(Command::NextUnfinished, state.unfinishedLeft);
    const bool editable = state.messageCurrent && !state.obsoleteCurrent;
    set.set(Command::DoneAndNext, editable);
    set.set(Command::SelectAll, editable);
    for (const Command command :
         {Command::Find, Command::SearchAndTranslate, Command::TranslationFileSettings})
        set.set(command, state.searchable);
    set.set(Command::FindNext, state.findRequested);
    // After a load with contexts this is enabled even with no book open; opening a book and
    // closing it again then disables it, as bookOpen now decides.
    set.set(Command::BatchTranslation,
            state.booksChangedSinceLoad ? state.bookOpen : state.searchable);
    set.set(Command::ResetAltSource, state.altSourceLoaded);
    set.set(Command::ModifiedMark, state.modified);
    return set;
}
