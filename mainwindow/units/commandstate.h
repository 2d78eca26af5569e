#pragma once

#include <bitset>

class MessageItem;
class MessageModel;

// What the window's commands need before they can run, and which of them may run.
// Undo, Redo, Cut, Copy, Paste and Begin from Source follow the editor's own signals,
// and the phrase book submenus are set as the Phrases menu opens; neither is here. The
// modified mark of the status bar is, as it follows the file.
enum class Command {
    Save,
    SaveAs,
    Release,
    Print,
    Accelerators,
    EndingPunctuation,
    PhraseMatches,
    PlaceMarkerMatches,
    RevertSorting,
    Prev,
    Next,
    PrevUnfinished,
    NextUnfinished,
    DoneAndNext,
    SelectAll,
    Find,
    FindNext,
    SearchAndTranslate,
    TranslationFileSettings,
    BatchTranslation,
    PreviewForm,
    ResetAltSource,
    ModifiedMark,
    Count
};

// The facts the commands depend on. Some hold from an event on, not from what is there
// now: a load that gave contexts makes the file searchable for good; a find request
// arms Find Next until the next such load; once a book was opened or closed after that
// load, Batch Translation follows the open books instead.
struct CommandState
{
    bool fileLoaded = false; // the window has a file name
    bool modified = false;
    bool hasContexts = false;
    bool unfinishedLeft = false;
    bool messageCurrent = false;  // the tree's current row is a message
    bool obsoleteCurrent = false; // ... and that message is obsolete
    bool bookOpen = false;
    bool altSourceLoaded = false;
    bool searchable = false;
    bool findRequested = false;
    bool booksChangedSinceLoad = false;

    // A load succeeded; withContexts when it gave at least one context.
    void loaded(bool withContexts);
    // Takes what the model and the current message (null for none) say now.
    void follow(const MessageModel &model, const MessageItem *current);
};

class CommandSet
{
public:
    bool contains(Command command) const { return m_bits.test(std::size_t(command)); }
    void set(Command command, bool enabled) { m_bits.set(std::size_t(command), enabled); }

private:
    std::bitset<std::size_t(Command::Count)> m_bits;
};

// The commands that may run in state; the window enables exactly these.
CommandSet enabledCommands(const CommandState &state);

// The object name of the window's action for a command ("actionSave"); null for the
// modified mark, which is no action.
const char *commandActionName(Command command);
