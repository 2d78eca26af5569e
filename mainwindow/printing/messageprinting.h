#pragma once

#include <functional>

class MessageModel;
class PhraseBook;
class QPrinter;

// Told the page number each time the printing loop sees that a new page was begun.
using PrintProgress = std::function<void(int page)>;

// Prints every context and message of model, in the order the tree shows them, on
// printer, whose document name heads every page. True when the whole job reached the
// printer.
bool printMessages(QPrinter *printer, const MessageModel &model, const PrintProgress &progress);

// Prints the phrases of book, one line each, in the book's order.
bool printPhrases(QPrinter *printer, const PhraseBook &book, const PrintProgress &progress);
