#include "formholder.h"

#include "data/filefailure.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtUiTools/QUiLoader>
#include <QtWidgets/QBoxLayout>

namespace {

// One loader for every holder, kept while the application lives.
QUiLoader *sharedLoader()
{
    static QPointer<QUiLoader> loader;
    if (!loader)
        loader = new QUiLoader(QCoreApplication::instance());
    return loader;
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failWith(error, openFailureReason(file));
    QWidget *newForm = sharedLoader()->load(&file, this);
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
