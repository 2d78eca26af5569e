#include "formholder.h"

#include "data/filefailure.h"
#include "data/xmlnesting.h"
#include "data/xmlparseerror.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>
#include <QtUiTools/QUiLoader>
#include <QtWidgets/QBoxLayout>

namespace {

// One loader for every holder, kept while the application lives.
QUiLoader *sharedLoader()
{
    // The application owns the loader; the QPointer turns null when it is deleted, so no stale
    // pointer is reused.
    static QPointer<QUiLoader> loader;
    if (!loader)
        loader = new QUiLoader(QCoreApplication::instance());
    return loader;
}

// The loader descends one level of its own recursion per open element, so a small file
// of nothing but start tags exhausts the stack, and deep ones take it minutes. This pass
// keeps no stack of its own: it refuses what the loader could not take, and says where.
bool isFormXmlReadable(const QByteArray &bytes, QString *error)
{
    QXmlStreamReader reader(bytes);
    XmlNesting nesting;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement && !nesting.enter())
            reader.raiseError(XmlNesting::errorText());
        else if (token == QXmlStreamReader::EndElement)
            nesting.leave();
    }
    if (!reader.hasError())
        return succeed(error);
    return failWith(error, xmlParseErrorText(reader.lineNumber(), reader.columnNumber(),
                                             reader.errorString()));
}

} // namespace

FormHolder::FormHolder(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), layout(new QHBoxLayout(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    sharedLoader();
    layout->setContentsMargins(0, 0, 0, 0);
}

bool FormHolder::loadFormFile(const QString &path, QString *error)
{
    m_formFilePath = path;
    // A pipe or a device would block the window at the open or the read.
    if (!isRegularOrAbsent(path, error))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failWith(error, openFailureReason(file));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return failWith(error, readFailureReason(file));
    if (!isFormXmlReadable(bytes, error))
        return false;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QWidget *newForm = sharedLoader()->load(&buffer, this);
    if (!newForm)
        return failWith(error, sharedLoader()->errorString());

    delete form;
    form = newForm;
    preferredSize = form->layout() ? form->size() : form->sizeHint();
    form->setWindowFlags(Qt::WindowFlags());
    layout->addWidget(form);
    setWindowTitle(form->windowTitle() + QLatin1String(" [") + tr("Preview Form")
                   + QLatin1Char(']'));
    return succeed(error);
}

bool FormHolder::reload()
{
    return loadFormFile(m_formFilePath);
}

QString FormHolder::formFilePath() const
{
    return m_formFilePath;
}

QSize FormHolder::sizeHint() const
{
    return preferredSize;
}
