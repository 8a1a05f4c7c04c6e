/*
 * Shows one page of a report document at a time in a scroll area, with zoom, highlights and
 * printing. The document comes either finished, through setDocument(), or from a Generation that a
 * timer runs in short slices while complete pages can already be read. Each slice ends in
 * afterStep() or fail(), which bring the status text and the picture up to date. pageCount()
 * decides which pages may be shown, and gotoPage() clamps to it. Scroll ranges, the page rectangle
 * and the highlights all derive from pixelsPerMm(), so updateScrollBars() must follow a change of
 * zoom, page or window size.
 */
#include "platform/report/page_viewer.h"

#include "platform/report/page_renderer.h"
#include "platform/report/report.h"

#include <QPainter>
#include <QScrollBar>
#include <cmath>
#include <stdexcept>

namespace est03::report {

namespace {
// Long enough to place many rows per step, short enough that the window answers at once.
constexpr std::chrono::milliseconds kStepBudget{40};
}  // namespace

PageViewer::PageViewer(QWidget *parent) : QAbstractScrollArea(parent)
{
    // An interval of 0 runs a step whenever the event loop has no other events waiting, so input
    // is handled between slices.
    stepTimer_.setInterval(0);
    connect(&stepTimer_, &QTimer::timeout, this, &PageViewer::generationStep);
    // A vertical bar that came and went would change the viewport's width, and with it the
    // page-width zoom.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // paintEvent() fills the whole viewport itself.
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

PageViewer::~PageViewer() = default;

// The running generation works on the old report and is stopped first. The pointer is not owned
// here; the document shown stays.
void PageViewer::setReport(Report *report)
{
    stopGeneration();
    report_ = report;
}

// While generating, only complete pages count. After a failure pageLimit_ holds the count reached:
// if page 8 broke off, the answer is 7 even though the document has 8.
int PageViewer::pageCount() const
{
    if (generation_)
        return generation_->completePages();
    if (!doc_)
        return 0;
    return pageLimit_ >= 0 ? std::min(pageLimit_, doc_->pageCount()) : doc_->pageCount();
}

void PageViewer::setStatus(const QString &text)
{
    if (status_ == text)
        return;
    status_ = text;
    emit statusChanged(text);
}

// Makes the whole report in one blocking call. If that throws, the status is cleared, the document
// shown before stays and the exception goes on to the caller.
void PageViewer::generate()
{
    if (!report_)
        return;
    stopGeneration();
    setStatus(tr("Gerando páginas..."));
    std::shared_ptr<Document> doc;
    try {
        doc = report_->generate();
    } catch (...) {
        setStatus(QString());
        throw;
    }
    setDocument(std::move(doc));
}

void PageViewer::startGeneration()
{
    if (!report_)
        return;
    stopGeneration();
    // Clears the old document, failure and page limit. It must come before generation_ is made,
    // since setDocument() stops a running generation.
    setDocument(nullptr);
    setStatus(tr("Gerando páginas..."));
    try {
        generation_ = std::make_unique<Generation>(*report_);
    } catch (...) {
        setStatus(QString());
        throw;
    }
    // Set directly for the same reason: setDocument() would end the generation just started.
    doc_ = generation_->document();
    stepTimer_.start();
}

void PageViewer::stopGeneration()
{
    stepTimer_.stop();
    generation_.reset();
}

void PageViewer::generationStep()
{
    if (!generation_) {
        stepTimer_.stop();
        return;
    }
    bool more = false;
    try {
        more = generation_->step(kStepBudget);
    } catch (...) {
        // The exception is kept and reported by signal, as a timer slot has no caller to catch it.
        fail(std::current_exception());
        emit generationFailed(failure_);
        return;
    }
    afterStep(more);
}

// Runs the rest of the generation without a time limit. A failure is recorded as in a timed step,
// but reaches the caller as the exception itself and not through generationFailed.
void PageViewer::finishGeneration()
{
    if (!generation_)
        return;
    try {
        bool more = true;
        while (more)
            more = generation_->step(std::chrono::milliseconds::max());
    } catch (...) {
        // Over for good: the step timer must not go on and call a broken generation finished.
        fail(std::current_exception());
        throw;
    }
    afterStep(false);
}

void PageViewer::fail(std::exception_ptr error)
{
    // the page being filled when the error came is left out: it would show half a page
    pageLimit_ = generation_ ? generation_->completePages() : pageCount();
    // Only after pageLimit_ is taken, because this destroys the generation that knows the count.
    stopGeneration();
    failure_ = error;
    cache_ = QImage();
    viewport()->update();
    showPageStatus();
}

void PageViewer::afterStep(bool more)
{
    if (!more) {
        stepTimer_.stop();
        // Reset before pageCount() and showPageStatus() are called, so that they see a finished
        // document: every page counts and the text changes from "generated so far" to "page 1 of
        // N".
        generation_.reset();
        // the page numbers are written now: the page shown is drawn again with them
        cache_ = QImage();
        viewport()->update();
    }
    const int complete = pageCount();
    // Shows the first page as soon as it is complete; later steps leave the reader's page alone.
    if (current_ == 0 && complete > 0)
        gotoPage(1);
    showPageStatus();
    emit pagesMade(complete);
    if (!more)
        emit generationFinished();
}

void PageViewer::showPageStatus()
{
    if (failure_) {
        // no page count: the report has no end to count to
        QString reason;
        // Rethrown only to reach its message; an exception not derived from std::exception leaves
        // the reason empty.
        try {
            std::rethrow_exception(failure_);
        } catch (const std::exception &e) {
            reason = QString::fromUtf8(e.what());
        } catch (...) {
        }
        setStatus(tr("Geração interrompida por um erro: %1").arg(reason));
    } else if (generation_)
        setStatus(tr("Página %1 - %2 páginas geradas...").arg(current_).arg(pageCount()));
    else if (pageCount() > 0)
        setStatus(tr("Página %1 de %2").arg(current_).arg(pageCount()));
    else
        setStatus(QString());
}

void PageViewer::setDocument(std::shared_ptr<const Document> document)
{
    stopGeneration();
    pageLimit_ = -1;
    failure_ = nullptr;
    doc_ = std::move(document);
    // With 0 as the current page, gotoPage(1) does not take page 1 of the new document for the one
    // already shown.
    current_ = 0;
    highlightPage_ = 0;
    highlights_.clear();
    cache_ = QImage();
    cachePage_ = 0;
    gotoPage(1);
    // gotoPage() does nothing without pages, so the empty view is brought up to date here.
    if (pageCount() == 0) {
        setStatus(QString());
        updateScrollBars();
        viewport()->update();
    }
}

// Pages are 1-based and clamped: 500 in a report of 12 pages goes to 12. Going to the current page
// emits nothing. The scroll position is not reset; showPosition() and showArea() set it.
void PageViewer::gotoPage(int page)
{
    const int count = pageCount();
    if (count == 0)
        return;
    page = std::clamp(page, 1, count);
    if (page == current_)
        return;
    current_ = page;
    updateScrollBars();
    viewport()->update();
    emit pageChanged(current_);
    showPageStatus();
}

void PageViewer::setZoomSetting(ZoomSetting setting)
{
    zoomSetting_ = setting;
    updateScrollBars();
    viewport()->update();
}

void PageViewer::setZoomPercentage(int percentage)
{
    zoomPercentage_ = std::clamp(percentage, 1, 1000);
    zoomSetting_ = ZoomSetting::Percentage;
    updateScrollBars();
    viewport()->update();
}

// Without a document an A4 page is assumed. The fitting modes leave the dead space free on both
// sides, and the lower bound of 0.05 keeps the scale positive in a window smaller than that space.
// At 96 dpi and 100% the scale is 96 / 25.4 = 3.78, which makes 210 mm 794 pixels.
double PageViewer::pixelsPerMm() const
{
    const QSizeF mm = doc_ ? doc_->pageSize : QSizeF(210, 297);
    const double room = 2.0 * kDeadSpace;
    switch (zoomSetting_) {
    case ZoomSetting::PageWidth:
        return std::max(0.05, (viewport()->width() - room) / mm.width());
    case ZoomSetting::WholePage:
        return std::max(0.05, std::min((viewport()->width() - room) / mm.width(), (viewport()->height() - room) / mm.height()));
    case ZoomSetting::Percentage:
        break;
    }
    return logicalDpiX() / 25.4 * zoomPercentage_ / 100.0;
}

QSize PageViewer::pageSizePx() const
{
    const QSizeF mm = doc_ ? doc_->pageSize : QSizeF(210, 297);
    const double s = pixelsPerMm();
    return {int(std::lround(mm.width() * s)), int(std::lround(mm.height() * s))};
}

void PageViewer::updateScrollBars()
{
    const QSize page = pageSizePx();
    const int contentW = page.width() + 2 * kDeadSpace;
    const int contentH = page.height() + 2 * kDeadSpace;
    verticalScrollBar()->setPageStep(viewport()->height());
    // Content 1200 pixels high in a viewport of 800 scrolls from 0 to 400; content that fits gets
    // the range 0 to 0.
    verticalScrollBar()->setRange(0, std::max(0, contentH - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, std::max(0, contentW - viewport()->width()));
}

QRect PageViewer::pageRect() const
{
    const QSize page = pageSizePx();
    const int contentW = page.width() + 2 * kDeadSpace;
    int x = kDeadSpace - horizontalScrollBar()->value();
    // A page narrower than the viewport is centred; vertically it stays at the top.
    if (contentW < viewport()->width())
        x = (viewport()->width() - page.width()) / 2;
    const int y = kDeadSpace - verticalScrollBar()->value();
    return {QPoint(x, y), page};
}

void PageViewer::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Dark));
    if (!doc_ || current_ == 0)
        return;
    const double scale = pixelsPerMm();
    // The picture is made again only for another page or scale, so scrolling just moves it. Code
    // that changes the content of the page shown must clear cache_, as neither key would differ.
    if (cache_.isNull() || cachePage_ != current_ || cacheScale_ != scale) {
        cache_ = renderPageImage(*doc_, current_ - 1, scale * 25.4);
        cachePage_ = current_;
        cacheScale_ = scale;
    }
    const QRect r = pageRect();
    painter.fillRect(r, palette().color(QPalette::Base));
    painter.drawImage(r.topLeft(), cache_);
    if (highlightPage_ == current_)
        drawHighlights(painter, r.topLeft(), scale);
}

