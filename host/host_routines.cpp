#include "host/host_routines.h"

#include "host/sql_texts.h"
#include "host/sqlite_statement.h"
#include "platform/db/sql_function_guard.h"

#include <sqlite3.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace est03::host {

namespace {

const char *const kApplicationRole = "KORVA_USER";

const est03::db::SqlFunctionError kInvalidYear{"ORA-01841: (full) year must be between -4713 and +9999, and not be 0"};

struct Inconsistency {
    std::optional<double> empresa;
    std::optional<double> data;
    std::optional<double> chave;
    std::string especie;
    std::string documento;
    std::string descricao;
};

// What a database session keeps between calls: Oracle keeps it in package variables and session
// settings; here it lives beside the connection and dies with it.
struct Session {
    sqlite3 *db = nullptr;
    bool empresaSet = false;
    double empresa = 0;
    std::string user;
    std::set<std::string> roles;
    std::map<std::string, std::string> nls;
    std::vector<Inconsistency> pending;

    // Values read from tables by routines that run once per row (traceability format, contract
    // reference). They are dropped whenever the database changed since they were read.
    unsigned int cachedDataVersion = 0;
    sqlite3_int64 cachedChanges = -1;
    std::map<std::string, std::optional<std::string>> lookups;

    ~Session();
};

std::mutex sessionsMutex;
std::map<sqlite3 *, std::weak_ptr<Session>> &sessions() {
    static std::map<sqlite3 *, std::weak_ptr<Session>> all;
    return all;
}

Session::~Session() {
    std::lock_guard lock(sessionsMutex);
    auto it = sessions().find(db);
    if (it != sessions().end() && it->second.expired()) sessions().erase(it);
}

Session &sessionOf(sqlite3_context *ctx) {
    return **static_cast<std::shared_ptr<Session> *>(sqlite3_user_data(ctx));
}

std::string upper(std::string text) {
    for (char &c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string trim(const std::string &text) {
    auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

std::optional<std::string> textArg(sqlite3_value *value) {
    if (sqlite3_value_type(value) == SQLITE_NULL) return std::nullopt;
    if (sqlite3_value_type(value) == SQLITE_FLOAT) {
        // Oracle writes whole numbers without a decimal part.
        // The point is '.' whatever the process's locale says.
        double d = sqlite3_value_double(value);
        char buffer[64];
        const auto written = std::floor(d) == d && std::fabs(d) < 1e15
                                 ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(d))
                                 : std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::general, 15);
        return std::string(buffer, written.ptr);
    }
    auto p = reinterpret_cast<const char *>(sqlite3_value_text(value));
    std::string text = p ? std::string(p, size_t(sqlite3_value_bytes(value))) : std::string();
    if (text.empty()) return std::nullopt;  // '' is null
    return text;
}

void resultText(sqlite3_context *ctx, const std::string &text) {
    if (text.empty())
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text(ctx, text.c_str(), int(text.size()), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context *ctx, const std::string &message) {
    sqlite3_result_error(ctx, message.c_str(), int(message.size()));
}

// Text to number the way the session's national-language settings read it: a decimal comma or
// point; with the Brazilian settings the point groups thousands.
std::optional<double> parseNumber(const std::string &raw, bool decimalComma) {
    std::string text = trim(raw);
    if (text.empty()) return std::nullopt;
    bool hasComma = text.find(',') != std::string::npos;
    bool hasPoint = text.find('.') != std::string::npos;
    std::string normal;
    for (char c : text) {
        if (c == ',') {
            if (hasPoint && !decimalComma) continue;  // grouping comma
            normal += '.';
        } else if (c == '.') {
            if (hasComma && decimalComma) continue;  // grouping point
            normal += '.';
        } else {
            normal += c;
        }
    }
    if (std::count(normal.begin(), normal.end(), '.') > 1) return std::nullopt;
    // Read without regard to the process's locale, whose decimal point may be a comma.
    std::string_view digits = normal;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    double value = 0;
    const auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (status != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) return std::nullopt;
    for (char c : normal)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+'))
            return std::nullopt;  // no exponents, hex or the like
    return value;
}

std::optional<double> numberArg(sqlite3_value *value, bool decimalComma, bool &invalid) {
    invalid = false;
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return std::nullopt;
    case SQLITE_INTEGER:
        return double(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    default: {
        auto text = textArg(value);
        if (!text) return std::nullopt;
        auto number = parseNumber(*text, decimalComma);
        if (!number) invalid = true;
        return number;
    }
    }
}

bool sessionUsesDecimalComma(const Session &s) {
    auto it = s.nls.find("NLS_NUMERIC_CHARACTERS");
    return it != s.nls.end() && !it->second.empty() && it->second[0] == ',';
}

void resultNumber(sqlite3_context *ctx, double value) {
    if (std::floor(value) == value && std::fabs(value) < 9e15)
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(value));
    else
        sqlite3_result_double(ctx, value);
}

// 'dd/mm/yyyy[ hh:nn[:ss]]' or 'yyyy-mm-dd[ hh:nn[:ss]]' to the database's day number.
std::optional<double> parseDate(const std::string &raw) {
    std::string text = trim(raw);
    int d = 0, m = 0, y = 0, hh = 0, mi = 0, ss = 0;
    int consumed = 0;
    bool ok = false;
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d%n", &d, &m, &y, &consumed) == 3)
        ok = true;
    else if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &m, &d, &consumed) == 3)
        ok = true;
    if (!ok) return std::nullopt;
    std::string rest = trim(text.substr(size_t(consumed)));
    if (!rest.empty()) {
        int used = 0;
        int n = std::sscanf(rest.c_str(), "%2d:%2d%n:%2d%n", &hh, &mi, &used, &ss, &used);
        if (n < 2 || size_t(used) != rest.size()) return std::nullopt;
    }
    if (m < 1 || m > 12 || d < 1 || y < 1 || hh > 23 || mi > 59 || ss > 59 || hh < 0 || mi < 0 || ss < 0)
        return std::nullopt;
    static const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > monthDays[m - 1] + (m == 2 && leap ? 1 : 0)) return std::nullopt;
    return daysFromCivil(y, m, d) + (hh * 3600 + mi * 60 + ss) / 86400.0;
}

