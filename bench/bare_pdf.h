/*
 * Draws a finished Document page by page through one painter, and reads the process's memory
 * high-water mark from Linux's /proc. The mark is reset before a phase and read after it, so a
 * reading covers that phase alone. Drawing works in hundredths of a millimetre, which the
 * painter's scale turns into device pixels. The font and text pen are remembered between items to
 * skip needless changes.
 */
#pragma once

// What the benchmarks measure against: a bare QPdfWriter loop, and the process's peak memory.

#include "platform/report/page.h"
#include "platform/report/text_metrics.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <vector>

namespace est03::bench {

using namespace est03::report;

inline void resetPeakMemory()
{
    // Linux: writing 5 resets the peak resident size, so each phase reports its own peak.
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    // If the file can't be opened, the mark stays as it was and the next reading still includes
    // earlier phases.
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

inline double peakMemoryMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        // The kernel gives this value in kB: "VmHWM: 20480 kB" yields 20.0. A result of 0 means
        // that no figure was found.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// The bare loop: the same drawing calls the renderer makes, with nothing around them.
inline void barePdf(const Document &doc, const QString &path)
{
    QPdfWriter writer(path);
    writer.setPageLayout(QPageLayout(QPageSize(doc.pageSize, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    const double pxPerMm = writer.resolution() / 25.4;
    std::vector<QFont> fonts;
    // An inch is 2540 of the scaled units, so at 1200 dpi the font factor is about 2.12.
    for (const FontSpec &font : doc.fonts)
        fonts.push_back(makeFont(font, 2540.0 / writer.logicalDpiY()));
    int currentFont = -1;
    QRgb currentColor = 0;
    bool textPen = false;
    for (int p = 0; p < doc.pageCount(); ++p) {
        if (p > 0)
            writer.newPage();
        painter.save();
        painter.scale(pxPerMm / 100, pxPerMm / 100);
        for (const PageItem &it : doc.pages[size_t(p)].items) {
            const QRectF r(it.rect.x() * 100, it.rect.y() * 100, it.rect.width() * 100, it.rect.height() * 100);
            switch (it.kind) {
            case ItemKind::Text: {
                if (it.font != currentFont) {
                    painter.setFont(fonts[it.font]);
                    currentFont = it.font;
                }
                if (!textPen || it.color != currentColor) {
                    painter.setPen(QPen(QColor::fromRgba(it.color), 0));
                    currentColor = it.color;
                    textPen = true;
                }
                const int align = it.align == HAlign::Right ? Qt::AlignRight : it.align == HAlign::Center ? Qt::AlignHCenter : Qt::AlignLeft;
                painter.drawText(r, align | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, it.text);
                break;
            }
            case ItemKind::Line:
                painter.setPen(QPen(QColor::fromRgba(it.color), it.penWidth * 100, Qt::SolidLine, Qt::FlatCap));
                // The line's pen has replaced the text pen, so the next text must set its own
                // again even if its colour is unchanged.
                textPen = false;
                painter.drawLine(r.topLeft(), r.bottomRight());
                break;
            case ItemKind::Rect:
                // The fill goes first so that the border stays visible on top.
                if (it.hasFill)
                    painter.fillRect(r, QColor::fromRgba(it.fill));
                if (it.hasBorder) {
                    painter.setPen(QPen(QColor::fromRgba(it.color), it.penWidth * 100));
                    textPen = false;
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(r);
                }
                break;
            case ItemKind::Image:
                painter.drawImage(r, doc.images[size_t(it.image)]);
                break;
            case ItemKind::CheckBox:
                painter.setPen(QPen(QColor::fromRgba(it.color), 20));
                textPen = false;
                // An inset of 15% on each side leaves 70%: a 4 mm item gets a 2.8 mm square.
                painter.drawRect(r.adjusted(r.width() * 0.15, r.height() * 0.15, -r.width() * 0.15, -r.height() * 0.15));
                break;
            }
        }
        painter.restore();
        // restore() brought back the font and pen from before save(), so the remembered state no
        // longer holds.
        currentFont = -1;
        textPen = false;
    }
}

}  // namespace est03::bench
