#pragma once

#include <functional>

class MessageModel;
class PhraseBook;
class QPrinter;

// How a print job ended.
enum class PrintResult { Printed, Cancelled, Failed };

// Told the page being printed and how many messages (or phrases) are done, after every
// message (before every phrase's line) and at every page of a line taller than a page;
// answers whether to go on. A job told to stop ends at once: the printer is asked to
// drop it, and a file printed to is removed.
using PrintProgress = std::function<bool(int page, int done)>;

// Prints every context and message of model, in the order the tree shows them, on
// printer, whose document name heads every page. Printed when the whole job reached the
// printer.
PrintResult printMessages(QPrinter *printer, const MessageModel &model, const PrintProgress &progress);

// Prints the phrases of book, one line each, in the book's order.
PrintResult printPhrases(QPrinter *printer, const PhraseBook &book, const PrintProgress &progress);
