#include "printprogressdialog.h"

#include <QtCore/QCoreApplication>

#include <utility>

namespace {

// The window runs its events at every new page, and between pages as soon as this much
// time has passed since it last did.
const int eventInterval = 50; // ms

} // namespace

PrintProgressDialog::PrintProgressDialog(QWidget *parent, int total,
                                         std::function<void(int page)> pageBegun)
    : QProgressDialog(parent)
    , m_pageBegun(std::move(pageBegun))
{
    setWindowModality(Qt::WindowModal);
    setRange(0, total);
    setLabelText(QCoreApplication::translate("TrWindow", "Printing..."));
    // Shown at once: from now on the window takes no input that could change what is
    // being printed.
    show();
}

PrintProgress PrintProgressDialog::progress()
{
    return [this](int page, int done) { return goOn(page, done); };
}

bool PrintProgressDialog::goOn(int page, int done)
{
    const bool newPage = page != m_page;
    if (newPage) {
        m_page = page;
        setLabelText(QCoreApplication::translate("TrWindow", "Printing... (page %1)").arg(page));
        if (m_pageBegun)
            m_pageBegun(page);
    }
    if (newPage || !m_sinceEvents.isValid() || m_sinceEvents.hasExpired(eventInterval)) {
        setValue(done);
        QCoreApplication::processEvents(); // paints, and takes a click on Cancel
        m_sinceEvents.start();
    }
    return !wasCanceled();
}
