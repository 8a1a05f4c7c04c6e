/*
 * Converts between doubles, their decimal digits and text. Decimal is the common form: toDecimal
 * splits a double into digits and a point, rounding and printing work on those digits, and
 * fromDecimal goes back by writing them as text for parseDouble, which parseNumber uses too. A
 * model is first read by parseNumberModel and then handed to formatNumber, which rounds to the
 * model's places before it lays out digits. No state is kept between calls.
 */
#include "platform/db/oracle_number_format.h"

#include "platform/db/sql_function_guard.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace est03::db::oracle {

namespace {

// A decimal number (digits, one point, an exponent; no sign) to the nearest double, without regard
// to the process's locale. ORA-01426 beyond the range of a double; 0 below it.
double parseDouble(std::string_view text)
{
    double value = 0;
    // from_chars leaves value untouched on an error and stops quietly at the first character it
    // cannot use, so callers check or build the text beforehand.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc::result_out_of_range)
        return value;
    // Too large or too small: the digits before the point and the exponent tell which.
    const size_t exponentAt = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, exponentAt);
    // Counts where the first nonzero digit stands, as Decimal::point does: 12e400 gives 2 + 400,
    // 0.005e-400 gives -2 - 400. The text is known to be out of range here, so the sign of the sum
    // decides.
    long long magnitude = 0;
    bool leading = true;
    for (const char c : mantissa.substr(0, mantissa.find('.'))) {
        leading = leading && c == '0';
        magnitude += leading ? 0 : 1;
    }
    if (magnitude == 0) {
        // Only zeros before the point: each zero after it lowers the magnitude.
        const size_t point = mantissa.find('.');
        for (size_t k = point == std::string_view::npos ? mantissa.size() : point + 1; k < mantissa.size() && mantissa[k] == '0'; ++k)
            --magnitude;
    }
    if (exponentAt != std::string_view::npos) {
        std::string_view exponent = text.substr(exponentAt + 1);
        const bool negative = !exponent.empty() && exponent.front() == '-';
        if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+'))
            exponent.remove_prefix(1);
        long long e = 0;
        // The cap keeps e from overflowing on a long run of digits; 100000 is already far beyond a
        // double's largest exponent.
        for (const char c : exponent)
            e = std::min<long long>(e * 10 + (c - '0'), 100000);
        magnitude += negative ? -e : e;
    }
    if (magnitude > 0)
        throw kNumericOverflow;
    return 0;
}

qsizetype firstNonBlank(const QString &text)
{
    for (qsizetype k = 0; k < text.size(); ++k)
        if (text[k] != u' ')
            return k;
    return -1;
}

}  // namespace

// 123.45 is written as 1.23450000000000e+02 and becomes digits 12345 with point 3. Zero,
// infinities and NaN all give empty digits, so a caller that must tell them apart tests the value
// first.
Decimal toDecimal(double value)
{
    Decimal d;
    if (value == 0 || !std::isfinite(value))
        return d;
    d.negative = value < 0;
    // d.dddddddddddddde[+-]XX, without regard to the process's locale.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer - 1, std::fabs(value), std::chars_format::scientific, 14);
    *written.ptr = '\0';
    const char *e = std::strchr(buffer, 'e');
    int exponent = 0;
    // from_chars takes a minus sign but no plus, so a plus is skipped.
    std::from_chars(e + (e[1] == '+' ? 2 : 1), written.ptr, exponent);
    d.digits.push_back(buffer[0]);
    d.digits.append(buffer + 2, static_cast<size_t>(e - buffer - 2));
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    d.point = exponent + 1;
    return d;
}


double fromDecimal(const Decimal &d)
{
    if (d.digits.empty())
        return 0;
    // Digits 12345 with point 3 become 0.12345e3. Reading that text gives the nearest double,
    // which multiplying by powers of ten would not ensure.
    std::string text = "0." + d.digits + "e" + std::to_string(d.point);
    const double value = parseDouble(text);
    return d.negative ? -value : value;
}

