#pragma once

#include "platform/report/layout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QStringList>
#include <memory>

namespace est03::report {

// The installed family that prints a layout's family: layouts name Arial, which this platform
// provides as the metric-compatible Liberation Sans.
QString resolveFamily(const QString &family);

// A QFont for a layout's font. pointScale multiplies the point size (renderers use it to keep Qt from
// rounding small fonts, see page_renderer.cpp).
QFont makeFont(const FontSpec &wanted, double pointScale = 1.0);

// Text measured in millimetres, on a 2540 dpi reference device (one pixel = 0.01 mm), so that
// measurement and every renderer agree to well under 0.1%.
class TextMetrics {
public:
    TextMetrics();
    double lineHeight(const FontSpec &font);
    double width(const FontSpec &font, const QString &text);
    // The lines of a text: its own line breaks, and with wordWrap also breaks at spaces (or inside a
    // word longer than the width) so that each line fits widthMm.
    QStringList lines(const FontSpec &font, const QString &text, double widthMm, bool wordWrap);

private:
    QFontMetricsF &metrics(const FontSpec &font);
    QImage device_;
    QHash<QString, std::shared_ptr<QFontMetricsF>> cache_;
};

}  // namespace est03::report