// Reads one text value through a query of the routines' own, remembered until the data changes.
std::optional<std::string> cachedLookup(Session &s, const char *sql, const std::string &key,
                                        const std::string &cacheKey) {
    // Only inside a read transaction is the data version current and the data unable to change
    // under us (except by this connection, which the change count tells).
    bool reading = sqlite3_txn_state(s.db, "main") >= SQLITE_TXN_READ;
    unsigned int version = 0;
    if (reading) sqlite3_file_control(s.db, "main", SQLITE_FCNTL_DATA_VERSION, &version);
    sqlite3_int64 changes = sqlite3_total_changes64(s.db);
    if (!reading || version != s.cachedDataVersion || changes != s.cachedChanges) {
        s.lookups.clear();
        s.cachedDataVersion = version;
        s.cachedChanges = changes;
    }
    auto found = s.lookups.find(cacheKey);
    if (found != s.lookups.end()) return found->second;
    Statement stmt(s.db, sql);
    stmt.bind(1, key);
    std::optional<std::string> result;
    if (stmt.step() && !stmt.isNull(0)) result = stmt.text(0);
    s.lookups[cacheKey] = result;
    return result;
}

// ------------------------------------------------------------------ KORVA.PKG_KORVA

// GET_EMPRESA: the session's current company (null until one is set).
void getEmpresa(sqlite3_context *ctx, int, sqlite3_value **) {
    Session &s = sessionOf(ctx);
    if (s.empresaSet)
        resultNumber(ctx, s.empresa);
    else
        sqlite3_result_null(ctx);
}

// SET_EMPRESA(n): makes n the session's current company; null clears it.
void setEmpresa(sqlite3_context *ctx, int, sqlite3_value **argv) {
    Session &s = sessionOf(ctx);
    bool invalid = false;
    auto value = numberArg(argv[0], sessionUsesDecimalComma(s), invalid);
    if (invalid) return resultError(ctx, "ORA-06502: PL/SQL: numeric or value error: character to number conversion error");
    s.empresaSet = value.has_value();
    s.empresa = value.value_or(0);
    sqlite3_result_null(ctx);
}

// ------------------------------------------------------------------ KORVA functions

