/*
 * Gathers the module's settings in two passes, the file first and the environment over it. load()
 * fixes the path, readFile takes the known keys, and override replaces each field whose variable
 * is set. Nothing is thrown for a refused or unreadable file: the reason is left in error and the
 * environment still applies, so users of the settings must check error themselves.
 */
#include "data/module_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace est03::data {

namespace {

QString environment(const char *name) { return qEnvironmentVariable(name); }

void readFile(ModuleSettings &settings) {
    QFileInfo info(settings.filePath);
    if (!info.exists())
        return;
    // A file other users can read would hand them the passwords.
    const auto permissions = info.permissions();
    // Mode 0640 is refused because the group may read, 0600 passes. The test comes before opening,
    // so no value is taken from a refused file.
    if (permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                       QFileDevice::WriteOther)) {
        settings.error = QStringLiteral("The settings file '%1' can be read or changed by other users and was not "
                                        "used; make it readable by its owner only (chmod 600).")
                             .arg(settings.filePath);
        return;
    }
    QFile file(settings.filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        settings.error = QStringLiteral("The settings file '%1' cannot be read: %2").arg(settings.filePath, file.errorString());
        return;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';'))
            continue;
        // Only the first equals sign separates, so "DB_PASSWORD=a=b" gives the password "a=b".
        // Lines without a sign or without a name before it are skipped.
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0)
            continue;
        // Keys match in upper or lower case. Unknown ones are ignored, and the last of repeated
        // ones wins.
        const QString key = line.left(equals).trimmed().toUpper();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == u"ROLE_PASSWORD")
            settings.rolePassword = value;
        else if (key == u"DB_USER")
            settings.user = value;
        else if (key == u"DB_PASSWORD")
            settings.password = value;
        else if (key == u"DB_SERVICE")
            settings.service = value;
        else if (key == u"DB_EXTENSION")
            settings.extension = value;
    }
}

void override(QString &target, const char *variable) {
    // A variable that is set but empty also counts and clears the value from the file.
    if (qEnvironmentVariableIsSet(variable))
        target = environment(variable);
}

}  // namespace

QString ModuleSettings::defaultFilePath() {
    // Set but empty, this gives an empty path and so no file at all, whereas an empty
    // XDG_CONFIG_HOME falls back to ~/.config.
    if (qEnvironmentVariableIsSet("EST03_CONFIG"))
        return environment("EST03_CONFIG");
    QString base = environment("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/est03/est03.conf");
}

ModuleSettings ModuleSettings::load() {
    ModuleSettings settings;
    settings.filePath = defaultFilePath();
    readFile(settings);
    override(settings.rolePassword, "EST03_ROLE_PASSWORD");
    override(settings.user, "EST03_DB_USER");
    override(settings.password, "EST03_DB_PASSWORD");
    override(settings.service, "EST03_DB_SERVICE");
    override(settings.extension, "EST03_DB_EXTENSION");
    return settings;
}

}  // namespace est03::data
