#pragma once

#include <QtCore/QStringList>

class MessageModel;

// The distinct .ui files the model's messages name, in display order (suffix and names
// compared case-sensitively).
QStringList formFilesNamedBy(const MessageModel &model);