// PERMISSAO_EMPRESA(company): 1 when the session user may see the company, else 0.
void permissaoEmpresa(sqlite3_context *ctx, int, sqlite3_value **argv) {
    Session &s = sessionOf(ctx);
    bool invalid = false;
    auto company = numberArg(argv[0], sessionUsesDecimalComma(s), invalid);
    if (!company) return sqlite3_result_int(ctx, 0);
    Statement stmt(s.db,
                   "SELECT 1 FROM main.KORVA__USUARIO_EMPRESA WHERE CODIGO_EMPRESA = ?1 AND USUARIO IN (?2, '*')");
    stmt.bind(1, *company).bind(2, s.user);
    sqlite3_result_int(ctx, stmt.step() ? 1 : 0);
}

// SO_NUMERO(code): the digits of a code, in order, as text (null when it has none).
void soNumero(sqlite3_context *ctx, int, sqlite3_value **argv) {
    auto text = textArg(argv[0]);
    if (!text) return sqlite3_result_null(ctx);
    std::string digits;
    for (char c : *text)
        if (c >= '0' && c <= '9') digits += c;
    resultText(ctx, digits);
}

// CURRENT_USER(): the session's user name, as Oracle's USER gives it.
void currentUser(sqlite3_context *ctx, int, sqlite3_value **) {
    resultText(ctx, sessionOf(ctx).user);
}

// SET_SESSION_USER(name): the user a login of the session's own names.
void setSessionUserFunction(sqlite3_context *ctx, int, sqlite3_value **argv) {
    auto name = textArg(argv[0]);
    if (!name || trim(*name).empty()) return resultError(ctx, "ORA-01017: invalid username/password; logon denied");
    sessionOf(ctx).user = upper(trim(*name));
    sqlite3_result_null(ctx);
}

// The role password the site configured: EST03_ROLE_PASSWORD, or role_password in
// ~/.config/est03/host.conf when only its owner can read that file.
struct RolePasswordSetting {
    std::optional<std::string> password;
    std::string problem;
};

RolePasswordSetting rolePasswordSetting() {
    RolePasswordSetting setting;
    if (const char *env = std::getenv("EST03_ROLE_PASSWORD"); env && *env) {
        setting.password = env;
        return setting;
    }
    std::string home;
    if (const char *h = std::getenv("HOME"); h && *h) home = h;
    if (home.empty()) return setting;
    std::string path = home + "/.config/est03/host.conf";
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return setting;
    if ((info.st_mode & 077) != 0) {
        setting.problem = path + " can be read by other users; its role password is not used (chmod 600 it)";
        return setting;
    }
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        if (trim(line.substr(0, eq)) == "role_password") {
            std::string value = trim(line.substr(eq + 1));
            if (!value.empty()) setting.password = value;
        }
    }
    return setting;
}

bool sameSecret(const std::string &a, const std::string &b) {
    // Compares every byte whatever the first difference, so timing tells nothing about the secret.
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    size_t n = std::max(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        diff |= x ^ y;
    }
    return diff == 0;
}

// SET_ROLE(role, password): enables the application role when the password matches the setting.
void setRole(sqlite3_context *ctx, int, sqlite3_value **argv) {
    Session &s = sessionOf(ctx);
    std::string role = upper(trim(textArg(argv[0]).value_or("")));
    if (role != kApplicationRole) return resultError(ctx, "ORA-01919: role '" + role + "' does not exist");
    std::string given = textArg(argv[1]).value_or("");
    auto setting = rolePasswordSetting();
    if (!setting.problem.empty()) return resultError(ctx, setting.problem);
    if (!setting.password || !sameSecret(*setting.password, given))
        return resultError(ctx, "ORA-01979: missing or invalid password for role '" + role + "'");
    s.roles.insert(role);
    sqlite3_result_null(ctx);
}

// ROLE_ENABLED(role): 1 when the session enabled that role.
void roleEnabled(sqlite3_context *ctx, int, sqlite3_value **argv) {
    std::string role = upper(trim(textArg(argv[0]).value_or("")));
    sqlite3_result_int(ctx, sessionOf(ctx).roles.count(role) ? 1 : 0);
}

// SET_NLS_PARAMETERS(): the Brazilian national-language settings for the session.
void setNlsParameters(sqlite3_context *ctx, int, sqlite3_value **) {
    Session &s = sessionOf(ctx);
    s.nls["NLS_LANGUAGE"] = "BRAZILIAN PORTUGUESE";
    s.nls["NLS_TERRITORY"] = "BRAZIL";
    s.nls["NLS_DATE_FORMAT"] = "DD/MM/YYYY";
    s.nls["NLS_NUMERIC_CHARACTERS"] = ",.";
    s.nls["NLS_SORT"] = "BINARY";
    sqlite3_result_null(ctx);
}

