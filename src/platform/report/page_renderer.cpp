#include "platform/report/page_renderer.h"

#include "platform/report/pdf_outline.h"
#include "platform/report/text_metrics.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace est03::report {

namespace {

constexpr double kUnit = 100.0;  // logical units per millimetre

QRectF units(const QRectF &mm)
{
    return {mm.x() * kUnit, mm.y() * kUnit, mm.width() * kUnit, mm.height() * kUnit};
}

Qt::Alignment alignment(HAlign a)
{
    switch (a) {
    case HAlign::Center:
        return Qt::AlignHCenter;
    case HAlign::Right:
        return Qt::AlignRight;
    case HAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}

QPageLayout pageLayout(const Document &doc)
{
    const QSizeF size = doc.pageSize;
    const bool landscape = size.width() > size.height();
    const QSizeF portrait = landscape ? size.transposed() : size;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

}  // namespace

const QFont &PageRenderer::font(quint16 index, int logicalDpi)
{
    if (fontsDpi_ != logicalDpi) {
        fonts_.clear();
        fontsDpi_ = logicalDpi;
    }
    if (fonts_.empty()) {
        const double scale = kUnit * 25.4 / logicalDpi;
        for (const FontSpec &font : doc_.fonts)
            fonts_.push_back(makeFont(font, scale));
    }
    return fonts_.at(index);
}

void PageRenderer::draw(QPainter &painter, int pageIndex, double pxPerMm)
{
    const Page &page = doc_.pages.at(pageIndex);
    painter.save();
    painter.scale(pxPerMm / kUnit, pxPerMm / kUnit);
    const int dpi = painter.device()->logicalDpiY();
    int currentFont = -1;
    QRgb currentColor = 0;
    bool penSet = false;
    for (const PageItem &it : page.items) {
        switch (it.kind) {
        case ItemKind::Text: {
            if (it.font != currentFont) {
                painter.setFont(font(it.font, dpi));
                currentFont = it.font;
            }
            if (!penSet || currentColor != it.color || painter.pen().widthF() != 0) {
                painter.setPen(QPen(QColor::fromRgba(it.color), 0));
                currentColor = it.color;
                penSet = true;
            }
            painter.drawText(units(it.rect), int(alignment(it.align) | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine),
                             it.text);
            break;
        }
        case ItemKind::Line: {
            QPen pen(QColor::fromRgba(it.color), it.penWidth * kUnit, Qt::SolidLine, Qt::FlatCap);
            painter.setPen(pen);
            penSet = false;
            const QRectF r = units(it.rect);
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
        case ItemKind::Rect: {
            const QRectF r = units(it.rect);
            if (it.hasFill)
                painter.fillRect(r, QColor::fromRgba(it.fill));
            if (it.hasBorder) {
                painter.setPen(QPen(QColor::fromRgba(it.color), it.penWidth * kUnit));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(r);
                penSet = false;
            }
            break;
        }
        case ItemKind::Image:
            if (it.image >= 0 && size_t(it.image) < doc_.images.size())
                painter.drawImage(units(it.rect), doc_.images[size_t(it.image)]);
            break;
        case ItemKind::CheckBox: {
            const QRectF r = units(it.rect);
            // the box keeps to the left of its element, where a caption beside it starts close by
            const double side = std::min(r.width(), r.height()) * 0.7;
            const QRectF box(r.left() + 0.3 * kUnit, r.center().y() - side / 2, side, side);
            painter.setPen(QPen(QColor::fromRgba(it.color), 0.2 * kUnit));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box);
            if (it.checked) {
                painter.setPen(QPen(QColor::fromRgba(it.color), 0.35 * kUnit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                QPainterPath mark;
                mark.moveTo(box.left() + side * 0.2, box.top() + side * 0.5);
                mark.lineTo(box.left() + side * 0.42, box.top() + side * 0.75);
                mark.lineTo(box.left() + side * 0.8, box.top() + side * 0.25);
                painter.drawPath(mark);
            }
            penSet = false;
            break;
        }
        }
    }
    painter.restore();
}

QImage renderPageImage(const Document &document, int pageIndex, double dpi)
{
    const QSizeF mm = document.pageSize;
    QImage image(std::max(1, int(std::lround(mm.width() * dpi / 25.4))), std::max(1, int(std::lround(mm.height() * dpi / 25.4))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    PageRenderer renderer(document);
    renderer.draw(painter, pageIndex, image.width() / mm.width());
    return image;
}

void printDocument(const Document &document, QPrinter &printer, int fromPage, int toPage)
{
    const int count = document.pageCount();
    if (count == 0)
        return;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // printed to a file: our own PDF writing, which adds the report's bookmarks
        PdfInfo info;
        info.title = printer.docName();
        if (!printer.creator().isEmpty())
            info.creator = printer.creator();
        writePdf(document, printer.outputFileName(), info, fromPage, toPage);
        return;
    }
    const int first = std::clamp(fromPage, 1, count);
    const int last = toPage <= 0 ? count : std::clamp(toPage, first, count);
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(document));
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("The printer could not be started");
    PageRenderer renderer(document);
    const double pxPerMm = printer.resolution() / 25.4;
    for (int p = first; p <= last; ++p) {
        if (p > first)
            printer.newPage();
        renderer.draw(painter, p - 1, pxPerMm);
    }
    painter.end();
}

void writePdf(const Document &document, const QString &path, const QString &title)
{
    PdfInfo info;
    info.title = title;
    writePdf(document, path, info);
}

void writePdf(const Document &document, const QString &path, const PdfInfo &info, int fromPage, int toPage)
{
    const int count = document.pageCount();
    const int first = count == 0 ? 0 : std::clamp(fromPage, 1, count) - 1;
    const int last = count == 0 ? -1 : (toPage <= 0 ? count : std::clamp(toPage, first + 1, count)) - 1;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        throw std::runtime_error(QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString()).toStdString());
    {
        QPdfWriter writer(&file);
        writer.setCreator(info.creator);
        if (!info.title.isEmpty())
            writer.setTitle(info.title);
        writer.setPageLayout(pageLayout(document));
        QPainter painter;
        if (!painter.begin(&writer))
            throw std::runtime_error(QStringLiteral("Cannot write \"%1\"").arg(path).toStdString());
        PageRenderer renderer(document);
        const double pxPerMm = writer.resolution() / 25.4;
        for (int p = first; p <= last; ++p) {
            if (p > first)
                writer.newPage();
            renderer.draw(painter, p, pxPerMm);
        }
        painter.end();
    }
    if (pdfUpdateNeeded(document, info, first, last)) {
        try {
            file.flush();
            appendPdfUpdate(file, document, info, first, last);
        } catch (const std::exception &e) {
            throw std::runtime_error(QStringLiteral("Cannot write \"%1\": %2").arg(path, QString::fromUtf8(e.what())).toStdString());
        }
    }
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error(QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString()).toStdString());
}

}  // namespace est03::report
