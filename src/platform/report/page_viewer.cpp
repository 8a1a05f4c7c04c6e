#include "platform/report/page_viewer.h"

#include "platform/report/page_renderer.h"
#include "platform/report/report.h"

#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace est03::report {

PageViewer::PageViewer(QWidget *parent) : QAbstractScrollArea(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

PageViewer::~PageViewer() = default;

void PageViewer::setStatus(const QString &text)
{
    if (status_ == text)
        return;
    status_ = text;
    emit statusChanged(text);
}

void PageViewer::generate()
{
    if (!report_)
        return;
    setStatus(QStringLiteral("Gerando páginas..."));
    std::shared_ptr<Document> doc;
    try {
        doc = report_->generate();
    } catch (...) {
        setStatus(QString());
        throw;
    }
    setDocument(std::move(doc));
}

void PageViewer::setDocument(std::shared_ptr<const Document> document)
{
    doc_ = std::move(document);
    current_ = 0;
    cache_ = QImage();
    cachePage_ = 0;
    gotoPage(1);
    if (pageCount() == 0) {
        setStatus(QString());
        updateScrollBars();
        viewport()->update();
    }
}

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
    setStatus(QStringLiteral("Página %1 de %2").arg(current_).arg(count));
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
    verticalScrollBar()->setRange(0, std::max(0, contentH - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, std::max(0, contentW - viewport()->width()));
}

QRect PageViewer::pageRect() const
{
    const QSize page = pageSizePx();
    const int contentW = page.width() + 2 * kDeadSpace;
    int x = kDeadSpace - horizontalScrollBar()->value();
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
    if (cache_.isNull() || cachePage_ != current_ || cacheScale_ != scale) {
        cache_ = renderPageImage(*doc_, current_ - 1, scale * 25.4);
        cachePage_ = current_;
        cacheScale_ = scale;
    }
    const QRect r = pageRect();
    painter.fillRect(r, palette().color(QPalette::Base));
    painter.drawImage(r.topLeft(), cache_);
}

void PageViewer::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void PageViewer::scrollContentsBy(int, int)
{
    viewport()->update();
}

void PageViewer::print(QPrinter &printer, int fromPage, int toPage)
{
    if (doc_)
        printDocument(*doc_, printer, fromPage, toPage);
}

int PageViewer::verticalPosition() const { return verticalScrollBar()->value(); }
void PageViewer::setVerticalPosition(int position) { verticalScrollBar()->setValue(position); }
int PageViewer::verticalRange() const { return verticalScrollBar()->maximum() + viewport()->height(); }
int PageViewer::verticalStep() const { return verticalScrollBar()->singleStep(); }
int PageViewer::clientHeight() const { return viewport()->height(); }
int PageViewer::horizontalPosition() const { return horizontalScrollBar()->value(); }
void PageViewer::setHorizontalPosition(int position) { horizontalScrollBar()->setValue(position); }
int PageViewer::horizontalRange() const { return horizontalScrollBar()->maximum() + viewport()->width(); }
int PageViewer::horizontalStep() const { return horizontalScrollBar()->singleStep(); }
int PageViewer::clientWidth() const { return viewport()->width(); }

}  // namespace est03::report