double decimalRound(double value, int decimals, bool truncate)
{
    if (!std::isfinite(value))
        return value;
    // A double holds at most 17 significant digits within 10^-324 .. 10^308: places beyond that change
    // nothing, and the arithmetic below stays far from overflowing.
    decimals = std::clamp(decimals, -400, 400);
    Decimal d = toDecimal(value);
    // The number of leading digits that survive: 1250 has digits 125 and point 4, so -2 places
    // keep 2 and give 1300. With nothing to drop, the value goes back untouched.
    const int keep = d.point + decimals;
    if (static_cast<int>(d.digits.size()) <= keep)
        return value;
    // The first dropped place lies before the first digit and holds a zero, as for 0.05 to 0
    // places. With keep 0 the first digit still decides: 0.5 rounds to 1.
    if (keep < 0)
        return 0;
    // Testing the decimal digit makes 2.675 round to 2.68, although the double nearest to 2.675
    // lies slightly below it.
    const bool up = !truncate && d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        // The kept digits were all 9, or none was kept: 9.99 to 1 place turns 99 into 00, then 100
        // with point 2, which is 10.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[static_cast<size_t>(i)];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return fromDecimal(d);
}

std::string numberText(double value)
{
    if (std::isnan(value))
        return "Nan";
    if (std::isinf(value))
        return value < 0 ? "-Inf" : "Inf";
    const Decimal d = toDecimal(value);
    if (d.digits.empty())
        return "0";
    std::string text = d.negative ? "-" : "";
    const int count = static_cast<int>(d.digits.size());
    // Outside these bounds an exponent is written after all: 1.5e50 has point 51 and prints as
    // 1.5E+50.
    if (d.point > 40 || d.point < -40) {
        text += d.digits.substr(0, 1);
        if (count > 1)
            text += "." + d.digits.substr(1);
        text += "E" + std::string(d.point - 1 >= 0 ? "+" : "-") + std::to_string(std::abs(d.point - 1));
    } else if (d.point >= count) {
        text += d.digits + std::string(static_cast<size_t>(d.point - count), '0');
    } else if (d.point > 0) {
        text += d.digits.substr(0, static_cast<size_t>(d.point)) + "." + d.digits.substr(static_cast<size_t>(d.point));
    } else {
        // A negative point counts the zeros to put back: digits 5 with point -2 print as .005.
        text += "." + std::string(static_cast<size_t>(-d.point), '0') + d.digits;
    }
    return text;
}

std::optional<double> parseNumber(std::string_view text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    text = text.substr(begin, end - begin);
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // Counts digits on both sides of the point, so 5. and .5 are numbers while a lone point, a
    // lone sign or empty text is not.
    size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        size_t exponentDigits = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
    }
    // Leftover characters reject the whole text: 12a gives nothing instead of the 12 that
    // from_chars would read.
    if (i != text.size())
        return std::nullopt;
    std::string_view number = text;
    if (!number.empty() && number[0] == '+')
        number.remove_prefix(1);
    return parseDouble(number);
}

