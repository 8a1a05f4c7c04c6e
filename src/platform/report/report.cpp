#include "platform/report/report.h"

#include "platform/report/display_format.h"
#include "platform/report/text_metrics.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace est03::report {

namespace {

constexpr double kEps = 1e-6;

QString key(const QString &name)
{
    return name.toLower();
}

// Group break values compare as numbers, dates or text; null equals only null.
bool sameValue(const QVariant &a, const QVariant &b)
{
    const bool an = !a.isValid() || a.isNull();
    const bool bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an == bn;
    if (isNumeric(a) && isNumeric(b))
        return a.toDouble() == b.toDouble();
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime)
        return a.toDateTime() == b.toDateTime();
    return a.toString() == b.toString();
}

// The height of a band whose elements reach down to `bottom`.
double bandHeight(const Band &band, double bottom)
{
    if (!band.shrink)
        return band.stretch ? std::max(band.height, bottom) : band.height;
    // The band ends below what it printed, keeping the margin its design leaves under its lowest
    // element: a detail line whose box lists are hidden or empty takes one line's room.
    double designBottom = 0;
    for (const Element &e : band.elements)
        designBottom = std::max(designBottom, e.top + e.height);
    return bottom + std::max(0.0, band.height - designBottom);
}

// The visible sub-reports of a band when its rows can be read as it is placed: they end the band,
// one below the other, with nothing beside or below them and nothing printed again on a new page.
std::vector<Element *> trailingSubReports(Band &band)
{
    std::vector<Element *> subs;
    if (!(band.stretch || band.shrink) || band.alignBottom)
        return subs;
    for (Element &e : band.elements)
        if (e.visible && e.type == ElementType::SubReport)
            subs.push_back(&e);
    if (subs.empty())
        return subs;
    std::stable_sort(subs.begin(), subs.end(), [](const Element *a, const Element *b) { return a->top < b->top; });
    for (size_t k = 0; k < subs.size(); ++k) {
        if (subs[k]->reprintOnOverflow || (k > 0 && subs[k - 1]->top + subs[k - 1]->height > subs[k]->top + kEps))
            return {};
    }
    for (const Element &e : band.elements)
        if (e.visible && e.type != ElementType::SubReport && e.top + e.height > subs.front()->top + kEps)
            return {};
    return subs;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Report

Report::Report(ReportLayout layout) : layout_(std::move(layout))
{
    indexBand(layout_.pageHeader);
    for (Group &g : layout_.groups) {
        indexBand(g.header);
        indexBand(g.footer);
    }
    indexBand(layout_.detail);
    indexBand(layout_.summary);
    indexBand(layout_.pageFooter);
}

Report::~Report() = default;

void Report::indexBand(Band &band)
{
    if (!band.name.isEmpty()) {
        if (bands_.contains(key(band.name)))
            throw LayoutError(QStringLiteral("Band name '%1' is used twice").arg(band.name));
        bands_.insert(key(band.name), &band);
    }
    for (Element &e : band.elements) {
        if (!e.name.isEmpty()) {
            if (elements_.contains(key(e.name)))
                throw LayoutError(QStringLiteral("Element name '%1' is used twice").arg(e.name));
            elements_.insert(key(e.name), &e);
        }
        if (e.subReport) {
            // a report owns its sub-report layouts: handlers change them, and a layout copied
            // into two reports must not change both
            e.subReport = std::make_shared<SubReportLayout>(*e.subReport);
            indexBand(e.subReport->title);
            indexBand(e.subReport->columnHeader);
            indexBand(e.subReport->detail);
            indexBand(e.subReport->columnFooter);
        }
    }
}

Element *Report::findElement(const QString &name)
{
    return elements_.value(key(name), nullptr);
}

Element &Report::element(const QString &name)
{
    Element *e = findElement(name);
    if (!e)
        throw LayoutError(QStringLiteral("Report '%1' has no element '%2'").arg(layout_.name, name));
    return *e;
}

Band *Report::findBand(const QString &name)
{
    return bands_.value(key(name), nullptr);
}

Band &Report::band(const QString &name)
{
    Band *b = findBand(name);
    if (!b)
        throw LayoutError(QStringLiteral("Report '%1' has no band '%2'").arg(layout_.name, name));
    return *b;
}

void Report::setPipeline(const QString &name, DataPipeline *pipeline)
{
    pipelines_.insert(key(name), pipeline);
}

DataPipeline *Report::pipeline() const
{
    if (mainPipeline_)
        return mainPipeline_;
    return pipeline(layout_.pipelineName);
}

DataPipeline *Report::pipeline(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    return pipelines_.value(key(name), nullptr);
}

void Report::setBeforePrint(const QString &bandName, Handler handler)
{
    handlers_.insert(key(bandName), std::move(handler));
}

// ---------------------------------------------------------------------------------------------
// Generation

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

quint16 Generator::fontIndex(const FontSpec &font)
{
    // a report uses a handful of fonts: a scan beats building a key for every text printed
    for (size_t i = 0; i < doc_->fonts.size(); ++i)
        if (doc_->fonts[i] == font)
            return quint16(i);
    doc_->fonts.push_back(font);
    return quint16(doc_->fonts.size() - 1);
}

qint32 Generator::imageIndex(const QImage &image)
{
    // Handlers typically load the same logo for every page: keep one copy of it.
    if (lastImageIndex_ >= 0 && (image.cacheKey() == lastImage_.cacheKey() || image == lastImage_))
        return lastImageIndex_;
    doc_->images.push_back(image);
    lastImage_ = image;
    lastImageIndex_ = qint32(doc_->images.size() - 1);
    return lastImageIndex_;
}

void Generator::collectCalcs(Band &band, std::vector<Element *> &out)
{
    for (Element &e : band.elements)
        if (e.type == ElementType::Sum || e.type == ElementType::Count)
            out.push_back(&e);
}

void Generator::collectFields(const Band &band)
{
    for (const Element &e : band.elements)
        if ((e.type == ElementType::DataField || e.type == ElementType::Memo) && !e.field.isEmpty()
            && !last_.fields.contains(e.field.toLower()))
            last_.fields << e.field.toLower();
}

void Generator::accumulate(const std::vector<Element *> &calcs, DataPipeline *pipe)
{
    for (Element *e : calcs) {
        Accumulator &acc = accumulators_[e];
        if (e->type == ElementType::Count) {
            ++acc.count;
        } else {
            const QVariant v = pipe->value(e->field);
            if (v.isValid() && !v.isNull())
                acc.sum += v.toDouble();
        }
    }
}

QString Generator::elementText(Element &e, DataPipeline *pipe, PageVariable &pageVar, bool &suppressed)
{
    pageVar = PageVariable::None;
    suppressed = false;
    const QLocale &locale = r_.locale();
    switch (e.type) {
    case ElementType::Label:
        return e.text;
    case ElementType::DataField: {
        if (!pipe)
            throw LayoutError(QStringLiteral("Element '%1' prints field '%2' but its band has no data").arg(e.name, e.field));
        QString text = formatValue(pipe->value(e.field), e.displayFormat, locale, e.blankWhenZero);
        if (r_.fieldText())
            text = r_.fieldText()(e.field, text);
        if (e.suppressRepeated) {
            Suppression &s = suppression_[&e];
            suppressed = s.has && s.last == text;
            s.has = true;
            s.last = text;
        }
        return text;
    }
    case ElementType::Sum:
        return formatValue(QVariant(accumulators_.value(&e).sum), e.displayFormat, locale, e.blankWhenZero);
    case ElementType::Count:
        return formatValue(QVariant(accumulators_.value(&e).count), e.displayFormat, locale, e.blankWhenZero);
    case ElementType::Memo:
        if (!e.field.isEmpty()) {
            if (!pipe)
                throw LayoutError(QStringLiteral("Element '%1' prints field '%2' but its band has no data").arg(e.name, e.field));
            return pipe->value(e.field).toString();
        }
        return e.text;
    case ElementType::SystemVariable:
        switch (e.variable) {
        case SystemVariable::DateTime:
            return formatDateTime(now_, e.displayFormat.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn") : e.displayFormat, locale);
        case SystemVariable::Date:
            return formatDateTime(now_, e.displayFormat.isEmpty() ? QStringLiteral("dd/mm/yyyy") : e.displayFormat, locale);
        case SystemVariable::Time:
            return formatDateTime(now_, e.displayFormat.isEmpty() ? QStringLiteral("hh:nn:ss") : e.displayFormat, locale);
        case SystemVariable::PageNumber:
            pageVar = PageVariable::PageNumber;
            return {};
        case SystemVariable::PageCount:
            pageVar = PageVariable::PageCount;
            return {};
        case SystemVariable::PageNofM:
            pageVar = PageVariable::PageNofM;
            return {};
        }
        return {};
    default:
        return {};
    }
}

// A figure that outgrows its box (the totals of a large stock) is drawn smaller rather than into
// the next column or across a rule: the largest size, in tenths of a point, at which it fits.
FontSpec Generator::shrunkToFit(const Element &e, const QString &text)
{
    FontSpec font = e.font;
    const double wide = metrics_.width(font, text);
    if (wide <= e.width + kEps || font.size <= kSmallestShrunkPoints)
        return font;
    font.size = std::max(kSmallestShrunkPoints, std::floor(e.font.size * e.width / wide * 10) / 10);
    while (font.size > kSmallestShrunkPoints && metrics_.width(font, text) > e.width + kEps)
        font.size = std::max(kSmallestShrunkPoints, font.size - 0.1);
    return font;
}

void Generator::composeText(Element &e, DataPipeline *pipe, std::vector<PageItem> &items, std::vector<SplitPoint> &splits,
                            double &height)
{
    PageVariable pageVar;
    bool suppressed;
    const QString text = elementText(e, pipe, pageVar, suppressed);
    height = e.height;
    if (text.isEmpty() && pageVar == PageVariable::None)
        return;
    PageItem item;
    item.kind = ItemKind::Text;
    item.pageVariable = pageVar;
    item.align = e.align;
    item.font = fontIndex(e.font);
    item.color = e.color.rgba();
    item.suppressed = suppressed;

    const bool multiLine = e.type == ElementType::Memo || e.wordWrap || e.stretch;
    if (!multiLine || pageVar != PageVariable::None) {
        item.rect = QRectF(e.left, e.top, e.width, e.height);
        item.text = text;
        if (e.shrink && pageVar == PageVariable::None) {
            const FontSpec font = shrunkToFit(e, item.text);
            item.font = fontIndex(font);
            // Too wide even at the smallest size: a cut figure would read as another number, so
            // the box is filled with '#', as a spreadsheet shows a column too narrow for it.
            if (metrics_.width(font, item.text) > e.width + kEps) {
                item.text = QStringLiteral("#");
                while (metrics_.width(font, item.text + QLatin1Char('#')) <= e.width + kEps)
                    item.text += QLatin1Char('#');
            }
        } else if (e.clip) {
            // cut where the box ends, so a long description never runs into the next column
            while (!item.text.isEmpty() && metrics_.width(e.font, item.text) > e.width + kEps)
                item.text.chop(1);
        }
        items.push_back(std::move(item));
        return;
    }
    const QStringList lines = metrics_.lines(e.font, text, e.width, e.wordWrap);
    const double lineHeight = metrics_.lineHeight(e.font);
    const bool grows = e.type == ElementType::Memo || e.stretch;
    qsizetype shown = lines.size();
    if (grows) {
        height = std::max(e.height, lines.size() * lineHeight);
    } else {
        shown = std::max<qsizetype>(1, qsizetype(std::floor((e.height + kEps) / lineHeight)));
        shown = std::min(shown, lines.size());
    }
    for (qsizetype i = 0; i < shown; ++i) {
        if (i > 0 && grows)
            splits.push_back({i * lineHeight, {}, 0});
        if (lines[i].isEmpty())
            continue;
        PageItem line = item;
        line.rect = QRectF(e.left, e.top + i * lineHeight, e.width, lineHeight);
        line.text = lines[i];
        items.push_back(std::move(line));
    }
}

void Generator::beginSubReport(SubReportRun &run, Element &e, double offset, std::vector<PageItem> &items)
{
    SubReportLayout &sub = *e.subReport;
    run.element = &e;
    run.pipe = sub.pipeline ? sub.pipeline : r_.pipeline(sub.pipelineName);
    if (!run.pipe)
        throw LayoutError(QStringLiteral("Sub-report '%1' has no data pipeline").arg(e.name));
    run.pipe->first();
    if (run.pipe->eof()) {
        run.finished = true;
        return;
    }
    for (Element *c : subCalcs_[&sub])
        accumulators_[c] = Accumulator{};
    run.columns = std::max(1, sub.columns);
    run.columnWidth = sub.columnWidth > 0 ? sub.columnWidth : e.width / run.columns;

    BandImage title = compose(sub.title, run.pipe);
    if (title.printed) {
        for (const PageItem &it : title.items)
            items.emplace_back(it).rect.translate(e.left, e.top + offset + run.y);
        run.y += title.height;
    }
    BandImage columnHeader = compose(sub.columnHeader, run.pipe);
    if (columnHeader.printed) {
        for (int c = 0; c < run.columns; ++c) {
            for (const PageItem &it : columnHeader.items) {
                PageItem &copy = items.emplace_back(it);
                copy.rect.translate(e.left + c * run.columnWidth, e.top + offset + run.y);
                // the header row again, relative to the top of a continuation
                run.continuationHeader.emplace_back(it).rect.translate(e.left + c * run.columnWidth, 0);
            }
        }
        run.headerHeight = columnHeader.height;
        run.y += columnHeader.height;
    }
}

void Generator::continueSubReport(SubReportRun &run, double offset, std::vector<PageItem> &items,
                                  std::vector<SplitPoint> &splits)
{
    Element &e = *run.element;
    SubReportLayout &sub = *e.subReport;
    const std::vector<Element *> &calcs = subCalcs_[&sub];
    while (!run.pipe->eof()) {
        accumulate(calcs, run.pipe);
        BandImage detail = compose(sub.detail, run.pipe);
        bool lineDone = false;
        if (detail.printed) {
            for (const PageItem &it : detail.items)
                items.emplace_back(it).rect.translate(e.left + run.column * run.columnWidth, e.top + offset + run.y);
            run.rowHeight = std::max(run.rowHeight, detail.height);
            if (++run.column == run.columns) {
                run.y += run.rowHeight;
                run.rowHeight = 0;
                run.column = 0;
                lineDone = true;
            }
        }
        run.pipe->next();
        if (!run.pipe->eof() && run.column == 0 && detail.printed)
            splits.push_back({e.top + offset + run.y, run.continuationHeader, run.headerHeight});
        if (lineDone && !run.pipe->eof())
            return;
    }
    if (run.column > 0)
        run.y += run.rowHeight;
    run.rowHeight = 0;
    BandImage footer = compose(sub.columnFooter, run.pipe);
    if (footer.printed) {
        for (int c = 0; c < run.columns; ++c)
            for (const PageItem &it : footer.items)
                items.emplace_back(it).rect.translate(e.left + c * run.columnWidth, e.top + offset + run.y);
        run.y += footer.height;
    }
    run.finished = true;
}

void Generator::composeSubReport(Element &e, std::vector<PageItem> &items, std::vector<SplitPoint> &splits, double &height)
{
    SubReportRun run;
    beginSubReport(run, e, 0, items);
    while (!run.finished)
        continueSubReport(run, 0, items, splits);
    height = run.y;
}

void Generator::pull(BandImage &image)
{
    BandStream &s = *image.stream;
    if (!s.running) {
        Element &e = *s.subReports[s.current];
        s.shift = 0;
        for (const auto &[bottom, growth] : s.grown)
            if (bottom <= e.top + kEps)
                s.shift = std::max(s.shift, growth);
        s.run = SubReportRun{};
        beginSubReport(s.run, e, s.shift + s.dy, image.items);
        s.running = true;
    } else {
        continueSubReport(s.run, s.shift + s.dy, image.items, image.splits);
    }
    const Element &e = *s.run.element;
    const double bottom = e.top + s.shift + s.run.y;
    image.height = std::max(image.height, s.dy + bottom + s.run.rowHeight);
    if (!s.run.finished)
        return;
    s.grown.emplace_back(e.top + e.height, bottom - (e.top + e.height));
    s.bottom = std::max(s.bottom, bottom);
    s.running = false;
    if (++s.current == s.subReports.size()) {
        image.height = s.dy + bandHeight(*s.band, s.bottom);
        image.stream.reset();
    }
}

void Generator::composeElement(Element &e, DataPipeline *pipe, std::vector<PageItem> &items, std::vector<SplitPoint> &splits,
                               double &height)
{
    height = e.height;
    if (e.isText()) {
        composeText(e, pipe, items, splits, height);
        return;
    }
    PageItem item;
    item.rect = QRectF(e.left, e.top, e.width, e.height);
    switch (e.type) {
    case ElementType::Image: {
        if (e.picture.isNull())
            return;
        item.kind = ItemKind::Image;
        if (!e.stretchPicture) {
            const double dpmX = e.picture.dotsPerMeterX() > 0 ? e.picture.dotsPerMeterX() : 96 / 0.0254;
            const double dpmY = e.picture.dotsPerMeterY() > 0 ? e.picture.dotsPerMeterY() : 96 / 0.0254;
            const QSizeF natural(e.picture.width() * 1000.0 / dpmX, e.picture.height() * 1000.0 / dpmY);
            QRectF r(QPointF(e.left, e.top), natural);
            if (e.centerPicture)
                r.moveCenter(item.rect.center());
            item.rect = r;
        }
        item.image = imageIndex(e.picture);
        break;
    }
    case ElementType::Shape:
        item.kind = ItemKind::Rect;
        item.hasFill = e.fill.isValid();
        if (item.hasFill)
            item.fill = e.fill.rgba();
        item.hasBorder = e.border;
        item.color = e.borderColor.rgba();
        item.penWidth = float(e.lineWeight * 25.4 / 72.0);
        break;
    case ElementType::Line:
        item.kind = ItemKind::Line;
        item.color = e.color.rgba();
        item.penWidth = float(e.lineWeight * 25.4 / 72.0);
        item.rect = e.orientation == LineOrientation::Horizontal ? QRectF(e.left, e.top, e.width, 0)
                                                                 : QRectF(e.left, e.top, 0, e.height);
        break;
    case ElementType::CheckBox:
        item.kind = ItemKind::CheckBox;
        item.checked = e.checked;
        item.color = e.color.rgba();
        break;
    case ElementType::SubReport:
        composeSubReport(e, items, splits, height);
        return;
    default:
        return;
    }
    items.push_back(std::move(item));
}

BandImage Generator::compose(Band &band, DataPipeline *pipe, bool streamRows)
{
    BandImage out;
    out.band = &band;
    if (const Report::Handler *handler = handlerOf_.value(&band, nullptr)) {
        struct CurrentBand {
            QString &name;
            ~CurrentBand() { name.clear(); }
        } current{r_.currentBand_};
        current.name = band.name;
        (*handler)(r_);
    }
    if (!band.visible)
        return out;
    out.printed = true;
    out.alignBottom = band.alignBottom;
    std::vector<Element *> streamed;
    if (streamRows)
        streamed = trailingSubReports(band);

    struct Piece {
        Element *e;
        double top, bottom, height;
        double shift = 0;
        std::vector<PageItem> items;
        std::vector<SplitPoint> splits;
    };
    std::vector<Piece> pieces;
    pieces.reserve(band.elements.size());
    bool grew = false;
    for (Element &e : band.elements) {
        if (!e.visible || (!streamed.empty() && e.type == ElementType::SubReport))
            continue;
        Piece p{.e = &e, .top = e.top, .bottom = e.top + e.height, .height = e.height};
        composeElement(e, pipe, p.items, p.splits, p.height);
        grew = grew || p.height > e.height + kEps;
        pieces.push_back(std::move(p));
    }
    if (grew) {
        // What lies below an element that grew moves down with it, and so on down the band.
        std::stable_sort(pieces.begin(), pieces.end(), [](const Piece &a, const Piece &b) { return a.top < b.top; });
        for (size_t i = 0; i < pieces.size(); ++i) {
            double shift = 0;
            for (size_t j = 0; j < i; ++j) {
                if (pieces[j].bottom <= pieces[i].top + kEps)
                    shift = std::max(shift, pieces[j].top + pieces[j].shift + pieces[j].height - pieces[j].bottom);
            }
            pieces[i].shift = shift;
        }
    }
    double bottom = 0;
    for (Piece &p : pieces) {
        bottom = std::max(bottom, p.top + p.shift + p.height);
        const bool reprint = p.e->reprintOnOverflow;
        for (PageItem &it : p.items) {
            it.rect.translate(0, p.shift);
            if (reprint) {
                out.reprint.push_back(it);
                out.reprintBottom = std::max(out.reprintBottom, it.rect.bottom());
            }
            out.items.push_back(std::move(it));
        }
        for (SplitPoint &s : p.splits) {
            s.y += p.shift + (p.e->type == ElementType::SubReport ? 0 : p.top);
            out.splits.push_back(std::move(s));
        }
    }
    std::sort(out.splits.begin(), out.splits.end(), [](const SplitPoint &a, const SplitPoint &b) { return a.y < b.y; });
    if (streamed.empty()) {
        out.height = bandHeight(band, bottom);
        return out;
    }
    out.height = bottom;
    out.stream = std::make_unique<BandStream>();
    out.stream->band = &band;
    out.stream->subReports = std::move(streamed);
    out.stream->bottom = bottom;
    for (const Piece &p : pieces)
        out.stream->grown.emplace_back(p.bottom, p.top + p.shift + p.height - p.bottom);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Placement on pages

void Generator::put(const BandImage &image, double y)
{
    const bool opensPage = !bandsOnPage_.contains(image.band);
    bandsOnPage_.insert(image.band);
    Page &page = doc_->pages.back();
    const double x = layout_.margins.left;
    for (const PageItem &it : image.items) {
        if (it.suppressed && !opensPage)
            continue;
        PageItem copy = it;
        copy.suppressed = false;
        copy.rect.translate(x, y);
        page.items.push_back(std::move(copy));
    }
}

void Generator::place(BandImage image, Role role, int level)
{
    carryOutline(image);
    if (buffering_) {
        // kept until its group is whole: its rows are read now, while their pipelines stand on them
        while (image.stream)
            pull(image);
        buffer_.push_back({std::move(image), role, level});
        return;
    }
    placeNow(image, role, level);
}

bool Generator::placeNow(BandImage &image, Role role, int level, bool pageAtATime)
{
    if (!image.printed) {
        if (role == Role::GroupFooter)
            shown_[level] = false;
        return true;
    }
    for (;;) {
        const double available = bodyBottom_ - y_;
        // read on until the band reaches past this page, or ends on it
        while (image.stream && image.height <= available + kEps)
            pull(image);
        if (image.height <= available + kEps) {
            double y = y_;
            if (image.alignBottom)
                y = std::max(y_, bodyBottom_ - image.height);
            settleOutline(image, y);
            put(image, y);
            y_ = y + image.height;
            pageFresh_ = false;
            if (role == Role::GroupFooter || role == Role::GroupHeader)
                shown_[level] = role == Role::GroupHeader;
            return true;
        }
        // The deepest point at which the band may continue on the next page.
        const SplitPoint *split = nullptr;
        for (const SplitPoint &s : image.splits)
            if (s.y > kEps && s.y <= available + kEps)
                split = &s;
        if (!split) {
            if (!pageFresh_) {
                newPage(role, level);
                if (pageAtATime)
                    return false;
                continue;
            }
            if (image.stream) {
                // nowhere to break what is composed so far: look at the whole band
                while (image.stream)
                    pull(image);
                continue;
            }
            // taller than a whole page and nowhere to break it: print it as it is
            settleOutline(image, y_);
            put(image, y_);
            y_ += image.height;
            pageFresh_ = false;
            if (role == Role::GroupFooter || role == Role::GroupHeader)
                shown_[level] = role == Role::GroupHeader;
            return true;
        }
        BandImage head;
        head.band = image.band;
        head.printed = true;
        head.height = split->y;
        BandImage rest;
        rest.band = image.band;
        rest.printed = true;
        rest.reprint = image.reprint;
        rest.reprintBottom = image.reprintBottom;
        const double offset = image.reprintBottom + split->headerHeight;
        for (const PageItem &it : image.reprint)
            rest.items.push_back(it);
        for (const PageItem &it : split->header) {
            PageItem copy = it;
            copy.rect.translate(0, image.reprintBottom);
            rest.items.push_back(std::move(copy));
        }
        for (PageItem &it : image.items) {
            if (it.rect.top() < split->y - kEps) {
                head.items.push_back(std::move(it));
            } else {
                it.rect.translate(0, offset - split->y);
                rest.items.push_back(std::move(it));
            }
        }
        for (SplitPoint &s : image.splits) {
            if (s.y > split->y + kEps) {
                s.y += offset - split->y;
                rest.splits.push_back(std::move(s));
            }
        }
        rest.height = image.height - split->y + offset;
        rest.stream = std::move(image.stream);
        if (rest.stream)
            rest.stream->dy += offset - split->y;
        settleOutline(image, y_);
        put(head, y_);
        y_ += head.height;
        pageFresh_ = false;
        newPage(role, level);
        image = std::move(rest);
        if (pageAtATime)
            return false;
    }
}

void Generator::flushBuffer()
{
    buffering_ = false;
    bufferLevel_ = -1;
    std::vector<PendingBand> pending = std::move(buffer_);
    buffer_.clear();
    double total = 0;
    for (const PendingBand &p : pending)
        total += p.image.height;
    if (total > bodyBottom_ - y_ + kEps && !pageFresh_ && !pending.empty())
        newPage(pending.front().role, pending.front().level);
    for (PendingBand &p : pending) {
        carryOutline(p.image);
        placeNow(p.image, p.role, p.level);
    }
}

void Generator::finishPage()
{
    Band &footer = layout_.pageFooter;
    BandImage image = compose(footer, &last_);
    if (image.printed) {
        const double pageBottom = doc_->pageSize.height() - layout_.margins.bottom;
        put(image, pageBottom - image.height);
    }
}

void Generator::startPage(Role role, int level)
{
    doc_->pages.emplace_back();
    segmentStart_.push_back(doc_->pages.size() == 1);
    r_.currentPage_ = int(doc_->pages.size());
    bandsOnPage_.clear();
    y_ = layout_.margins.top;
    BandImage header = compose(layout_.pageHeader, currentRow());
    if (header.printed) {
        put(header, y_);
        y_ += header.height;
    }
    for (size_t i = 0; i < shown_.size(); ++i) {
        const Group &g = layout_.groups[i];
        if (!shown_[i] || !g.reprintHeader)
            continue;
        if (role == Role::GroupFooter && int(i) == level && !g.headerForOrphanedFooter)
            continue;
        // the group's header printed again, with the values of the group's last printed line
        BandImage again = compose(layout_.groups[i].header, &last_);
        if (again.printed) {
            put(again, y_);
            y_ += again.height;
        }
    }
    pageFresh_ = true;
}

void Generator::newPage(Role role, int level)
{
    finishPage();
    startPage(role, level);
}

void Generator::openGroups(int level, bool firstRow)
{
    for (int i = level; i < int(layout_.groups.size()); ++i) {
        Group &g = layout_.groups[i];
        if (g.resetPageNumber) {
            if (!firstRow && !pageFresh_) {
                if (buffering_)
                    flushBuffer();
                newPage(Role::GroupHeader, i);
            }
            segmentStart_.back() = true;
        }
        if (g.keepTogether && !buffering_) {
            buffering_ = true;
            bufferLevel_ = i;
        }
        for (auto it = suppression_.begin(); it != suppression_.end(); ++it) {
            if (!it.key()->reprintOnGroup.isEmpty()
                && it.key()->reprintOnGroup.compare(g.name, Qt::CaseInsensitive) == 0)
                it.value().has = false;
        }
        BandImage header = compose(g.header, main_);
        if (outlineLevel_[size_t(i)] >= 0)
            outlineCarry_.push_back({.level = outlineLevel_[size_t(i)], .title = outlineTitle(g, header)});
        place(std::move(header), Role::GroupHeader, i);
    }
}

QString Generator::outlineTitle(const Group &group, const BandImage &header)
{
    QStringList parts;
    if (!group.outlineFields.isEmpty()) {
        for (const QString &field : group.outlineFields)
            parts << formatValue(main_->value(field), QString(), r_.locale(), false);
    } else {
        // The header's first line: a header may go on with column captions below its title.
        const PageItem *first = nullptr;
        for (const PageItem &it : header.items)
            if (it.kind == ItemKind::Text && !it.text.isEmpty() && (!first || it.rect.top() < first->rect.top()))
                first = &it;
        std::vector<const PageItem *> line;
        for (const PageItem &it : header.items)
            if (first && it.kind == ItemKind::Text && !it.text.isEmpty() && it.rect.top() < first->rect.center().y())
                line.push_back(&it);
        std::stable_sort(line.begin(), line.end(),
                         [](const PageItem *a, const PageItem *b) { return a->rect.left() < b->rect.left(); });
        for (const PageItem *it : line)
            parts << it->text;
    }
    QString title = parts.join(QLatin1Char(' ')).simplified();
    if (title.isEmpty())
        title = formatValue(main_->value(group.breakField), QString(), r_.locale(), false).simplified();
    return title;
}

void Generator::carryOutline(BandImage &image)
{
    // a group whose header prints nothing starts where the next band that prints goes
    if (outlineCarry_.empty() || !image.printed)
        return;
    image.outline.insert(image.outline.end(), std::make_move_iterator(outlineCarry_.begin()),
                         std::make_move_iterator(outlineCarry_.end()));
    outlineCarry_.clear();
}

void Generator::settleOutline(BandImage &image, double y)
{
    if (image.outline.empty())
        return;
    if (image.items.empty() && image.height <= kEps) {
        // a band that prints nothing in no room (an empty header) may stay behind at a page's foot:
        // the group starts where the next band that prints goes
        outlineCarry_.insert(outlineCarry_.begin(), std::make_move_iterator(image.outline.begin()),
                             std::make_move_iterator(image.outline.end()));
        image.outline.clear();
        return;
    }
    settleOutline(image.outline, y);
}

void Generator::settleOutline(std::vector<OutlineEntry> &entries, double y)
{
    for (OutlineEntry &entry : entries) {
        entry.page = doc_->pageCount() - 1;
        entry.top = y;
        doc_->outline.push_back(std::move(entry));
    }
    entries.clear();
}

void Generator::closeGroups(int level)
{
    for (int i = int(layout_.groups.size()) - 1; i >= level; --i) {
        Group &g = layout_.groups[i];
        place(compose(g.footer, &last_), Role::GroupFooter, i);
        for (Element *c : mainCalcs_)
            if (c->resetGroup.compare(g.name, Qt::CaseInsensitive) == 0)
                accumulators_[c] = Accumulator{};
        if (buffering_ && bufferLevel_ == i)
            flushBuffer();
    }
}

void Generator::start()
{
    now_ = r_.printDateTime_.isValid() ? r_.printDateTime_ : QDateTime::currentDateTime();
    doc_->pageSize = layout_.pageSize();
    main_ = r_.pipeline();
    if (!main_)
        throw LayoutError(QStringLiteral("Report '%1' has no data pipeline").arg(layout_.name));

    for (auto it = r_.handlers_.constBegin(); it != r_.handlers_.constEnd(); ++it) {
        const Band *band = r_.bands_.value(it.key(), nullptr);
        if (!band)
            throw LayoutError(QStringLiteral("Report '%1' has a handler for band '%2', which it does not have").arg(layout_.name, it.key()));
        if (*it)
            handlerOf_.insert(band, &it.value());
    }
    collectCalcs(layout_.pageHeader, mainCalcs_);
    for (Group &g : layout_.groups) {
        collectCalcs(g.header, mainCalcs_);
        collectCalcs(g.footer, mainCalcs_);
    }
    collectCalcs(layout_.detail, mainCalcs_);
    collectCalcs(layout_.summary, mainCalcs_);
    collectCalcs(layout_.pageFooter, mainCalcs_);
    auto collectSub = [&](auto &&self, Band &band) -> void {
        for (Element &e : band.elements) {
            if (!e.subReport)
                continue;
            std::vector<Element *> &calcs = subCalcs_[e.subReport.get()];
            for (Band *b : {&e.subReport->title, &e.subReport->columnHeader, &e.subReport->detail, &e.subReport->columnFooter}) {
                collectCalcs(*b, calcs);
                self(self, *b);
            }
        }
    };
    for (Band *b : {&layout_.pageHeader, &layout_.detail, &layout_.summary, &layout_.pageFooter})
        collectSub(collectSub, *b);
    for (Group &g : layout_.groups) {
        collectSub(collectSub, g.header);
        collectSub(collectSub, g.footer);
    }

    const size_t groups = layout_.groups.size();
    shown_.assign(groups, false);
    int outlined = 0;
    for (const Group &g : layout_.groups)
        outlineLevel_.push_back(g.outline ? outlined++ : -1);
    last_.source = main_;
    collectFields(layout_.pageHeader);
    for (const Group &g : layout_.groups) {
        collectFields(g.header);
        collectFields(g.footer);
    }
    collectFields(layout_.summary);
    collectFields(layout_.pageFooter);
    previous_.assign(groups, QVariant());
    bodyBottom_ = doc_->pageSize.height() - layout_.margins.bottom
                  - (layout_.pageFooter.visible ? layout_.pageFooter.height : 0.0);

    main_->first();
    startPage(Role::PageDecoration, -1);
}

bool Generator::step()
{
    if (finished_)
        return false;
    if (pendingDetail_) {
        if (placeNow(*pendingDetail_, Role::Detail, int(layout_.groups.size()), true)) {
            pendingDetail_.reset();
            main_->next();
        }
        return true;
    }
    if (main_->eof()) {
        finish();
        return false;
    }
    const size_t groups = layout_.groups.size();
    int level = int(groups);
    if (firstRow_) {
        level = 0;
    } else {
        for (size_t i = 0; i < groups; ++i) {
            if (!sameValue(main_->value(layout_.groups[i].breakField), previous_[i])) {
                level = int(i);
                break;
            }
        }
    }
    if (level < int(groups)) {
        if (!firstRow_)
            closeGroups(level);
        openGroups(level, firstRow_);
    }
    for (size_t i = 0; i < groups; ++i)
        previous_[i] = main_->value(layout_.groups[i].breakField);
    accumulate(mainCalcs_, main_);
    BandImage detail = compose(layout_.detail, main_, !buffering_);
    last_.take();
    firstRow_ = false;
    carryOutline(detail);
    if (buffering_) {
        place(std::move(detail), Role::Detail, int(groups));
    } else if (!placeNow(detail, Role::Detail, int(groups), true)) {
        // a page is finished and the row's band goes on: the rest is placed on the next steps
        pendingDetail_ = std::move(detail);
        return true;
    }
    main_->next();
    return true;
}

void Generator::finish()
{
    if (!firstRow_)
        closeGroups(0);
    if (buffering_)
        flushBuffer();
    place(compose(layout_.summary, &last_), Role::Summary, -1);
    // groups of which nothing printed at all still lead somewhere: where the report ends
    settleOutline(outlineCarry_, y_);
    finishPage();

    // Page numbers and counts, per numbering run.
    std::vector<Page> &pages = doc_->pages;
    size_t start = 0;
    for (size_t i = 1; i <= pages.size(); ++i) {
        if (i == pages.size() || segmentStart_[i]) {
            const int count = int(i - start);
            for (size_t p = start; p < i; ++p) {
                pages[p].number = int(p - start) + 1;
                pages[p].count = count;
            }
            start = i;
        }
    }
    for (Page &page : pages) {
        for (PageItem &it : page.items) {
            switch (it.pageVariable) {
            case PageVariable::PageNumber:
                it.text = QString::number(page.number);
                break;
            case PageVariable::PageCount:
                it.text = QString::number(page.count);
                break;
            case PageVariable::PageNofM:
                it.text = layout_.pageDescription.arg(page.number).arg(page.count);
                break;
            case PageVariable::None:
                break;
            }
        }
    }
    r_.currentPage_ = 0;
    finished_ = true;
}


std::shared_ptr<Document> Report::generate()
{
    Generator generator(*this);
    generator.start();
    while (generator.step()) {
    }
    return generator.document();
}

// ---------------------------------------------------------------------------------------------
// Generation in steps

Generation::Generation(Report &report) : generator_(std::make_unique<Generator>(report))
{
    generator_->start();
}

Generation::~Generation() = default;

bool Generation::step(std::chrono::milliseconds budget)
{
    if (failed_ || generator_->finished())
        return false;
    const auto started = std::chrono::steady_clock::now();
    const int pagesBefore = generator_->completePages();
    try {
        // a page finished is worth showing at once; otherwise rows are placed until the budget is spent
        while (generator_->step()) {
            const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
            if (generator_->completePages() != pagesBefore || spent >= budget)
                return true;
        }
    } catch (...) {
        // half-placed bands cannot be taken back: nothing more is generated
        failed_ = true;
        throw;
    }
    return false;
}

bool Generation::finished() const
{
    return generator_->finished();
}

int Generation::completePages() const
{
    return generator_->completePages();
}

std::shared_ptr<Document> Generation::document() const
{
    return generator_->document();
}

std::vector<int> Document::readingOrder(int pageIndex) const
{
    const std::vector<PageItem> &items = pages.at(size_t(pageIndex)).items;
    std::vector<int> order;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].kind == ItemKind::Text && !items[i].text.isEmpty())
            order.push_back(int(i));
    std::stable_sort(order.begin(), order.end(), [&items](int a, int b) {
        const QRectF &ra = items[size_t(a)].rect, &rb = items[size_t(b)].rect;
        if (std::fabs(ra.top() - rb.top()) > 0.05)
            return ra.top() < rb.top();
        return ra.left() < rb.left();
    });
    return order;
}

QStringList Document::texts(int pageIndex) const
{
    QStringList out;
    for (int i : readingOrder(pageIndex))
        out << pages[size_t(pageIndex)].items[size_t(i)].text;
    return out;
}

}  // namespace est03::report
