/*
 * Turns a layout's font into a QFont and measures and wraps text with it. lines() asks width() for
 * each decision, and width() and lineHeight() ask metrics(), which builds the metrics of a font on
 * first use and keeps them in the object's cache. Measuring takes place in hundredths of a
 * millimetre and is scaled to millimetres on the way out. Family lookups are kept separately, in
 * one table shared by the whole process.
 */
#include "platform/report/text_metrics.h"

#include <QFontDatabase>

namespace est03::report {

QString resolveFamily(const QString &family)
{
    static QHash<QString, QString> resolved;
    const auto it = resolved.constFind(family);
    if (it != resolved.constEnd())
        return *it;
    static const QHash<QString, QString> metricTwins = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
    };
    // The twin replaces the family only when the family is not installed and the twin is;
    // otherwise the name goes to Qt unchanged. The answer is kept, so fonts must be registered
    // before their family is first asked for.
    QString result = family;
    const QString twin = metricTwins.value(family.toLower());
    if (!twin.isEmpty() && !QFontDatabase::hasFamily(family) && QFontDatabase::hasFamily(twin))
        result = twin;
    resolved.insert(family, result);
    return result;
}

QFont makeFont(const FontSpec &wanted, double pointScale)
{
    QFont font(resolveFamily(wanted.family));
    font.setPointSizeF(wanted.size * pointScale);
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    // Without kerning and hinting, advances grow in proportion to the size, so a width measured at
    // 2540 dpi also holds at a renderer's resolution.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

TextMetrics::TextMetrics() : device_(1, 1, QImage::Format_ARGB32)
{
    // 100000 dots per metre are 100 per millimetre, hence the division by 100 in lineHeight() and
    // width().
    device_.setDotsPerMeterX(100000);
    device_.setDotsPerMeterY(100000);
}

QFontMetricsF &TextMetrics::metrics(const FontSpec &font)
{
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(font.family).arg(font.size).arg(font.bold).arg(font.italic);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        // The device reports its dpi as a whole number; scale the point size to land exactly on 2540.
        const double scale = 2540.0 / device_.logicalDpiY();
        it = cache_.insert(key, std::make_shared<QFontMetricsF>(makeFont(font, scale), &device_));
    }
    // The hash holds pointers, so this reference survives later insertions.
    return **it;
}

double TextMetrics::lineHeight(const FontSpec &font)
{
    return metrics(font).height() / 100.0;
}

double TextMetrics::width(const FontSpec &font, const QString &text)
{
    return metrics(font).horizontalAdvance(text) / 100.0;
}

QStringList TextMetrics::lines(const FontSpec &font, const QString &text, double widthMm, bool wordWrap)
{
    QString normalized = text;
    // The pair goes first: replacing a lone \r before it would turn each \r\n into two line
    // breaks.
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList raw = normalized.split(QLatin1Char('\n'));
    if (!wordWrap)
        return raw;
    QStringList out;
    for (const QString &line : raw) {
        if (width(font, line) <= widthMm) {
            out << line;
            continue;
        }
        QString current;
        const QStringList words = line.split(QLatin1Char(' '));
        for (const QString &word : words) {
            const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            if (width(font, candidate) <= widthMm) {
                current = candidate;
                continue;
            }
            if (!current.isEmpty())
                out << current;
            current = word;
            // a word wider than the box is cut where it no longer fits
            while (current.size() > 1 && width(font, current) > widthMm) {
                // At least one character is cut off each time, so the loop ends even when no
                // letter fits: "abc" in such a box becomes "a", "b", "c".
                qsizetype n = current.size() - 1;
                while (n > 1 && width(font, current.left(n)) > widthMm)
                    --n;
                out << current.left(n);
                current = current.mid(n);
            }
        }
        out << current;
    }
    return out;
}

}  // namespace est03::report