void PageViewer::drawHighlights(QPainter &painter, const QPoint &origin, double pxPerMm)
{
    // translucent, so the text under the mark stays readable
    const QColor found(255, 200, 0, 90), current(255, 120, 0, 130);
    for (size_t i = 0; i < highlights_.size(); ++i) {
        const QRectF &mm = highlights_[i];
        // Marks are in millimetres from the paper's corner: at 4 pixels per millimetre, one at 20
        // mm starts 80 pixels from the origin.
        const QRectF px(origin.x() + mm.left() * pxPerMm, origin.y() + mm.top() * pxPerMm, mm.width() * pxPerMm,
                        mm.height() * pxPerMm);
        const bool isCurrent = int(i) == currentHighlight_;
        painter.fillRect(px.adjusted(-1, -1, 1, 1), isCurrent ? current : found);
        if (isCurrent) {
            painter.setPen(QPen(QColor(200, 80, 0), 1));
            painter.drawRect(px.adjusted(-1, -1, 1, 1));
        }
    }
}

// `page` is 1-based, unlike PageTextIndex::Match::page. The marks are drawn only while that page
// is shown, and a `current` outside the list, such as -1, singles out none.
void PageViewer::setHighlights(int page, std::vector<QRectF> marks, int current)
{
    highlightPage_ = page;
    highlights_ = std::move(marks);
    currentHighlight_ = current;
    viewport()->update();
}

