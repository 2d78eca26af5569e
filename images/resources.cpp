#include "resources.h"

#include <QtCore/QtGlobal>
#include <QtCore/QDir>

static void initImagesOnce()
{
    Q_INIT_RESOURCE(images);
}

void initImageResources()
{
    static const bool done = (initImagesOnce(), true);
    Q_UNUSED(done);
}
