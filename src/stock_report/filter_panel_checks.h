#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

// What the filter panel asks the database when a code is typed or the company changes: the
// description beside each code field, the warehouse, product and address checks, the company's
// default warehouse and whether a chamber has an address structure. The report window adds the
// messages and the focus; the batch mode of est03-host asks the same questions. Every routine runs
// on the connection "Data_Base"; database errors propagate. GUI thread only.
namespace est03 {

// The code fields that are described by a plain look-up of their key.
enum class CodeField { Empresa, Linha, Camara, Contrato, Conservacao };

// A code the panel will not take: its text is no number, or nothing has that code. The message names
// the field and the value in the user's language ("Linha de Produto 99999 não cadastrada."), so the
// window, the driver and the batch mode all say the same instead of a bare conversion failure.
class RefusedCode : public std::runtime_error {
public:
    explicit RefusedCode(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

// The caption of a code field's row, in the user's language.
QString codeFieldCaption(CodeField field);

// A field's text as a number (surrounding blanks allowed, "," or "." as the decimal separator), or
// a RefusedCode naming `caption` and the text. `whole`: only whole numbers are codes.
double checkedNumber(const QString &caption, const QString &text, bool whole = true);

// A code field's text as its exit handler leaves it: empty becomes "0", and for chamber and contract
// a lone "-" becomes "0" too.
QString normalizedCode(CodeField field, const QString &text);

// The label beside a code field for a normalized code: "<Todas>"/"<Todos>" for 0, "<Sem Câmara>" and
// " <Sem Contrato>" for -1 where that means "without", else the description the database has (empty
// when its row has none). Text that is no whole number, and a code without a row, are refused
// (RefusedCode). Company and line codes are looked up as text, the others as whole numbers.
QString codeFieldDescription(CodeField field, const QString &code);

// The product line's key (SEQUENCIAL_LINHA) for a code of the line field; 0 for a blank field or
// "0". A code that is no number or has no line is refused (RefusedCode).
double sequencialLinha(const QString &line);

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