// NLS_SESSION_PARAMETER(name): a national-language setting of the session (null when not set).
void nlsSessionParameter(sqlite3_context *ctx, int, sqlite3_value **argv) {
    Session &s = sessionOf(ctx);
    auto it = s.nls.find(upper(trim(textArg(argv[0]).value_or(""))));
    if (it == s.nls.end()) return sqlite3_result_null(ctx);
    resultText(ctx, it->second);
}

// TEXTO_PARA_NUMERO(text): implicit text-to-number conversion of the server.
void textToNumber(sqlite3_context *ctx, int, sqlite3_value **argv) {
    bool invalid = false;
    auto value = numberArg(argv[0], sessionUsesDecimalComma(sessionOf(ctx)), invalid);
    if (invalid) return resultError(ctx, "ORA-01722: invalid number");
    if (!value) return sqlite3_result_null(ctx);
    resultNumber(ctx, *value);
}

// TEXTO_PARA_DATA(text): implicit text-to-date conversion (dd/mm/yyyy with an optional time).
void textToDate(sqlite3_context *ctx, int, sqlite3_value **argv) {
    int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) return sqlite3_result_value(ctx, argv[0]);
    auto text = textArg(argv[0]);
    if (!text) return sqlite3_result_null(ctx);
    auto days = parseDate(*text);
    if (!days) return resultError(ctx, "ORA-01861: literal does not match format string");
    sqlite3_result_double(ctx, *days);
}

// ------------------------------------------------------------------ KORVA.PKG_ERRO

bool likeMatches(const char *pattern, const char *text) {
    // % any run, _ one character (one UTF-8 sequence), case-sensitive.
    while (*pattern) {
        if (*pattern == '%') {
            while (*pattern == '%') ++pattern;
            if (!*pattern) return true;
            for (const char *t = text; *t; ++t)
                if (likeMatches(pattern, t)) return true;
            return false;
        }
        if (!*text) return false;
        if (*pattern == '_') {
            ++pattern;
            ++text;
            while ((static_cast<unsigned char>(*text) & 0xC0) == 0x80) ++text;
            continue;
        }
        if (*pattern != *text) return false;
        ++pattern;
        ++text;
    }
    return *text == '\0';
}

// MENSAGEM_ERRO(text): the user's wording of a raw error text. The message table decides first;
// then an application error (ORA-20000 to ORA-20999) shows its own text; other database errors get a
// generic message; a text that carries no database error code is already meant for the user.
void mensagemErro(sqlite3_context *ctx, int, sqlite3_value **argv) {
    Session &s = sessionOf(ctx);
    auto text = textArg(argv[0]);
    if (!text) return sqlite3_result_null(ctx);
    Statement rules(s.db, "SELECT PADRAO, MENSAGEM FROM main.KORVA__MENSAGEM_ERRO ORDER BY ORDEM");
    while (rules.step()) {
        std::string pattern = rules.text(0);
        if (likeMatches(pattern.c_str(), text->c_str())) return resultText(ctx, rules.text(1));
    }
    auto code = text->find("ORA-20");
    if (code != std::string::npos && code + 11 <= text->size() && (*text)[code + 9] == ':' &&
        std::all_of(text->begin() + long(code) + 6, text->begin() + long(code) + 9,
                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
        std::string own = text->substr(code + 10);
        own = own.substr(0, own.find('\n'));
        // A further ORA- code on the same line is the error stack, not the message.
        auto next = own.find(" ORA-");
        if (next != std::string::npos) own = own.substr(0, next);
        return resultText(ctx, trim(own));
    }
    if (text->find("ORA-") != std::string::npos)
        return resultText(ctx, "Erro no banco de dados. Use \"Copiar informações técnicas\" e informe o suporte.");
    resultText(ctx, *text);
}

// ------------------------------------------------------------------ KORVA_PCP

// NUMERO_REFERENCIA_CLIENTE(contract): the customer's own reference of a sales contract.
void numeroReferenciaCliente(sqlite3_context *ctx, int, sqlite3_value **argv) {
    auto id = textArg(argv[0]);
    if (!id) return sqlite3_result_null(ctx);
    auto ref = cachedLookup(sessionOf(ctx),
                            "SELECT NUMERO_REFERENCIA_CLIENTE FROM main.KORVA_VEN__ORDEM_VENDA "
                            "WHERE ID_ORDEM_VENDA = CAST(?1 AS NUMERIC)",
                            *id, "ref:" + *id);
    if (!ref) return sqlite3_result_null(ctx);
    resultText(ctx, *ref);
}

std::string applyTraceabilityFormat(const std::string &format, const std::string &code) {
    std::string out;
    size_t next = 0;
    for (char c : format) {
        if (c == '#') {
            if (next < code.size()) out += code[next++];
        } else if (next < code.size()) {
            out += c;  // separators only while the code lasts
        }
    }
    if (next < code.size()) out += code.substr(next);
    return out;
}

// PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE(company, code): the traceability code as the company
// displays it (its FORMATO_RASTREABILIDADE; unchanged when the company has none).
void reformataCodRastreabilidade(sqlite3_context *ctx, int, sqlite3_value **argv) {
    auto code = textArg(argv[1]);
    if (!code) return sqlite3_result_null(ctx);
    auto company = textArg(argv[0]);
    std::optional<std::string> format;
    if (company)
        format = cachedLookup(sessionOf(ctx),
                              "SELECT FORMATO_RASTREABILIDADE FROM main.KORVA_PCP__PARAMETROS "
                              "WHERE CODIGO_EMPRESA = CAST(?1 AS NUMERIC)",
                              *company, "fmt:" + *company);
    resultText(ctx, format ? applyTraceabilityFormat(*format, *code) : *code);
}

std::string zeroPadded(long long value, int width) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%0*lld", width, value);
    return buffer;
}

