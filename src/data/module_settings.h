#pragma once

#include <QString>

namespace est03::data {

// The module's own settings: the application role's password and the connection of a login of the
// module's own (user, password, database, host routines). They never live in the source. They come
// from the environment (EST03_ROLE_PASSWORD, EST03_DB_USER, EST03_DB_PASSWORD, EST03_DB_SERVICE,
// EST03_DB_EXTENSION) or from a settings file readable by its owner only, named by EST03_CONFIG or
// else $XDG_CONFIG_HOME/est03/est03.conf (~/.config/est03/est03.conf), with lines
// ROLE_PASSWORD=, DB_USER=, DB_PASSWORD=, DB_SERVICE=, DB_EXTENSION=. The environment wins.
struct ModuleSettings {
    QString rolePassword;
    QString user;
    QString password;
    QString service;    // the database the own login opens
    QString extension;  // the loadable library with the host's routines
    QString filePath;   // the settings file looked at
    QString error;      // why the settings file was refused; empty when it was fine or absent

    static ModuleSettings load();
    static QString defaultFilePath();
};

}  // namespace est03::data
