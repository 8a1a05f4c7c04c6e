#pragma once

#include "platform/report/page.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <memory>

class QPrinter;

namespace est03::report {

class Report;

// Shows one generated page at a time, at a zoom, with dead space around it. The window that holds
// it drives the paging and reads or moves the scroll bars through the position/range/step calls
// (range is the full height or width of what scrolls; the bottom position is range minus the
// client height).
class PageViewer : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class ZoomSetting { PageWidth, WholePage, Percentage };
    static constexpr int kDeadSpace = 30;

    explicit PageViewer(QWidget *parent = nullptr);
    ~PageViewer() override;

    void setReport(Report *report) { report_ = report; }
    Report *report() const { return report_; }
    // Generates the attached report into the viewer and shows its first page. Errors propagate.
    void generate();
    void setDocument(std::shared_ptr<const Document> document);
    std::shared_ptr<const Document> document() const { return doc_; }

    int pageCount() const { return doc_ ? doc_->pageCount() : 0; }
    int currentPage() const { return current_; }  // absolute, 1-based; 0 without pages
    void firstPage() { gotoPage(1); }
    void priorPage() { gotoPage(current_ - 1); }
    void nextPage() { gotoPage(current_ + 1); }
    void lastPage() { gotoPage(pageCount()); }
    void gotoPage(int page);  // clamped to the pages there are

    ZoomSetting zoomSetting() const { return zoomSetting_; }
    void setZoomSetting(ZoomSetting setting);
    int zoomPercentage() const { return zoomPercentage_; }
    void setZoomPercentage(int percentage);  // also switches to ZoomSetting::Percentage
    double pixelsPerMm() const;              // the zoom in effect

    QString statusText() const { return status_; }

    // Prints pages of the shown document (1-based, inclusive; 0 = last) on a printer set up by the caller.
    void print(QPrinter &printer, int fromPage = 1, int toPage = 0);

    int verticalPosition() const;
    void setVerticalPosition(int position);
    int verticalRange() const;
    int verticalStep() const;
    int clientHeight() const;
    int horizontalPosition() const;
    void setHorizontalPosition(int position);
    int horizontalRange() const;
    int horizontalStep() const;
    int clientWidth() const;

    // Where the page sits in the viewport at the current scroll position, in viewport pixels.
    QRect pageRect() const;

signals:
    void pageChanged(int page);
    void statusChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void setStatus(const QString &text);
    void updateScrollBars();
    QSize pageSizePx() const;

    Report *report_ = nullptr;
    std::shared_ptr<const Document> doc_;
    int current_ = 0;
    ZoomSetting zoomSetting_ = ZoomSetting::PageWidth;
    int zoomPercentage_ = 100;
    QString status_;
    QImage cache_;
    int cachePage_ = 0;
    double cacheScale_ = 0;
};

}  // namespace est03::report
