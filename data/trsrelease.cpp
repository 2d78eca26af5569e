#include "translationstore.h"

// Placeholder: the release through the engine's compiler comes with the message model.
bool TranslationStore::release(const QString &) const { return false; }
