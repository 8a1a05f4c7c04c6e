#include "platform/db/pg_session.h"

#include "platform/db/database_error.h"
#include "platform/db/pg_dialect.h"

#include <libpq-fe.h>

#include <algorithm>

namespace est03::db {

void PgResultDeleter::operator()(PGresult *result) const { PQclear(result); }

namespace {

// The settings the module changes in a session: orafce's schema first, so that DATE and the
// built-ins are Oracle's; ISO date output, which the query layer reads, and day-first date input, as
// the module writes dates as text (dd/mm/yyyy); float output that reads back exactly.
const char *const kChangedSettings[] = {"search_path", "DateStyle", "IntervalStyle", "extra_float_digits"};

// libpq's messages run over several lines, a hint on a tab-indented one of its own; the message box
// and the preview's status line show one line of text.
QString trimmedMessage(const char *message)
{
    QString text = QString::fromUtf8(message).simplified();
    for (const QLatin1String prefix : {QLatin1String("ERROR:"), QLatin1String("FATAL:")})
        if (text.startsWith(prefix))
            text = text.mid(prefix.size()).trimmed();
    return text;
}

QString sqlLiteral(const QString &text)
{
    QString escaped = text;
    escaped.replace(u'\'', QStringLiteral("''"));
    return u'\'' + escaped + u'\'';
}

}  // namespace

PgSession::PgSession(PGconn *connection, bool owned) : connection_(connection), owned_(owned) {}

PgSession::~PgSession()
{
    try {
        leave();
    } catch (...) {
        // The host's session may already be gone; nothing left to put back.
    }
}

std::unique_ptr<PgSession> PgSession::attach(PGconn *host)
{
    if (!host || PQstatus(host) != CONNECTION_OK)
        throw DatabaseError(QStringLiteral("The host's PostgreSQL connection is not open%1")
                                .arg(host ? QStringLiteral(": ") + trimmedMessage(PQerrorMessage(host)) : QString()));
    if (PQisBusy(host) || PQtransactionStatus(host) == PQTRANS_ACTIVE)
        throw DatabaseError(QStringLiteral("The host's PostgreSQL connection is running a command"));
    std::unique_ptr<PgSession> session(new PgSession(host, false));
    session->setUp();
    return session;
}

std::unique_ptr<PgSession> PgSession::open(const QString &conninfo)
{
    PGconn *connection = PQconnectdb(conninfo.toUtf8().constData());
    if (!connection)
        throw DatabaseError(QStringLiteral("Cannot connect to the database server: out of memory"));
    if (PQstatus(connection) != CONNECTION_OK) {
        const QString message = trimmedMessage(PQerrorMessage(connection));
        PQfinish(connection);
        throw DatabaseError(QStringLiteral("Cannot connect to the database server: %1").arg(message));
    }
    std::unique_ptr<PgSession> session(new PgSession(connection, true));
    session->setUp();
    session->prepareSessionTables();
    return session;
}

void PgSession::prepareSessionTables()
{
    // The host's session tables (scratch lists, session rows) exist per session, made by the host's
    // routine; a read-only transaction may write them but not create them.
    if (!value(QStringLiteral("SELECT to_regprocedure('korva.prepara_sessao()')")).isEmpty())
        exec(QStringLiteral("SELECT KORVA.PREPARA_SESSAO()"));
}

std::unique_ptr<PgSession> PgSession::openLike(PgSession &model)
{
    PQconninfoOption *options = PQconninfo(model.connection_);
    if (!options)
        throw DatabaseError(QStringLiteral("Cannot read the parameters of the host's connection"));
    std::vector<QByteArray> keywords, values;
    for (PQconninfoOption *option = options; option->keyword; ++option) {
        if (!option->val || !*option->val)
            continue;
        keywords.emplace_back(option->keyword);
        values.emplace_back(option->val);
    }
    PQconninfoFree(options);
    std::vector<const char *> keywordPointers, valuePointers;
    for (std::size_t i = 0; i < keywords.size(); ++i) {
        keywordPointers.push_back(keywords[i].constData());
        valuePointers.push_back(values[i].constData());
    }
    keywordPointers.push_back(nullptr);
    valuePointers.push_back(nullptr);
    PGconn *connection = PQconnectdbParams(keywordPointers.data(), valuePointers.data(), 0);
    if (!connection || PQstatus(connection) != CONNECTION_OK) {
        const QString message = connection ? trimmedMessage(PQerrorMessage(connection)) : QStringLiteral("out of memory");
        PQfinish(connection);
        throw DatabaseError(QStringLiteral("Cannot open the report's connection to the database server: %1").arg(message));
    }
    std::unique_ptr<PgSession> session(new PgSession(connection, true));

    // The host's session settings (those it set itself, and the module's), then its role and company.
    // A fixed day for SYSDATE is a setting of no extension, which pg_settings does not list.
    PgResult settings = model.exec(QStringLiteral(
        "SELECT name, setting FROM pg_catalog.pg_settings WHERE source IN ('session', 'client') "
        "AND name NOT IN ('client_encoding', 'role', 'session_authorization', 'application_name') "
        "AND name NOT LIKE 'transaction%' "
        "UNION ALL SELECT 'korva.fixed_date', current_setting('korva.fixed_date', true) "
        "WHERE current_setting('korva.fixed_date', true) <> ''"));
    for (int row = 0; row < PQntuples(settings.get()); ++row) {
        const QString name = QString::fromUtf8(PQgetvalue(settings.get(), row, 0));
        const QString value = QString::fromUtf8(PQgetvalue(settings.get(), row, 1));
        PgResult set(PQexec(connection, QStringLiteral("SELECT pg_catalog.set_config(%1, %2, false)")
                                            .arg(sqlLiteral(name), sqlLiteral(value)).toUtf8().constData()));
        // A setting only a superuser may change stays as the login has it.
        (void)set;
    }
    // The module's own planning for what a run reads: every row of each cursor it opens (the planner
    // would otherwise favour plans that start fast over plans that finish first); the same box lists
    // line after line, whose rows cost less than compiling each plan to machine code would; a summary
    // grouping the whole stock, which groups in memory (a hash of its lines) rather than sorting the
    // stock on disk first when it has the memory for it.
    session->exec(QStringLiteral("SELECT pg_catalog.set_config('cursor_tuple_fraction', '1', false), "
                                 "pg_catalog.set_config('jit', 'off', false), "
                                 "pg_catalog.set_config('work_mem', '64MB', false)"));
    const QString role = model.value(QStringLiteral("SELECT CASE WHEN current_user <> session_user THEN current_user END"));
    if (!role.isEmpty())
        session->exec(QStringLiteral("SELECT pg_catalog.set_config('role', $1, false)"),
                      {PgValue{0, role.toUtf8(), false}});
    session->prepareSessionTables();
    if (!model.value(QStringLiteral("SELECT to_regprocedure('korva.pkg_korva__get_empresa()')")).isEmpty()
        && !model.value(QStringLiteral("SELECT to_regproc('korva.pkg_korva__set_empresa')")).isEmpty()) {
        const QString company = model.value(QStringLiteral("SELECT KORVA.PKG_KORVA__GET_EMPRESA()"));
        if (!company.isEmpty())
            session->exec(QStringLiteral("SELECT KORVA.PKG_KORVA__SET_EMPRESA($1)"),
                          {PgValue{0, company.toUtf8(), false}});
    }
    session->setUp();
    return session;
}

void PgSession::setUp()
{
    try {
        if (value(QStringLiteral("SELECT to_regtype('oracle.date')")).isEmpty())
            throw DatabaseError(QStringLiteral("The database '%1' lacks the extension orafce (CREATE EXTENSION orafce)")
                                    .arg(QString::fromUtf8(PQdb(connection_))));
        if (value(QStringLiteral("SELECT to_regnamespace('korva')")).isEmpty())
            throw DatabaseError(QStringLiteral("The database '%1' has no host schema (schema KORVA is missing)")
                                    .arg(QString::fromUtf8(PQdb(connection_))));
        PgResult found = exec(QStringLiteral("SELECT current_setting('search_path'), current_setting('DateStyle'), "
                                             "current_setting('IntervalStyle'), current_setting('extra_float_digits'), "
                                             "'oracle.date'::regtype::oid, 'timestamp'::regtype::oid, "
                                             "'timestamptz'::regtype::oid, 'date'::regtype::oid"));
        if (!owned_)
            for (int i = 0; i < 4; ++i)
                saved_.emplace_back(QString::fromLatin1(kChangedSettings[i]), QString::fromUtf8(PQgetvalue(found.get(), 0, i)));
        dateType_ = QByteArray(PQgetvalue(found.get(), 0, 4)).toUInt();
        for (int i = 4; i < 8; ++i)
            dateTypes_.push_back(QByteArray(PQgetvalue(found.get(), 0, i)).toUInt());
        const QString path = QString::fromUtf8(PQgetvalue(found.get(), 0, 0));
        exec(QStringLiteral("SELECT pg_catalog.set_config('search_path', $1, false), "
                            "pg_catalog.set_config('DateStyle', 'ISO, DMY', false), "
                            "pg_catalog.set_config('IntervalStyle', 'postgres', false), "
                            "pg_catalog.set_config('extra_float_digits', '1', false)"),
             {PgValue{0, (QStringLiteral("oracle, ") + path).toUtf8(), false}});
        functions_ = true;
        for (const QString &statement : pgSessionFunctionsSql())
            exec(statement);
    } catch (...) {
        try {
            leave();
        } catch (...) {
        }
        throw;
    }
}

void PgSession::leave()
{
    if (left_)
        return;
    if (owned_) {
        left_ = true;
        PQfinish(connection_);
        connection_ = nullptr;
        return;
    }
    // The host's session as it was found: its settings, and none of the module's functions.
    if (functions_) {
        for (const QString &statement : pgDropSessionFunctionsSql())
            exec(statement);
        functions_ = false;
    }
    for (auto it = saved_.begin(); it != saved_.end();) {
        exec(QStringLiteral("SELECT pg_catalog.set_config($1, $2, false)"),
             {PgValue{0, it->first.toUtf8(), false}, PgValue{0, it->second.toUtf8(), false}});
        it = saved_.erase(it);
    }
    left_ = true;
}

bool PgSession::isDateType(unsigned int type) const
{
    return std::find(dateTypes_.begin(), dateTypes_.end(), type) != dateTypes_.end();
}

void PgSession::fail(PGresult *result, const QString &what)
{
    if (PQstatus(connection_) == CONNECTION_BAD)
        throw DatabaseError(QStringLiteral("The connection to the database server was lost: %1")
                                .arg(trimmedMessage(result ? PQresultErrorMessage(result) : PQerrorMessage(connection_))));
    QString message;
    if (result) {
        const char *primary = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
        message = primary ? QString::fromUtf8(primary) : trimmedMessage(PQresultErrorMessage(result));
    }
    if (message.isEmpty())
        message = trimmedMessage(PQerrorMessage(connection_));
    if (!what.isEmpty())
        message = what + QStringLiteral(": ") + message;
    throw DatabaseError(message);
}

PgResult PgSession::exec(const QString &sql, const std::vector<PgValue> &params)
{
    if (!connection_)
        throw DatabaseError(QStringLiteral("The database connection is closed"));
    std::vector<Oid> types;
    std::vector<const char *> values;
    types.reserve(params.size());
    values.reserve(params.size());
    for (const PgValue &param : params) {
        types.push_back(param.type);
        values.push_back(param.null ? nullptr : param.text.constData());
    }
    const QByteArray text = sql.toUtf8();
    PgResult result(PQexecParams(connection_, text.constData(), int(params.size()), types.data(), values.data(),
                                 nullptr, nullptr, 0));
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        fail(result.get());
    return result;
}

QString PgSession::value(const QString &sql, const std::vector<PgValue> &params)
{
    PgResult result = exec(sql, params);
    if (PQntuples(result.get()) < 1 || PQnfields(result.get()) < 1 || PQgetisnull(result.get(), 0, 0))
        return {};
    return QString::fromUtf8(PQgetvalue(result.get(), 0, 0));
}

void PgSession::beginReadOnly() { exec(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY")); }

void PgSession::endReadOnly()
{
    if (!connection_ || PQtransactionStatus(connection_) == PQTRANS_IDLE)
        return;
    PgResult result(PQexec(connection_, PQtransactionStatus(connection_) == PQTRANS_INERROR ? "ROLLBACK" : "COMMIT"));
}

bool PgSession::inTransaction() const
{
    return connection_ && PQtransactionStatus(connection_) != PQTRANS_IDLE;
}

}  // namespace est03::db