// PKG_LOTE_SEPARACAO.ETIQUETA_LOTE(lot date, product code, lot sequence, lot format): the label of
// a separation lot, laid out by the slaughter destination's format.
void etiquetaLote(sqlite3_context *ctx, int, sqlite3_value **argv) {
    std::optional<double> date;
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER || sqlite3_value_type(argv[0]) == SQLITE_FLOAT)
        date = sqlite3_value_double(argv[0]);
    else if (auto t = textArg(argv[0]))
        date = parseDate(*t);
    auto product = textArg(argv[1]);
    auto sequence = textArg(argv[2]);
    std::string format = textArg(argv[3]).value_or("{DD}{MM}{AA}-{PRODUTO}-{SEQ:3}");
    if (!date && !product && !sequence) return sqlite3_result_null(ctx);

    int y = 0, m = 0, d = 0;
    if (date) {
        if (!(*date >= daysFromCivil(-4712, 1, 1) && *date < daysFromCivil(9999, 12, 31) + 1)) throw kInvalidYear;
        civilFromDays(*date, y, m, d);
    }
    long long seq = 0;
    bool hasSeq = false;
    if (sequence) {
        auto n = parseNumber(*sequence, false);
        if (!n) return resultError(ctx, "ORA-01722: invalid number");
        seq = est03::db::checkedInt64(*n);
        hasSeq = true;
    }
    std::string out;
    for (size_t i = 0; i < format.size();) {
        if (format[i] == '{') {
            auto close = format.find('}', i);
            if (close != std::string::npos) {
                std::string token = format.substr(i + 1, close - i - 1);
                std::string name = token.substr(0, token.find(':'));
                int width = 0;
                if (token.find(':') != std::string::npos) {
                    // No wider than the longest 64-bit number.
                    const std::string_view digits = std::string_view(token).substr(token.find(':') + 1);
                    std::from_chars(digits.data(), digits.data() + digits.size(), width);
                    width = std::clamp(width, 0, 20);
                }
                if (name == "DD") out += date ? zeroPadded(d, 2) : "";
                else if (name == "MM") out += date ? zeroPadded(m, 2) : "";
                else if (name == "AA") out += date ? zeroPadded(y % 100, 2) : "";
                else if (name == "AAAA") out += date ? zeroPadded(y, 4) : "";
                else if (name == "PRODUTO") out += product.value_or("");
                else if (name == "SEQ") out += hasSeq ? zeroPadded(seq, width) : "";
                else out += format.substr(i, close - i + 1);
                i = close + 1;
                continue;
            }
        }
        out += format[i++];
    }
    resultText(ctx, out);
}

// ------------------------------------------------------------------ KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL

// ADICIONA_INCONSISTENCIA(company, date, key, kind, document, description): notes an inconsistency
// found by the online accounting; it stays with the session until recorded or reset. Gives the
// number noted so far.
void adicionaInconsistencia(sqlite3_context *ctx, int, sqlite3_value **argv) {
    Session &s = sessionOf(ctx);
    Inconsistency item;
    bool invalid = false;
    item.empresa = numberArg(argv[0], sessionUsesDecimalComma(s), invalid);
    if (invalid) return resultError(ctx, "ORA-01722: invalid number");
    if (sqlite3_value_type(argv[1]) == SQLITE_INTEGER || sqlite3_value_type(argv[1]) == SQLITE_FLOAT) {
        item.data = sqlite3_value_double(argv[1]);
    } else if (auto t = textArg(argv[1])) {
        item.data = parseDate(*t);
        if (!item.data) return resultError(ctx, "ORA-01861: literal does not match format string");
    }
    item.chave = numberArg(argv[2], sessionUsesDecimalComma(s), invalid);
    if (invalid) return resultError(ctx, "ORA-01722: invalid number");
    item.especie = textArg(argv[3]).value_or("");
    item.documento = textArg(argv[4]).value_or("");
    item.descricao = textArg(argv[5]).value_or("");
    s.pending.push_back(std::move(item));
    sqlite3_result_int64(ctx, sqlite3_int64(s.pending.size()));
}

// VERIFICA_INCONSISTENCIA(): fails with a CTB_ONLINE error while inconsistencies are noted, the way
// the online accounting refuses a posting.
void verificaInconsistencia(sqlite3_context *ctx, int, sqlite3_value **) {
    Session &s = sessionOf(ctx);
    if (s.pending.empty()) return sqlite3_result_null(ctx);
    resultError(ctx, "ORA-20100: CTB_ONLINE - " + std::to_string(s.pending.size()) +
                         " inconsistência(s) na contabilização on-line.");
}

// GRAVA_INCONSISTENCIA(): records the noted inconsistencies in INCONSISTENCIA_CONTABILIZACAO.
void gravaInconsistencia(sqlite3_context *ctx, int, sqlite3_value **) {
    Session &s = sessionOf(ctx);
    Statement insert(s.db,
                     "INSERT INTO temp.KORVA_FIS__INCONSISTENCIA_CONTABILIZACAO "
                     "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    for (const auto &item : s.pending) {
        item.empresa ? insert.bind(1, *item.empresa) : insert.bindNull(1);
        item.data ? insert.bind(2, *item.data) : insert.bindNull(2);
        item.chave ? insert.bind(3, *item.chave) : insert.bindNull(3);
        insert.bind(4, item.especie).bind(5, item.documento).bind(6, item.descricao);
        insert.run();
    }
    auto written = s.pending.size();
    s.pending.clear();
    sqlite3_result_int64(ctx, sqlite3_int64(written));
}

// ZERA_INCONSISTENCIA(): forgets the noted inconsistencies.
void zeraInconsistencia(sqlite3_context *ctx, int, sqlite3_value **) {
    sessionOf(ctx).pending.clear();
    sqlite3_result_null(ctx);
}

struct Routine {
    const char *name;
    int arguments;
    void (*function)(sqlite3_context *, int, sqlite3_value **);
    int flags;
};

// Routines with effects on the session may only be called directly, never from a view or trigger
// that someone else put in the file.
constexpr int kDirect = SQLITE_DIRECTONLY;
constexpr int kPure = SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;

