#pragma once

// The generator behind Report::generate() and Generation: private to the report engine. It is one
// state machine in two halves, each in its own file: report.cpp composes a band (its elements laid
// out, its sub-reports' rows read, a streamed band's rows pulled a line at a time), and
// page_placement.cpp places composed bands on pages (page breaks, groups, keep-together, the outline,
// page numbers).

#include "platform/report/report.h"
#include "platform/report/text_metrics.h"

#include <QHash>
#include <QImage>
#include <QSet>
#include <memory>
#include <optional>
#include <vector>

namespace est03::report {

// Heights closer than this count as equal.
constexpr double kEps = 1e-6;

// A band laid out and ready to place: items relative to its top-left corner, its height, and the
// heights at which it may continue on a new page.
struct SplitPoint {
    double y = 0;
    std::vector<PageItem> header;  // printed again at the top of the continuation (column captions)
    double headerHeight = 0;
};

// A sub-report's rows on their way into a band, one line of columns at a time.
struct SubReportRun {
    Element *element = nullptr;
    DataPipeline *pipe = nullptr;
    int columns = 1;
    double columnWidth = 0;
    double y = 0;  // below the element's top: where the next line of rows goes
    int column = 0;
    double rowHeight = 0;
    std::vector<PageItem> continuationHeader;  // the column captions, relative to a continuation's top
    double headerHeight = 0;
    bool finished = false;
};

// What is still to be composed of a band whose sub-reports end it, one below the other. A box list
// may run to tens of thousands of rows: they are read while the band's first part is already on its
// page, so the first page of a report shows at once and a band never has to be held whole.
struct BandStream {
    const Band *band = nullptr;
    std::vector<Element *> subReports;  // down the band
    size_t current = 0;
    bool running = false;
    SubReportRun run;
    double shift = 0;   // how far the current sub-report moved down because what is above it grew
    double dy = 0;      // how far the band's rest moved up when its head was placed on a page
    double bottom = 0;  // the lowest point composed, in the band's own coordinates
    std::vector<std::pair<double, double>> grown;  // (design bottom, growth) of what is composed
};

struct BandImage {
    const Band *band = nullptr;
    bool printed = false;
    bool alignBottom = false;
    double height = 0;  // while a stream is left: the height composed so far
    std::vector<PageItem> items;
    std::vector<SplitPoint> splits;
    std::vector<PageItem> reprint;  // elements printed again where the band continues
    double reprintBottom = 0;
    std::unique_ptr<BandStream> stream;
    std::vector<OutlineEntry> outline;  // groups that start with this band: their page is where it goes
};

enum class Role { PageDecoration, GroupHeader, Detail, GroupFooter, Summary };

struct PendingBand {
    BandImage image;
    Role role;
    int level;
};

struct Accumulator {
    double sum = 0;
    qint64 count = 0;
};

struct Suppression {
    bool has = false;
    QString last;
};

// The values of the last row printed. Footers, the summary and the page footer print after the
// cursor has moved on (a break is only seen on the next row), so they read the row before it.
class RowSnapshot : public DataPipeline {
public:
    DataPipeline *source = nullptr;
    QStringList fields;
    QHash<QString, QVariant> values;

    void take()
    {
        for (const QString &f : fields)
            values.insert(f, source->value(f));
    }
    void first() override {}
    void next() override {}
    bool eof() const override { return false; }
    QVariant value(const QString &field) const override
    {
        auto it = values.constFind(field.toLower());
        if (it != values.constEnd())
            return *it;
        return source->eof() ? QVariant() : source->value(field);
    }
};

class Generator {
public:
    explicit Generator(Report &report) : r_(report), layout_(report.layout_) {}

