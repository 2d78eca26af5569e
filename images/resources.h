#pragma once

// Registers the compiled-in images under ":/images". A resource list inside a
// static library is not registered on its own; safe to call more than once.
void initImageResources();