const Routine kRoutines[] = {
    {"KORVA__PKG_KORVA__GET_EMPRESA", 0, est03::db::guarded<getEmpresa>, 0},
    {"KORVA__PKG_KORVA__SET_EMPRESA", 1, est03::db::guarded<setEmpresa>, kDirect},
    {"KORVA__PERMISSAO_EMPRESA", 1, est03::db::guarded<permissaoEmpresa>, 0},
    {"KORVA__SO_NUMERO", 1, est03::db::guarded<soNumero>, kPure},
    {"KORVA__CURRENT_USER", 0, est03::db::guarded<currentUser>, 0},
    {"KORVA__SET_SESSION_USER", 1, est03::db::guarded<setSessionUserFunction>, kDirect},
    {"KORVA__SET_ROLE", 2, est03::db::guarded<setRole>, kDirect},
    {"KORVA__ROLE_ENABLED", 1, est03::db::guarded<roleEnabled>, 0},
    {"KORVA__SET_NLS_PARAMETERS", 0, est03::db::guarded<setNlsParameters>, kDirect},
    {"KORVA__NLS_SESSION_PARAMETER", 1, est03::db::guarded<nlsSessionParameter>, 0},
    {"KORVA__TEXTO_PARA_NUMERO", 1, est03::db::guarded<textToNumber>, SQLITE_INNOCUOUS},
    {"KORVA__TEXTO_PARA_DATA", 1, est03::db::guarded<textToDate>, kPure},
    {"KORVA__PKG_ERRO__MENSAGEM_ERRO", 1, est03::db::guarded<mensagemErro>, 0},
    {"KORVA_PCP__NUMERO_REFERENCIA_CLIENTE", 1, est03::db::guarded<numeroReferenciaCliente>, 0},
    {"KORVA_PCP__PKG_PARAMETROS__REFORMATA_COD_RASTREABILIDADE", 2, est03::db::guarded<reformataCodRastreabilidade>, 0},
    {"KORVA_PCP__PKG_LOTE_SEPARACAO__ETIQUETA_LOTE", 4, est03::db::guarded<etiquetaLote>, kPure},
    {"KORVA_FIS__PKG_INCONSISTENCIA_CONTABIL__ADICIONA_INCONSISTENCIA", 6, est03::db::guarded<adicionaInconsistencia>, kDirect},
    {"KORVA_FIS__PKG_INCONSISTENCIA_CONTABIL__VERIFICA_INCONSISTENCIA", 0, est03::db::guarded<verificaInconsistencia>, kDirect},
    {"KORVA_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA", 0, est03::db::guarded<gravaInconsistencia>, kDirect},
    {"KORVA_FIS__PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA", 0, est03::db::guarded<zeraInconsistencia>, kDirect},
};

void releaseSession(void *p) { delete static_cast<std::shared_ptr<Session> *>(p); }

}  // namespace

std::optional<std::string> applicationRolePassword(std::string *problem) {
    auto setting = rolePasswordSetting();
    if (problem) *problem = setting.problem;
    return setting.password;
}

std::string operatingSystemUser() {
    std::string name;
    if (const passwd *pw = ::getpwuid(::getuid()); pw && pw->pw_name) name = pw->pw_name;
    if (name.empty())
        if (const char *env = std::getenv("USER")) name = env;
    name = upper(trim(name));
    return name.empty() ? "DESCONHECIDO" : name;
}

bool registerHostRoutines(sqlite3 *db, const std::string &userName, std::string *error) {
    auto session = std::make_shared<Session>();
    session->db = db;
    session->user = userName.empty() ? operatingSystemUser() : upper(trim(userName));
    for (const Routine &r : kRoutines) {
        auto *holder = new std::shared_ptr<Session>(session);
        int rc = sqlite3_create_function_v2(db, r.name, r.arguments, SQLITE_UTF8 | r.flags, holder, r.function,
                                            nullptr, nullptr, releaseSession);
        if (rc != SQLITE_OK) {
            if (error) *error = sqlite3_errmsg(db);
            return false;
        }
    }
    try {
        execute(db, sql::kSession);
    } catch (const std::exception &e) {
        if (error) *error = e.what();
        return false;
    }
    std::lock_guard lock(sessionsMutex);
    sessions()[db] = session;
    return true;
}

bool setSessionUser(sqlite3 *db, const std::string &userName) {
    std::shared_ptr<Session> session;
    {
        std::lock_guard lock(sessionsMutex);
        auto it = sessions().find(db);
        if (it != sessions().end()) session = it->second.lock();
    }
    if (!session) return false;
    session->user = upper(trim(userName));
    return true;
}

// Day numbers count from 1899-12-30; the civil-calendar arithmetic is the proleptic Gregorian one.
double daysFromCivil(int year, int month, int day) {
    long long y = year - (month <= 2 ? 1 : 0);
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yoe = y - era * 400;
    long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    long long unixDays = era * 146097 + doe - 719468;
    return double(unixDays + 25569);  // 1970-01-01 is day 25569
}

void civilFromDays(double days, int &year, int &month, int &day) {
    long long z = static_cast<long long>(std::floor(days)) - 25569 + 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = yoe + era * 400;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(y + (month <= 2 ? 1 : 0));
}

}  // namespace est03::host
