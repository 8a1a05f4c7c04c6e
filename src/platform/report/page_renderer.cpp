/*
 * Paints the display lists of a finished document through QPainter, as an image, a PDF file or a
 * print job. PageRenderer::draw() turns one page's items into painter calls, and both the image
 * and the PDF path use it. A PdfFile opens its file and painter when constructed, takes one page
 * per writeNext(), and needs finish() to complete the file. A PrintJob sends its pages to a
 * PdfFile or a PrintSpool, depending on the printer's output format, completes the output with its
 * last page, and drops it if destroyed earlier.
 */
#include "platform/report/page_renderer.h"

#include "platform/report/pdf_outline.h"
#include "platform/report/print_spool.h"
#include "platform/report/text_metrics.h"
#include "platform/ui/user_error.h"

#include <QCoreApplication>
#include <QDir>

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>
#include <utility>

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

// The size is given in portrait and the orientation turns it: a 297 by 210 page becomes 210 by 297
// with Landscape. ExactMatch keeps a size that is merely close to a standard one as it is. The
// margins are zero because the items are already placed from the paper's corner.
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

// Fonts are built once for one resolution and rebuilt when a device with another comes along. That
// clears the list, so a reference from an earlier call must not be kept.
const QFont &PageRenderer::font(quint16 index, int logicalDpi)
{
    if (fontsDpi_ != logicalDpi) {
        fonts_.clear();
        fontsDpi_ = logicalDpi;
    }
    if (fonts_.empty()) {
        // The scale is the number of logical units in one pixel of the device's logical
        // resolution: at 96 dpi, 2540 units per inch make 26.46.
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
    // From here on, coordinates are hundredths of a millimetre, whatever the device.
    painter.scale(pxPerMm / kUnit, pxPerMm / kUnit);
    const int dpi = painter.device()->logicalDpiY();
    // Font and pen are set only when they change, as neighbouring texts often share them. No font
    // index equals -1, so the first text sets its font.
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
            // Shapes use pens of their own and clear penSet, which makes the next text set its pen
            // again even in the same colour.
            if (!penSet || currentColor != it.color || painter.pen().widthF() != 0) {
                painter.setPen(QPen(QColor::fromRgba(it.color), 0));
                currentColor = it.color;
                penSet = true;
            }
            // The box gives position and alignment only: a text wider than its box runs on past
            // the edge and is not cut or wrapped.
            painter.drawText(units(it.rect), int(alignment(it.align) | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine),
                             it.text);
            break;
        }
        case ItemKind::Line: {
            // Flat caps end the line exactly at its end points, where Qt's default square cap
            // would add half the pen width at both ends.
            QPen pen(QColor::fromRgba(it.color), it.penWidth * kUnit, Qt::SolidLine, Qt::FlatCap);
            painter.setPen(pen);
            penSet = false;
            const QRectF r = units(it.rect);
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
        case ItemKind::Rect: {
            const QRectF r = units(it.rect);
            // The fill goes first so that the border is drawn over it. Filling does not touch the
            // pen, so only a border clears penSet.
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
            // An index of -1, or one past the images, draws nothing.
            if (it.image >= 0 && size_t(it.image) < doc_.images.size())
                painter.drawImage(units(it.rect), doc_.images[size_t(it.image)]);
            break;
        case ItemKind::CheckBox: {
            // An element of 6 by 4 mm gets a box of 2.8 mm, set 0.3 mm in from the left and
            // centred in the height. Its tick has a stroke of 0.3 mm; in a 2 mm box that drops to
            // 0.24.
            const QRectF r = units(it.rect);
            // the box keeps to the left of its element, where a caption beside it starts close by
            const double side = std::min(r.width(), r.height()) * 0.7;
            const QRectF box(r.left() + 0.3 * kUnit, r.center().y() - side / 2, side, side);
            painter.setPen(QPen(QColor::fromRgba(it.color), 0.2 * kUnit));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box);
            if (it.checked) {
                // the tick and its stroke keep clear of the box's lines, whatever the box's size
                const double stroke = std::min(0.3 * kUnit, side * 0.12);
                painter.setPen(QPen(QColor::fromRgba(it.color), stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                QPainterPath mark;
                mark.moveTo(box.left() + side * 0.24, box.top() + side * 0.52);
                mark.lineTo(box.left() + side * 0.43, box.top() + side * 0.72);
                mark.lineTo(box.left() + side * 0.76, box.top() + side * 0.28);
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
    // The size is rounded to whole pixels, at least one each way: A4 at 96 dpi gives 794 by 1123.
    const QSizeF mm = document.pageSize;
    QImage image(std::max(1, int(std::lround(mm.width() * dpi / 25.4))), std::max(1, int(std::lround(mm.height() * dpi / 25.4))),
                 QImage::Format_ARGB32_Premultiplied);
    // The resolution must be stored before drawing, because draw() reads the device's logical dpi
    // to size the fonts.
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    PageRenderer renderer(document);
    // The scale comes from the rounded width rather than from dpi, so that the page fills the
    // image from edge to edge.
    renderer.draw(painter, pageIndex, image.width() / mm.width());
    return image;
}

void printDocument(const Document &document, QPrinter &printer, int fromPage, int toPage)
{
    if (document.pageCount() == 0)
        return;
    PrintJob job(document, printer, fromPage, toPage);
    // The loop needs no finish() after it, because printNext() completes the job with the last
    // page.
    while (job.printNext()) {
    }
}

namespace {

// Pages fromPage..toPage (1-based, inclusive; 0 means the last page) as page indexes; last < first
// when the document has none.
std::pair<int, int> pageIndexes(const Document &document, int fromPage, int toPage)
{
    const int count = document.pageCount();
    if (count == 0)
        return {0, -1};
    // Out-of-range pages are clamped, not refused. With five pages, 0 to 0 gives all of them, 3 to
    // 2 gives page 3 alone, and 9 to 0 gives page 5.
    const int first = std::clamp(fromPage, 1, count);
    const int last = toPage <= 0 ? count : std::clamp(toPage, first, count);
    return {first - 1, last - 1};
}

}  // namespace

struct PrintJob::Impl {
    // A printer set to write a PDF file gets our own PDF writing, which adds the report's bookmarks.
    std::unique_ptr<PdfFile> pdf;
    // A printer queue gets the pages once they are all made, so that a job stopped part-way never
    // reaches it: a painter on the queue's printer would send what it drew so far when ended, and
    // the queue cannot always take back what it was sent.
    std::unique_ptr<PrintSpool> spool;
    bool ended = false;
};

PrintJob::PrintJob(const Document &document, QPrinter &printer, int fromPage, int toPage)
    : d(std::make_unique<Impl>())
{
    const auto [first, last] = pageIndexes(document, fromPage, toPage);
    if (last < first) {
        d->ended = true;
        return;
    }
    first_ = first + 1;
    last_ = last + 1;
    next_ = first_;
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        d->spool = std::make_unique<PrintSpool>(document, printOptions(printer), first_, last_);
        // The spool decides how many pages it writes, so the start is moved to make next_ to last_
        // take that many steps. With last_ at 4 and six spool pages, counting starts at -1.
        first_ = next_ = last_ - d->spool->pageCount() + 1;
        return;
    }
    if (printer.outputFileName().isEmpty()) {
        d->ended = true;
        throw ui::UserError(QCoreApplication::translate("PageRenderer", "Não foi possível iniciar a impressora."),
                            QStringLiteral("the printer is set to write a file and has no file name"));
    }
    PdfInfo info;
    info.title = printer.docName();
    // If the printer names no creator, the default in PdfInfo stays.
    if (!printer.creator().isEmpty())
        info.creator = printer.creator();
    d->pdf = std::make_unique<PdfFile>(document, printer.outputFileName(), info, first_, last_);
}

PrintJob::~PrintJob()
{
    // A job destroyed before its last page, for instance when writing a page threw, is dropped and
    // not completed.
    if (!d->ended)
        abort();
}

// Returns whether pages remain. The last page also completes the job, so an error in submitting it
// or closing the file comes out of this call.
bool PrintJob::printNext()
{
    if (d->ended || next_ > last_)
        return false;
    if (d->spool)
        d->spool->writeNext();
    else
        d->pdf->writeNext();
    ++next_;
    if (next_ > last_)
        finish();
    return next_ <= last_;
}

void PrintJob::finish()
{
    // The job is marked as ended first, so that if submitting or finishing throws, the destructor
    // does not abort it as well.
    d->ended = true;
    if (d->spool)
        d->spool->submit();
    else
        d->pdf->finish();
}

void PrintJob::abort()
{
    if (d->ended)
        return;
    d->ended = true;
    // an unfinished file is the caller's to remove; the spool's private one goes with it
    d->pdf.reset();
    d->spool.reset();
}

void writePdf(const Document &document, const QString &path, const QString &title)
{
    PdfInfo info;
    info.title = title;
    writePdf(document, path, info);
}

// pageWritten is told the count after each page, but the file is complete only when this function
// returns. If the callback throws, the file is left unfinished.
void writePdf(const Document &document, const QString &path, const PdfInfo &info, int fromPage, int toPage,
              const std::function<void(int written)> &pageWritten)
{
    PdfFile file(document, path, info, fromPage, toPage);
    while (file.pagesWritten() < file.pageCount()) {
        file.writeNext();
        if (pageWritten)
            pageWritten(file.pagesWritten());
    }
    file.finish();
}

// The document is held by reference and must outlive the file. The members are destroyed in
// reverse order, so the painter goes before the writer it paints on, and the writer before the
// file it writes to.
struct PdfFile::Impl {
    Impl(const Document &document, const QString &path, const PdfInfo &info)
        : document(document), path(path), info(info), file(path), renderer(document)
    {
    }
    const Document &document;
    QString path;
    PdfInfo info;
    QFile file;
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    PageRenderer renderer;
    double pxPerMm = 0;
    int first = 0, last = -1;  // page indexes, inclusive

    // The user reads which file could not be written; the system's reason goes to the technical text.
    [[noreturn]] void fail(const QString &reason) const
    {
        throw ui::UserError(QCoreApplication::translate("PageRenderer", "Não foi possível gravar o arquivo \"%1\".")
                                .arg(QDir::toNativeSeparators(path)),
                            reason);
    }
};

PdfFile::PdfFile(const Document &document, const QString &path, const PdfInfo &info, int fromPage, int toPage)
    : d(std::make_unique<Impl>(document, path, info))
{
    std::tie(d->first, d->last) = pageIndexes(document, fromPage, toPage);
    // The file is open for reading as well as writing because finish() passes this same handle to
    // appendPdfUpdate().
    if (!d->file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        d->fail(d->file.errorString());
    d->writer = std::make_unique<QPdfWriter>(&d->file);
    d->writer->setCreator(info.creator);
    if (!info.title.isEmpty())
        d->writer->setTitle(info.title);
    // The layout has to be set before the painter begins, since beginning already opens the first
    // page.
    d->writer->setPageLayout(pageLayout(document));
    if (!d->painter.begin(d->writer.get()))
        d->fail(QStringLiteral("QPainter::begin failed on the PDF writer"));
    // Pixels per inch become pixels per millimetre; 1200 dpi gives about 47.24.
    d->pxPerMm = d->writer->resolution() / 25.4;
}

PdfFile::~PdfFile()
{
    // Without finish() the painter is still active here and is ended while its writer and file
    // exist.
    if (d->painter.isActive())
        d->painter.end();
}

int PdfFile::pageCount() const { return d->last - d->first + 1; }

bool PdfFile::writeNext()
{
    if (written_ >= pageCount())
        return false;
    // QPainter::begin() has already opened the first page, so a new one is started only between
    // pages.
    if (written_ > 0)
        d->writer->newPage();
    d->renderer.draw(d->painter, d->first + written_, d->pxPerMm);
    ++written_;
    return written_ < pageCount();
}

void PdfFile::finish()
{
    // Pages not yet written are written now, so calling finish() early still gives the whole
    // range.
    while (writeNext()) {
    }
    // Ending the painter writes the end of the PDF, and the writer is released before the file is
    // flushed. An update can be appended only to a file that is complete.
    d->painter.end();
    d->writer.reset();
    // A write that failed (a full disk, a size limit) is told by its own cause, not by what the
    // half-written file looks like afterwards.
    if (!d->file.flush() || d->file.error() != QFileDevice::NoError)
        d->fail(d->file.errorString());
    if (pdfUpdateNeeded(d->document, d->info, d->first, d->last)) {
        try {
            appendPdfUpdate(d->file, d->document, d->info, d->first, d->last);
        } catch (const std::exception &e) {
            d->fail(QString::fromUtf8(e.what()));
        }
    }
    d->file.close();
    // Closing may write data out as well, so the error is checked once more.
    if (d->file.error() != QFileDevice::NoError)
        d->fail(d->file.errorString());
}

}  // namespace est03::report
