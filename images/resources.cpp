/*
 * Registers the images on the first call and does nothing on later ones.
 */
#include "resources.h"

#include <QtCore/QtGlobal>

static void initImagesOnce()
{
    Q_INIT_RESOURCE(images);
}

void initImageResources()
{
    static const bool done = (initImagesOnce(), true);
    Q_UNUSED(done);
}
