#pragma once

#include <QString>
#include <optional>

// What the filter panel asks the database when a code is typed or the company changes: the
// description beside each code field, the warehouse, product and address checks, the company's
// default warehouse and whether a chamber has an address structure. The report window adds the
// messages and the focus; the batch mode of est03-host asks the same questions. Every routine runs
// on the connection "Data_Base"; database errors propagate. GUI thread only.
namespace est03 {

// The code fields that are described by a plain look-up of their key.
enum class CodeField { Empresa, Linha, Camara, Contrato, Conservacao };

// A code field's text as its exit handler leaves it: empty becomes "0", and for chamber and contract
// a lone "-" becomes "0" too.
QString normalizedCode(CodeField field, const QString &text);

// The label beside a code field for a normalized code: "<Todas>"/"<Todos>" for 0, "<Sem Câmara>" and
// " <Sem Contrato>" for -1 where that means "without", else the description the database has (empty
// when it has none). Chamber, contract and conservation codes must be whole numbers
// (ConversionError otherwise); company and line codes are looked up as text.
QString codeFieldDescription(CodeField field, const QString &code);

// A warehouse of the company's lookup statement, found by its code.
struct Warehouse {
    QString code;
    QString description;
};
std::optional<Warehouse> findWarehouse(qint64 company, const QString &code);

// The company's default warehouse code ("0" when the company has none). Company "0" asks for the
// session's current company.
QString almoxarifadoPadrao(const QString &company);

// The description of a product of the chosen line and conservation type, or none.
std::optional<QString> productDescription(const QString &line, double conservation, double product);

// An address of the chosen chamber and warehouse found by its search code.
struct Address {
    QString id;  // id_endereco_almoxarifado
    QString description;
};
std::optional<Address> findAddress(double chamber, double warehouse, double address);

// Whether the chamber keeps an address structure (a position and a size of at least one level).
bool CamaraEstruturada(double chamber);

}  // namespace est03
