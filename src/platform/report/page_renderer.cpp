#include "platform/report/page_renderer.h"

#include "platform/report/text_metrics.h"
#include "platform/ui/user_error.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <cctype>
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
    const int first = std::clamp(fromPage, 1, count);
    const int last = toPage <= 0 ? count : std::clamp(toPage, first, count);
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(document));
    QPainter painter;
    if (!painter.begin(&printer))
        throw ui::UserError(QCoreApplication::translate("PageRenderer", "Não foi possível iniciar a impressora."),
                            QStringLiteral("QPainter::begin failed on the printer \"%1\"").arg(printer.printerName()));
    PageRenderer renderer(document);
    const double pxPerMm = printer.resolution() / 25.4;
    for (int p = first; p <= last; ++p) {
        if (p > first)
            printer.newPage();
        renderer.draw(painter, p - 1, pxPerMm);
    }
    painter.end();
}

namespace {

// A PDF text string: UTF-16BE with its byte-order mark, written in hex so no character needs escaping.
QByteArray pdfText(const QString &text)
{
    QByteArray out("<FEFF");
    for (const QChar c : text)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + '>';
}

QByteArray trailerValue(const QByteArray &trailer, const char *key)
{
    const int at = trailer.lastIndexOf(key);
    if (at < 0)
        return {};
    int i = at + int(qstrlen(key));
    while (i < trailer.size() && trailer[i] == ' ')
        ++i;
    int end = i;
    while (end < trailer.size() && (std::isdigit(static_cast<unsigned char>(trailer[end])) || trailer[end] == ' '
                                    || trailer[end] == 'R'))
        ++end;
    return trailer.mid(i, end - i).trimmed();
}

// The platform's PDF writer knows no subject and names itself as producer: a new document
// information dictionary is appended as an incremental update, which every reader takes in place
// of the first one, so the pages already written are never touched again.
void appendDocumentInfo(QFile &file, const PdfInfo &info)
{
    const qint64 size = file.size();
    const qint64 tailSize = std::min<qint64>(size, 4096);
    if (!file.seek(size - tailSize))
        throw std::runtime_error("cannot read the PDF trailer");
    const QByteArray tail = file.read(tailSize);
    const int trailerAt = tail.lastIndexOf("trailer");
    const int startAt = tail.lastIndexOf("startxref");
    if (trailerAt < 0 || startAt < trailerAt)
        throw std::runtime_error("the PDF trailer was not found");
    const QByteArray trailer = tail.mid(trailerAt, startAt - trailerAt);
    const QByteArray root = trailerValue(trailer, "/Root");
    const qint64 objects = trailerValue(trailer, "/Size").toLongLong();
    const QByteArray previous = tail.mid(startAt + 9).trimmed().split('\n').value(0).trimmed();
    if (root.isEmpty() || objects <= 0 || previous.isEmpty())
        throw std::runtime_error("the PDF trailer is incomplete");

    QByteArray update("\n");
    const qint64 infoAt = size + update.size();
    update += QByteArray::number(objects) + " 0 obj\n<<\n";
    if (!info.title.isEmpty())
        update += "/Title " + pdfText(info.title) + '\n';
    if (!info.subject.isEmpty())
        update += "/Subject " + pdfText(info.subject) + '\n';
    if (!info.creator.isEmpty())
        update += "/Creator " + pdfText(info.creator) + '\n';
    if (!info.producer.isEmpty())
        update += "/Producer " + pdfText(info.producer) + '\n';
    const QDateTime now = QDateTime::currentDateTime();
    const int offset = now.offsetFromUtc() / 60;
    update += "/CreationDate (D:" + now.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1()
              + (offset >= 0 ? '+' : '-') + QByteArray::number(std::abs(offset) / 60).rightJustified(2, '0') + '\''
              + QByteArray::number(std::abs(offset) % 60).rightJustified(2, '0') + "')\n";
    update += ">>\nendobj\n";
    const qint64 xrefAt = size + update.size();
    update += "xref\n" + QByteArray::number(objects) + " 1\n" + QByteArray::number(infoAt).rightJustified(10, '0')
              + " 00000 n \ntrailer\n<<\n/Size " + QByteArray::number(objects + 1) + "\n/Root " + root + "\n/Info "
              + QByteArray::number(objects) + " 0 R\n/Prev " + previous + "\n>>\nstartxref\n"
              + QByteArray::number(xrefAt) + "\n%%EOF\n";
    if (!file.seek(size) || file.write(update) != update.size())
        throw std::runtime_error("cannot append to the PDF file");
}

}  // namespace

// The user reads which file could not be written; the system's reason goes to the technical text.
static ui::UserError cannotWrite(const QString &path, const QString &reason)
{
    return ui::UserError(QCoreApplication::translate("PageRenderer", "Não foi possível gravar o arquivo \"%1\".")
                             .arg(QDir::toNativeSeparators(path)),
                         reason);
}

void writePdf(const Document &document, const QString &path, const QString &title)
{
    PdfInfo info;
    info.title = title;
    writePdf(document, path, info);
}

void writePdf(const Document &document, const QString &path, const PdfInfo &info)
{
    const QString &title = info.title;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        throw cannotWrite(path, file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setCreator(info.creator);
        if (!title.isEmpty())
            writer.setTitle(title);
        writer.setPageLayout(pageLayout(document));
        QPainter painter;
        if (!painter.begin(&writer))
            throw cannotWrite(path, QStringLiteral("QPainter::begin failed on the PDF writer"));
        PageRenderer renderer(document);
        const double pxPerMm = writer.resolution() / 25.4;
        for (int p = 0; p < document.pageCount(); ++p) {
            if (p > 0)
                writer.newPage();
            renderer.draw(painter, p, pxPerMm);
        }
        painter.end();
    }
    if (!info.subject.isEmpty() || !info.producer.isEmpty()) {
        try {
            file.flush();
            appendDocumentInfo(file, info);
        } catch (const std::exception &e) {
            throw cannotWrite(path, QString::fromUtf8(e.what()));
        }
    }
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw cannotWrite(path, file.errorString());
}

}  // namespace est03::report
