#pragma once

#include "data/module_settings.h"
#include "platform/db/database.h"
#include "platform/ui/control_texts.h"
#include "platform/ui/language_dispatcher.h"

#include <QObject>
#include <QString>
#include <QStringList>

// What every window of the module shares: the one connection "Data_Base", the language
// dispatcher and the texts of the grid and date-edit controls.
class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject *owner = nullptr);
    ~TDataModule_Library() override;

    est03::db::Database Database1{QStringLiteral("Data_Base")};
    est03::ui::LanguageDispatcher siLangDispatcher_Main{
        {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")}};
    est03::ui::ControlTexts &cxLocalizer;

    // Reads the connection parameters the host left in KORVA.KORVA_SESSION and deletes them there;
    // "NAME=value" lines in the order of N_VALUE, joined by line breaks.
    QString LeParametrosSessao();

    // After a login of the module's own: application role, national-language settings and the
    // company of "DEFAULT COMPANY" (1 when missing or not a number).
    void Database1AfterConnect(est03::db::Database &database);

    // Loads the control texts from "traducaodevexpress.ini" beside the host's executable.
    void DataModuleCreate();
    // Same, from the file in `directory`; a missing file changes nothing.
    void loadControlTranslation(const QString &directory);

    // Sets the session's current company.
    void SetEmpresa(double codigo_empresa);

    // The connection parameters in force until the host hands over its own.
    static QStringList designParams(const est03::data::ModuleSettings &settings);

private:
    void enableRole(est03::db::Database &database);

    est03::data::ModuleSettings settings_;
};

extern TDataModule_Library *DataModule_Library;