std::optional<NumberModel> parseNumberModel(const QString &text)
{
    NumberModel model;
    QString body = text.toUpper();
    if (body.startsWith(QLatin1String("FM"))) {
        model.fill = false;
        body.remove(0, 2);
    }
    // Taken after FM is removed but with the sign mark still in place: S999 counts 4, so its
    // overflow text has 5 hashes.
    model.length = static_cast<int>(body.size());
    // At most one sign mark is taken; a second one, as in S99MI, stays in the body and is rejected
    // by the loop below.
    if (body.startsWith(u'S')) {
        model.leadingSign = true;
        body.remove(0, 1);
    } else if (body.endsWith(QLatin1String("MI"))) {
        model.trailingMinus = true;
        body.chop(2);
    } else if (body.endsWith(u'S')) {
        model.trailingSign = true;
        body.chop(1);
    }
    bool digits = false;
    for (const QChar c : body) {
        if (c == u'9' || c == u'0') {
            digits = true;
            (model.hasPoint ? model.fraction : model.integer) += c;
        } else if (c == u',' || c == u'G') {
            if (model.hasPoint)
                return std::nullopt;
            model.integer += u',';
        } else if (c == u'.' || c == u'D') {
            if (model.hasPoint)
                return std::nullopt;
            model.hasPoint = true;
            model.pointChar = u'.';
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    model.decimals = static_cast<int>(model.fraction.size());
    return model;
}


QString formatNumber(double value, const NumberModel &model)
{
    const double rounded = decimalRound(value, model.decimals, false);
    const Decimal d = toDecimal(rounded);
    // The sign comes from the rounded value: -0.004 in the model 9.99 rounds to 0 and prints no
    // minus.
    const bool negative = d.negative;
    // Integer digits and exactly `decimals` fraction digits.
    std::string integerDigits, fractionDigits;
    for (int k = 0; k < d.point && k < static_cast<int>(d.digits.size()); ++k)
        integerDigits.push_back(d.digits[static_cast<size_t>(k)]);
    if (d.point > static_cast<int>(d.digits.size()))
        integerDigits.append(static_cast<size_t>(d.point - static_cast<int>(d.digits.size())), '0');
    for (int k = 0; k < model.decimals; ++k) {
        // Negative for zeros right after the point: 0.05 has digits 5 and point -1, so two
        // decimals read indexes -1 and 0 and give 05.
        const int index = d.point + k;
        fractionDigits.push_back(index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(index)] : '0');
    }

    // Positions count 9s and 0s but not commas. From the first 0 on, unused positions are filled
    // with zeros: 5 in 9099 gives a blank and then 005.
    int digitPositions = 0;
    int firstZero = -1;
    for (qsizetype k = 0; k < model.integer.size(); ++k) {
        if (model.integer[k] == u',')
            continue;
        if (model.integer[k] == u'0' && firstZero < 0)
            firstZero = digitPositions;
        ++digitPositions;
    }
    // Compared after rounding, so 999.5 does not fit 999 and gives four hashes.
    if (static_cast<int>(integerDigits.size()) > digitPositions)
        return QString(model.length + 1, u'#');

    // Integer part, right to left.
    QString integer(model.integer.size(), u' ');
    int digitIndex = digitPositions;
    auto remaining = static_cast<int>(integerDigits.size());
    for (qsizetype k = model.integer.size(); k-- > 0;) {
        if (model.integer[k] == u',')
            continue;
        --digitIndex;
        if (remaining > 0)
            integer[k] = QChar::fromLatin1(integerDigits[static_cast<size_t>(--remaining)]);
        else if (firstZero >= 0 && digitIndex >= firstZero)
            integer[k] = u'0';
    }
    // A zero value with no fraction shows one zero.
    if (integerDigits.empty() && model.decimals == 0 && firstZero < 0 && digitPositions > 0)
        integer[integer.size() - 1] = u'0';
    // Group separators only between printed digits.
    bool printed = false;
    // Runs left to right once digits and zeros are in place: in 9,999 the value 1234 prints as
    // 1,234, while 12 gets a blank for the comma.
    for (qsizetype k = 0; k < model.integer.size(); ++k) {
        if (model.integer[k] == u',')
            integer[k] = printed ? u',' : u' ';
        else if (integer[k] != u' ')
            printed = true;
    }

    QString fraction;
    if (model.hasPoint) {
        fraction += model.pointChar;
        fraction += QString::fromStdString(fractionDigits);
        // The point itself stays: 5 in FM999.99 prints as 5. with nothing after it.
        if (!model.fill) {
            // FM drops trailing zeros that stand on 9 positions.
            while (fraction.size() > 1 && fraction.back() == u'0' && model.fraction[fraction.size() - 2] == u'9')
                fraction.chop(1);
        }
    }

    QString body = integer + fraction;
    QString out;
    if (model.leadingSign || model.trailingSign || model.trailingMinus) {
        const QChar sign = negative ? u'-' : u'+';
        if (model.leadingSign) {
            const qsizetype first = firstNonBlank(body);
            // The sign goes behind the padding, directly before the first printed character: -12
            // in S999 gives a blank and then -12.
            out = first <= 0 ? QString(sign) + body : body.left(first) + sign + body.mid(first);
        } else if (model.trailingSign) {
            out = body + sign;
        } else {
            out = body + (negative ? u'-' : u' ');
        }
    } else {
        // The extra column leaves room for a minus even when the digits fill the model, so 123 and
        // -123 in 999 are equally wide.
        out = u' ' + body;
        const qsizetype first = firstNonBlank(out);
        if (negative && first > 0)
            out[first - 1] = u'-';
    }
    return model.fill ? out : out.trimmed();
}

}  // namespace est03::db::oracle
