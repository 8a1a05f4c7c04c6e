#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>
#include <optional>

// Small database chores over the shared connection "Data_Base". Each routine runs one statement
// on a query of its own that is gone when it returns; a database error escapes to the caller
// (est03::db::DatabaseError), except in LogotipoEmpresa.

// Name of a company in capitals (plain letters only); "<Todas>" for a code <= 0, empty text when
// there is no such company.
QString NomeEmpresa(double empresa);

// Logo of the session's current company, or none when it has none or it cannot be read.
std::optional<QImage> LogotipoEmpresa();

// The database user of the session.
QString UsuarioBanco();

// First column of the row of `tabela` whose `campoChave` equals `chave`, limited by `condicao`
// when not empty; a null QVariant when there is no row or the column is null. Table, columns and
// condition are pasted into the statement: callers pass fixed names of their own only.
QVariant BuscaValor(const QString &tabela, const QString &campo, const QString &campoChave,
                    const QString &condicao, const QVariant &chave);

// The session's current company (0 when the session has none).
QVariant EmpresaAtual();

// The database server's clock.
QDateTime DataHoraServidor();

// Empties the list `chave` of KORVA.CLAUSULA_IN.
void LimpaClausulaIn(int chave);

// Adds one member to the list `chave` of KORVA.CLAUSULA_IN: numbers go to NUMERO, dates to DATA,
// text to CARACTER. Any other kind of value raises "Tipo de dado inválido!" and sends nothing.
void InsereClausulaIn(int chave, const QVariant &valor);

// Replaces every occurrence of `procura` in `texto` by `substitui`, left to right, without overlap;
// the replacement is never searched again. An empty `procura` leaves the text unchanged.
QString SubstituiTudo(const QString &texto, const QString &procura, const QString &substitui);
