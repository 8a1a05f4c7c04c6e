/*
 * Keeps the loaded translators in a list per language and installs the active language's list in
 * the application. setActiveLanguage() takes the old list out, puts the new one in and only then
 * emits languageChanged, so that receivers calling tr() get the new texts.
 */
#include "platform/ui/language_dispatcher.h"

#include <QCoreApplication>

namespace est03::ui {

LanguageDispatcher::LanguageDispatcher(const QStringList &languageNames, QObject *parent)
    : QObject(parent), names_(languageNames) {}

LanguageDispatcher::~LanguageDispatcher() { removeTranslators(active_); }

QString LanguageDispatcher::languageName(int language) const {
    // Languages count from 1 and the list from 0: language 1 reads entry 0.
    return language >= 1 && language <= languageCount() ? names_.at(language - 1) : QString();
}

void LanguageDispatcher::setActiveLanguage(int language) {
    if (language < 1 || language > languageCount())
        language = 1;
    if (language == active_)
        return;
    removeTranslators(active_);
    active_ = language;
    installTranslators(active_);
    emit languageChanged(active_);
}

bool LanguageDispatcher::addTranslation(int language, const QString &qmFile) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(qmFile))
        return false;
    // Without an application object the translator is only stored.
    if (language == active_ && QCoreApplication::instance())
        QCoreApplication::installTranslator(translator.get());
    // Only the owning pointer moves; the translator keeps the address that was installed above.
    translators_[language].push_back(std::move(translator));
    return true;
}

void LanguageDispatcher::installTranslators(int language) {
    if (!QCoreApplication::instance())
        return;
    for (auto &translator : translators_[language])
        QCoreApplication::installTranslator(translator.get());
}

void LanguageDispatcher::removeTranslators(int language) {
    if (!QCoreApplication::instance())
        return;
    for (auto &translator : translators_[language])
        QCoreApplication::removeTranslator(translator.get());
}

}  // namespace est03::ui
