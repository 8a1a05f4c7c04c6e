/*
 * Registers translation catalogues language by language: the module's own first, where it has one,
 * then Qt's from the translations directory of the Qt installation. A catalogue that cannot be
 * added only causes a warning, and the loop goes on.
 */
#include "data/module_translations.h"

#include "platform/ui/language_dispatcher.h"

#include <QDir>
#include <QLibraryInfo>

namespace est03::data {

void addModuleTranslations(ui::LanguageDispatcher &dispatcher)
{
    struct Language {
        int number;
        const char *qtLocale;
        const char *own;  // Portuguese is the language of the sources and needs none
    };
    // The numbers must follow the order of the languages given to siLangDispatcher_Main. Paths
    // starting with ":/" are Qt resources, not files on disk.
    static const Language languages[] = {
        {.number = 1, .qtLocale = "pt_BR", .own = nullptr},
        {.number = 2, .qtLocale = "es", .own = ":/translations/est03_es.qm"},
        {.number = 3, .qtLocale = "en", .own = ":/translations/est03_en.qm"},
    };
    const QDir qtCatalogues(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    for (const Language &language : languages) {
        // A null entry ends the test early, so Portuguese causes no warning.
        if (language.own && !dispatcher.addTranslation(language.number, QLatin1String(language.own)))
            qWarning("est03: translation %s is missing", language.own);
        const QString qtCatalogue = qtCatalogues.filePath(QStringLiteral("qtbase_%1.qm").arg(QLatin1String(language.qtLocale)));
        if (!dispatcher.addTranslation(language.number, qtCatalogue))
            qWarning("est03: Qt's catalogue %s is missing; Qt's own buttons and dialogs stay in English",
                     qPrintable(qtCatalogue));
    }
}

}  // namespace est03::data
