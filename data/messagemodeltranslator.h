#pragma once

#include <QtCore/QTranslator>

class MessageModel;

// Answers lookups from its parent model's current, unsaved translations.
class MessageModelTranslator final : public QTranslator
{
    Q_OBJECT

public:
    explicit MessageModelTranslator(MessageModel *model);

    // UTF-8 arguments, as every Qt 6 caller passes them. A message without a
    // translation answers a null string, so that Qt falls back to the source text.
    QString translate(const char *context, const char *sourceText,
                      const char *disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override;

private:
    MessageModel *m_model; // not owned: the model is this translator's parent
};