// Scrolls only in a direction where the area is not fully visible, and then puts its start a third
// of the way into the viewport: at 2000 in a height of 900 the position becomes 1700. A page
// number that gotoPage() had to clamp leaves the position alone.
void PageViewer::showArea(int page, const QRectF &area)
{
    gotoPage(page);
    if (current_ != page)
        return;
    const double s = pixelsPerMm();
    // the area in content pixels (the page at the top-left of what scrolls, after the dead space)
    const int top = kDeadSpace + int(std::floor(area.top() * s)), bottom = kDeadSpace + int(std::ceil(area.bottom() * s));
    const int left = kDeadSpace + int(std::floor(area.left() * s)), right = kDeadSpace + int(std::ceil(area.right() * s));
    const int h = viewport()->height(), w = viewport()->width();
    if (top < verticalPosition() || bottom > verticalPosition() + h)
        setVerticalPosition(top - h / 3);
    if (left < horizontalPosition() || right > horizontalPosition() + w)
        setHorizontalPosition(left - w / 3);
}

void PageViewer::showPosition(int page, double top)
{
    gotoPage(page);
    if (current_ == page)
        setVerticalPosition(kDeadSpace + int(std::lround(top * pixelsPerMm())));
}

// The inverse of showPosition(), in millimetres, so a place can be found again after a zoom
// change. Inside the dead space above the page it is 0.
double PageViewer::visibleTop() const
{
    return std::max(0.0, (verticalPosition() - kDeadSpace) / pixelsPerMm());
}

void PageViewer::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The fitting zooms depend on the viewport's size, so the page may have a new size too.
    updateScrollBars();
}

void PageViewer::scrollContentsBy(int, int)
{
    // pageRect() reads the scroll bars, so a repaint is all that scrolling needs.
    viewport()->update();
}

// Completes a running generation first, which may throw its error; a report that failed earlier is
// refused. Without a document nothing is printed.
void PageViewer::print(QPrinter &printer, int fromPage, int toPage)
{
    finishGeneration();
    if (failure_)
        throw std::runtime_error(
            tr("O relatório não foi gerado por completo e não pode ser impresso.").toStdString());
    if (doc_)
        printDocument(*doc_, printer, fromPage, toPage);
}

int PageViewer::verticalPosition() const { return verticalScrollBar()->value(); }
void PageViewer::setVerticalPosition(int position) { verticalScrollBar()->setValue(position); }
// The full scrollable height, not the largest position: a maximum of 400 and a viewport of 800
// give 1200.
int PageViewer::verticalRange() const { return verticalScrollBar()->maximum() + viewport()->height(); }
int PageViewer::verticalStep() const { return verticalScrollBar()->singleStep(); }
int PageViewer::clientHeight() const { return viewport()->height(); }
int PageViewer::horizontalPosition() const { return horizontalScrollBar()->value(); }
void PageViewer::setHorizontalPosition(int position) { horizontalScrollBar()->setValue(position); }
int PageViewer::horizontalRange() const { return horizontalScrollBar()->maximum() + viewport()->width(); }
int PageViewer::horizontalStep() const { return horizontalScrollBar()->singleStep(); }
int PageViewer::clientWidth() const { return viewport()->width(); }

}  // namespace est03::report
