#include "translationsettingsdialog.h"
#include "ui_translationsettings.h"

#include "data/messagemodel.h"

#include <QtCore/QLocale>

namespace {

// Sorted by the item texts through the combo box's own item model.
void sortItems(QComboBox *box)
{
    box->model()->sort(0, Qt::AscendingOrder);
}

} // namespace

TranslationSettingsDialog::TranslationSettingsDialog(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TranslationSettings>())
{
    m_ui->setupUi(this);

    // C and the "any language" value are no target languages.
    for (int language = QLocale::C + 1; language <= QLocale::LastLanguage; ++language)
        m_ui->cbLanguageList->addItem(QLocale::languageToString(QLocale::Language(language)),
                                     language);
    sortItems(m_ui->cbLanguageList);

    for (int country = 0; country <= QLocale::LastTerritory; ++country)
        m_ui->cbCountryList->addItem(QLocale::territoryToString(QLocale::Territory(country)),
                                    country);
    sortItems(m_ui->cbCountryList);
    m_ui->cbCountryList->insertItem(0, tr("Any Country"), 0);
}

TranslationSettingsDialog::~TranslationSettingsDialog() = default;

void TranslationSettingsDialog::setMessageModel(MessageModel *model)
{
    m_messageModel = model;
}

// A language the list does not offer (C above all) selects nothing, so that OK keeps it
// instead of putting the first language of the list in its place.
void TranslationSettingsDialog::showEvent(QShowEvent *event)
{
    if (m_messageModel) {
        m_ui->cbLanguageList->setCurrentIndex(
            m_ui->cbLanguageList->findData(int(m_messageModel->language())));
        m_ui->cbCountryList->setCurrentIndex(
            m_ui->cbCountryList->findData(int(m_messageModel->country())));
    }
    QDialog::showEvent(event);
}

// The language goes first: a receiver of languageChanged still sees the old country.
void TranslationSettingsDialog::on_buttonBox_accepted()
{
    if (m_messageModel) {
        const QVariant language = m_ui->cbLanguageList->currentData();
        if (language.isValid())
            m_messageModel->setLanguage(QLocale::Language(language.toInt()));
        const QVariant country = m_ui->cbCountryList->currentData();
        if (country.isValid())
            m_messageModel->setCountry(QLocale::Territory(country.toInt()));
    }
    accept();
}
