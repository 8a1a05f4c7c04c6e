/*
 * Checks how numbers, dates and variants become display text under a format mask. Every call gets
 * its locale explicitly, so the expected texts do not depend on the machine's settings. One table
 * runs each number through two locales, a second sends mixed variants through formatValue, and the
 * last test calls the date functions directly.
 */
#include "platform/report/display_format.h"

#include <gtest/gtest.h>

namespace est03::report {
namespace {

struct NumberCase {
    double value;
    // The mask is the same for both locales: its comma asks for grouping and its point starts the
    // decimals, so 1234.5 under #,0.000 gives 1.234,500 or 1,234.500.
    const char *format;
    const char *ptBR;
    const char *enUS;
};

TEST(DisplayFormat, NumbersUseTheLocaleSeparators)
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // Semicolons split a mask into positive, negative and zero sections, and quoted text is
    // copied. A 0 forces a digit where # leaves it out: 7 under 0.00 gives 7.00, but 0.5 under
    // #.## gives .5.
    const NumberCase cases[] = {
        {1234567, "#,0", "1.234.567", "1,234,567"},
        {-1234.4, "#,0;-#,0", "-1.234", "-1,234"},
        {999, "#,0;-#,0", "999", "999"},
        {1234.5, "#,0.000;-#,0.000", "1.234,500", "1,234.500"},
        {-98765.4321, "#,0.000;-#,0.000", "-98.765,432", "-98,765.432"},
        {-0.0004, "#,0.000;-#,0.000", "0,000", "0.000"},  // rounds to zero: no minus sign
        {12.346, "#,0.00;-#,0.00", "12,35", "12.35"},
        {0.125, "#,0.00;-#,0.00", "0,13", "0.13"},  // halves round away from zero
        {999.96, "#,0.0;-#,0.0", "1.000,0", "1,000.0"},
        {-5, "#,0.0", "-5,0", "-5.0"},  // no negative section: the sign goes in front
        {0.5, "#.##", ",5", ".5"},
        {7, "0.00", "7,00", "7.00"},
        {0, "#,0;-#,0;'zero'", "zero", "zero"},
        {1500, "'Total: '#,0' kg'", "Total: 1.500 kg", "Total: 1,500 kg"},
    };
    for (const NumberCase &c : cases) {
        EXPECT_EQ(formatNumber(c.value, QString::fromUtf8(c.format), br), QString::fromUtf8(c.ptBR)) << c.format << " " << c.value;
        EXPECT_EQ(formatNumber(c.value, QString::fromUtf8(c.format), us), QString::fromUtf8(c.enUS)) << c.format << " " << c.value;
    }
}

TEST(DisplayFormat, ValuesBlankWhenZeroDatesAndNulls)
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
    struct Case {
        // The variant's type matters as well as the mask: the text 00123 passes through a number
        // mask with its leading zeros, and a null gives empty text even with blankWhenZero off.
        QVariant value;
        const char *format;
        // Blanks only a zero: 42 still prints with it on, and a day count of 0.0 under a date mask
        // comes out empty.
        bool blankWhenZero;
        const char *expected;
    } cases[] = {
        {QVariant(0), "#,0;-#,0", true, ""},
        {QVariant(0.0), "#,0.000;-#,0.000", true, ""},
        {QVariant(0), "#,0;-#,0", false, "0"},
        {QVariant(0.0), "#,0.000;-#,0.000", false, "0,000"},
        {QVariant(qlonglong(42)), "#,0", true, "42"},
        {QVariant(), "#,0", false, ""},
        {QVariant(when), "dd/mm/yyyy", true, "05/03/2024"},
        {QVariant(when), "dd/mm/yyyy hh:nn", true, "05/03/2024 14:07"},
        {QVariant(when), "", true, "05/03/2024"},
        // dates kept as days since 1899-12-30: 45356 is 5 March 2024, .5 is noon
        {QVariant(45356.5), "dd/mm/yyyy hh:nn", true, "05/03/2024 12:00"},
        {QVariant(45356), "dd/mm/yyyy", true, "05/03/2024"},
        {QVariant(0.0), "dd/mm/yyyy", true, ""},
        {QVariant(QStringLiteral("00123")), "#,0", true, "00123"},
        {QVariant(2.5), "", true, "2,5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatValue(c.value, QString::fromUtf8(c.format), br, c.blankWhenZero), QString::fromUtf8(c.expected))
            << c.format << " " << c.value.toString().toStdString();
}

TEST(DisplayFormat, DateTokens)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // Single-digit parts show whether a token pads, h giving 7 and hh giving 07; day and month
    // differ, so swapping them would fail.
    const QDateTime when(QDate(2024, 1, 9), QTime(7, 5, 3));
    EXPECT_EQ(formatDateTime(when, QStringLiteral("d/m/yy h:n:s"), us), QStringLiteral("9/1/24 7:5:3"));
    EXPECT_EQ(formatDateTime(when, QStringLiteral("hh:mm"), us), QStringLiteral("07:05"));  // mm after an hour is minutes
    // Here mm follows the year and is the month, 01, while nn gives the minutes, 05.
    EXPECT_EQ(formatDateTime(when, QStringLiteral("yyyy-mm-dd 'at' hh:nn:ss"), us), QStringLiteral("2024-01-09 at 07:05:03"));
    EXPECT_TRUE(isDateFormat(QStringLiteral("dd/mm/yyyy")));
    EXPECT_FALSE(isDateFormat(QStringLiteral("#,0.000;-#,0.000")));
    // Letters inside quotes do not make a mask a date format.
    EXPECT_FALSE(isDateFormat(QStringLiteral("'Total: '#,0")));
}

}  // namespace
}  // namespace est03::report