    // Reads the first row and begins the first page.
    void start();
    // Places the current row and moves to the next; on the last, closes the report and fills the
    // page numbers. Returns false once everything is placed.
    bool step();
    bool finished() const { return finished_; }
    // Pages whose content is final but for page N of M (all but the page being filled).
    int completePages() const { return finished_ ? doc_->pageCount() : std::max(0, doc_->pageCount() - 1); }
    const std::shared_ptr<Document> &document() const { return doc_; }

private:
    // composition
    // With `streamRows`, a band ending in sub-reports leaves their rows to pull().
    BandImage compose(Band &band, DataPipeline *pipe, bool streamRows = false);
    // Composes the next line of rows of a streamed band; the stream is gone once the band is whole.
    void pull(BandImage &image);
    void beginSubReport(SubReportRun &run, Element &e, double offset, std::vector<PageItem> &items);
    void continueSubReport(SubReportRun &run, double offset, std::vector<PageItem> &items,
                           std::vector<SplitPoint> &splits);
    void composeElement(Element &e, DataPipeline *pipe, std::vector<PageItem> &items, std::vector<SplitPoint> &splits,
                        double &height);
    void composeText(Element &e, DataPipeline *pipe, std::vector<PageItem> &items, std::vector<SplitPoint> &splits,
                     double &height);
    void composeSubReport(Element &e, std::vector<PageItem> &items, std::vector<SplitPoint> &splits, double &height);
    QString elementText(Element &e, DataPipeline *pipe, PageVariable &pageVar, bool &suppressed);
    quint16 fontIndex(const FontSpec &font);
    FontSpec shrunkToFit(const Element &e, const QString &text);
    qint32 imageIndex(const QImage &image);
    void accumulate(const std::vector<Element *> &calcs, DataPipeline *pipe);
    void collectCalcs(Band &band, std::vector<Element *> &out);
    void collectFields(const Band &band);
    DataPipeline *currentRow() { return main_->eof() ? static_cast<DataPipeline *>(&last_) : main_; }

    // placement
    void place(BandImage image, Role role, int level);
    // Places the band, continuing it on new pages as needed. With `pageAtATime` it stops once a page
    // is finished and returns false; what is left of the band stays in `image`.
    bool placeNow(BandImage &image, Role role, int level, bool pageAtATime = false);
    void put(const BandImage &image, double y);
    void flushBuffer();
    void newPage(Role role, int level);
    void startPage(Role role, int level);
    void finishPage();
    void openGroups(int level, bool firstRow);
    void closeGroups(int level);
    // outline
    QString outlineTitle(const Group &group, const BandImage &header);
    void carryOutline(BandImage &image);
    void settleOutline(BandImage &image, double y);
    void settleOutline(std::vector<OutlineEntry> &entries, double y);

    Report &r_;
    ReportLayout &layout_;
    std::shared_ptr<Document> doc_ = std::make_shared<Document>();
    TextMetrics metrics_;
    QDateTime now_;
    QHash<const Band *, const Report::Handler *> handlerOf_;
    QImage lastImage_;
    qint32 lastImageIndex_ = -1;

    QHash<const Element *, Accumulator> accumulators_;
    QHash<const Element *, Suppression> suppression_;
    std::vector<Element *> mainCalcs_;
    QHash<const SubReportLayout *, std::vector<Element *>> subCalcs_;

    DataPipeline *main_ = nullptr;
    RowSnapshot last_;
    std::vector<bool> shown_;  // group headers printed and not yet closed by their footer
    std::vector<QVariant> previous_;
    std::vector<bool> segmentStart_;
    QSet<const Band *> bandsOnPage_;
    double y_ = 0;
    double bodyBottom_ = 0;
    bool pageFresh_ = true;
    bool buffering_ = false;
    int bufferLevel_ = -1;
    std::vector<PendingBand> buffer_;
    bool firstRow_ = true;
    bool finished_ = false;
    std::optional<BandImage> pendingDetail_;  // the current row's band, placed a page at a time
    std::vector<int> outlineLevel_;           // per group: its level in the outline, -1 when not listed
    std::vector<OutlineEntry> outlineCarry_;  // groups opened whose first band is still to come

    void finish();
};

}  // namespace est03::report
