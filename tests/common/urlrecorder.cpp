/*
 * Appends each URL to opened, in order of the calls.
 */
#include "urlrecorder.h"

void UrlRecorder::open(const QUrl &url)
{
    opened << url;
}
