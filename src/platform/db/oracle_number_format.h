#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

// Numbers as Oracle writes and reads them, for the Oracle built-ins: decimal rounding, the text of a
// number without a model, TO_NUMBER's reading of text, and TO_CHAR's number models. Locale-free:
// Oracle's decimal point is '.' whatever the process's locale says. Any thread.

namespace est03::db::oracle {

// Decimal digits and exponent of a double, 15 significant digits: value = 0.d1d2...dn * 10^point.
// Fifteen digits give back the decimal a value was written with, which is what Oracle (a decimal
// machine) would hold.
struct Decimal {
    bool negative = false;
    std::string digits;  // no leading zeros, no trailing zeros; empty for zero
    int point = 0;
};

Decimal toDecimal(double value);
// Throws ORA-01426 when the digits do not fit a double.
double fromDecimal(const Decimal &d);

// Rounds or truncates to `decimals` places after the point (negative: before it), on the decimal
// digits, half away from zero as Oracle does. Throws ORA-01426 when rounding up leaves the range of
// a double.
double decimalRound(double value, int decimals, bool truncate);

// A number as Oracle prints it without a format: no exponent, no trailing zeros, no zero before
// the point (0.5 is ".5").
std::string numberText(double value);

// Text to number as TO_NUMBER reads it: blanks around, a sign, digits with one point, an exponent.
// Nothing when the text is no number; throws ORA-01426 beyond the range of a double.
std::optional<double> parseNumber(std::string_view text);

// Number models of TO_CHAR: 9 0 , G . D, FM in front, S in front or behind, MI behind.
struct NumberModel {
    bool fill = true;
    bool leadingSign = false, trailingSign = false, trailingMinus = false;
    QString integer;   // 9 0 , G
    int decimals = 0;  // digits after the point
    QString fraction;  // 9 0 after the point
    bool hasPoint = false;
    QChar pointChar = u'.';
    int length = 0;    // of the model without FM, for the overflow text
};

// Nothing when the text is no number model.
std::optional<NumberModel> parseNumberModel(const QString &text);
// The value in the model; hashes when it does not fit.
QString formatNumber(double value, const NumberModel &model);

}  // namespace est03::db::oracle
