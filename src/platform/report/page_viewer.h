#pragma once

#include "platform/report/page.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QTimer>
#include <exception>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;

namespace est03::report {

class Generation;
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

    void setReport(Report *report);
    Report *report() const { return report_; }
    // Generates the attached report into the viewer and shows its first page. Errors propagate.
    void generate();
    // Generates the attached report in steps run by the message loop: the first page shows as
    // soon as it is complete, paging works over the pages made so far, and the page numbers are
    // filled in at the end (generationFinished). Errors of the first row propagate; later ones
    // end the generation and arrive through generationFailed.
    void startGeneration();
    // Stops a generation at once; the pages made so far stay.
    void stopGeneration();
    bool generating() const { return generation_ != nullptr; }
    // Runs the rest of a generation now, without returning to the message loop (before printing).
    // An error propagates and ends the generation as failed (no generationFailed signal: the
    // caller has the error).
    void finishGeneration();
    // The last generation ended with an error: the pages before the failing one stay viewable,
    // the status says so without a page count, and print() refuses the document, as any output
    // of document() must. A new generation or document clears it.
    bool failed() const { return failure_ != nullptr; }
    std::exception_ptr failure() const { return failure_; }
    void setDocument(std::shared_ptr<const Document> document);
    std::shared_ptr<const Document> document() const { return doc_; }

    // The pages that can be shown: while generating, those complete so far.
    int pageCount() const;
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

    // Prints pages of the shown document (1-based, inclusive; 0 = last) on a printer set up by the
    // caller, finishing its generation first. Throws when the generation failed (a truncated report
    // is never printed) or fails now.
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

    // Marks drawn over page `page` (1-based) while it shows, such as the texts a search found, in
    // millimetres on the page; the mark `current` stands out. No page but that one shows marks.
    void setHighlights(int page, std::vector<QRectF> marks, int current = -1);
    void clearHighlights() { setHighlights(0, {}); }
    int highlightPage() const { return highlightPage_; }
    const std::vector<QRectF> &highlights() const { return highlights_; }
    int currentHighlight() const { return currentHighlight_; }
    // Shows the page and scrolls, where needed, so that `area` (millimetres on the page) is in view.
    void showArea(int page, const QRectF &area);
    // Shows the page with the point `top` millimetres below the paper's top edge at the view's top.
    void showPosition(int page, double top);
    // How far below the paper's top edge the view's top edge is, in millimetres (0 at most).
    double visibleTop() const;

signals:
    void pageChanged(int page);
    void statusChanged(const QString &text);
    void pagesMade(int complete);
    void generationFinished();
    void generationFailed(std::exception_ptr error);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void setStatus(const QString &text);
    void generationStep();
    void afterStep(bool more);
    void fail(std::exception_ptr error);
    void showPageStatus();
    void updateScrollBars();
    void drawHighlights(QPainter &painter, const QPoint &origin, double pxPerMm);
    QSize pageSizePx() const;

    Report *report_ = nullptr;
    std::unique_ptr<Generation> generation_;
    QTimer stepTimer_;
    int pageLimit_ = -1;  // after a failed generation: the pages that were complete
    std::exception_ptr failure_;
    std::shared_ptr<const Document> doc_;
    int current_ = 0;
    ZoomSetting zoomSetting_ = ZoomSetting::PageWidth;
    int zoomPercentage_ = 100;
    QString status_;
    QImage cache_;
    int cachePage_ = 0;
    double cacheScale_ = 0;
    int highlightPage_ = 0;
    std::vector<QRectF> highlights_;
    int currentHighlight_ = -1;
};

}  // namespace est03::report
