/*
 * Prepares the shared connection "Data_Base" and every login the module makes on it. The
 * constructor turns the settings into connection parameters and hooks Database1AfterConnect to the
 * connection. At a login that hook enables the role, then sets the national-language parameters,
 * then the company; an exception in one step skips the later ones and reaches whoever invoked the
 * hook. LeParametrosSessao and SetEmpresa find the connection by its name, so it must be usable
 * when they are called.
 */
#include "data/U_Datamodule_Library.h"

#include "data/module_translations.h"
#include "platform/db/database_error.h"
#include "platform/db/query.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

TDataModule_Library *DataModule_Library = nullptr;

// cxLocalizer is a reference: what loadControlTranslation loads goes into the object that
// controlTexts() hands out, not into a copy kept here.
TDataModule_Library::TDataModule_Library(QObject *owner)
    : QObject(owner), cxLocalizer(est03::ui::controlTexts()), settings_(est03::data::ModuleSettings::load()) {
    setObjectName(QStringLiteral("DataModule_Library"));
    siLangDispatcher_Main.setObjectName(QStringLiteral("siLangDispatcher_Main"));
    est03::data::addModuleTranslations(siLangDispatcher_Main);
    Database1.setParams(designParams(settings_));
    Database1.afterConnect = [this](est03::db::Database &database) { Database1AfterConnect(database); };
    // A refused settings file does not stop construction. It is only reported here, and enableRole
    // throws the same text when a login is tried.
    if (!settings_.error.isEmpty())
        qWarning("%s", qPrintable(settings_.error));
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() {
    // The hook captures this object, so it is taken off before the connection closes and cannot be
    // called on a half-destroyed module.
    Database1.afterConnect = nullptr;
    Database1.close();
}

QStringList TDataModule_Library::designParams(const est03::data::ModuleSettings &settings) {
    // Service, user and password are passed on even when empty, giving for example a bare "USER
    // NAME=". DEFAULT COMPANY is read back by Database1AfterConnect.
    QStringList params{
        QStringLiteral("SERVER NAME=") + settings.service,
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("USER NAME=") + settings.user,
        QStringLiteral("PASSWORD=") + settings.password,
        QStringLiteral("DEFAULT COMPANY=1"),
    };
    // Without a configured library the parameter is left out altogether, not sent with an empty
    // value.
    if (!settings.extension.isEmpty())
        params << QStringLiteral("EXTENSION=") + settings.extension;
    return params;
}

// A row with NAME "*BDE*USER NAME" and C_VALUE "X" becomes the line "USER NAME=X".
QString TDataModule_Library::LeParametrosSessao() {
    est03::db::Query query(QStringLiteral("Data_Base"));
    query.addLine(QStringLiteral("select * from korva.korva_session where name like '*BDE*%' order by n_value"));
    query.open();
    QStringList lines;
    for (; !query.eof(); query.next()) {
        QString name = query.fieldByName(QStringLiteral("NAME")).asString();
        name.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
        lines << name + u'=' + query.fieldByName(QStringLiteral("C_VALUE")).asString();
    }
    query.close();

    // Reached only after every row was read: an exception while reading leaves the rows in the
    // table.
    est03::db::Query deletion(QStringLiteral("Data_Base"));
    deletion.addLine(QStringLiteral("delete korva.korva_session where name like '*BDE*%'"));
    deletion.execSql();
    return lines.join(u'\n');
}

void TDataModule_Library::enableRole(est03::db::Database &database) {
    // The error from loading stays set even when the environment supplied a password, so a refused
    // settings file blocks the role in that case too.
    if (!settings_.error.isEmpty())
        throw est03::db::DatabaseError(settings_.error);
    const QString &password = settings_.rolePassword;
    if (password.isEmpty())
        throw est03::db::DatabaseError(
            tr("A senha do papel KORVA_USER não está configurada: defina EST03_ROLE_PASSWORD ou ROLE_PASSWORD no "
               "arquivo de configurações '%1'.")
                .arg(settings_.filePath));
    // The password becomes part of the statement, so it may only be a plain word.
    static const QRegularExpression plainWord(QStringLiteral("^[A-Za-z0-9_$#]+$"));
    if (!plainWord.match(password).hasMatch())
        throw est03::db::DatabaseError(
            tr("A senha configurada do papel KORVA_USER só pode ter letras, dígitos, '_', '$' e '#'."));

    est03::db::Query query(database.databaseName());
    query.addLine(QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY ") + password);
    try {
        query.execSql();
    } catch (const est03::db::DatabaseError &error) {
        // The server's message may quote the statement; the password must not reach a dialog or log.
        QString message = error.message();
        message.replace(password, QStringLiteral("********"));
        // The error code is carried over, so callers can still tell the failure by it although the
        // text has changed.
        throw est03::db::DatabaseError(message, error.code());
    }
}

void TDataModule_Library::Database1AfterConnect(est03::db::Database &database) {
    enableRole(database);

    est03::db::Query nls(database.databaseName());
    nls.addLine(QStringLiteral("BEGIN KORVA.SET_NLS_PARAMETERS; END;"));
    nls.execSql();

    bool isNumber = false;
    // The text is read with a point as decimal separator whatever the locale: " 12 " gives 12,
    // while "" and "abc" fail to convert and give company 1.
    double company = database.paramValue(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&isNumber);
    SetEmpresa(isNumber ? company : 1.0);
}

// Without an application object Qt returns an empty path, which loadControlTranslation treats as
// nothing to load.
void TDataModule_Library::DataModuleCreate() { loadControlTranslation(QCoreApplication::applicationDirPath()); }

void TDataModule_Library::loadControlTranslation(const QString &directory) {
    const QString path = QDir(directory).filePath(QStringLiteral("traducaodevexpress.ini"));
    // The empty directory is turned away because QDir would take it as the current working
    // directory and might pick up an unrelated file there.
    if (directory.isEmpty() || !QFileInfo::exists(path))
        return;
    if (!cxLocalizer.loadFromFile(path))
        return;
    // Language and activation change only after a successful load, so a file that fails to load
    // does not switch the controls over.
    cxLocalizer.setLanguage(1);
    cxLocalizer.setActive(true);
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    est03::db::Query query(QStringLiteral("Data_Base"));
    query.addLine(QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"));
    query.paramByName(QStringLiteral("empresa")).setFloat(codigo_empresa);
    query.execSql();
}
