/*
 * Turns a layout and its data rows into positioned page items. Report indexes the layout's bands
 * and elements by name and holds the pipelines and handlers; Generator composes one band at a time
 * into a BandImage. compose() runs the band's handler, lays out each visible element, moves down
 * what lies below elements that grew and gathers the points where the band may be split.
 * Sub-reports are either read whole during compose() or left in a BandStream, which pull()
 * advances line by line. Sums, last printed texts, fonts and images persist between bands, so the
 * order of composing affects the result.
 */
#include "platform/report/report.h"

#include "platform/report/display_format.h"
#include "platform/report/report_generator_p.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>

namespace est03::report {

namespace {

// The band, element, pipeline and handler maps are filled with this form of a name, so "Total" and
// "total" are the same name; a lookup that bypassed it would miss.
QString key(const QString &name)
{
    return name.toLower();
}

// The height of a band whose elements reach down to `bottom`.
double bandHeight(const Band &band, double bottom)
{
    // For a band 10 high whose content reaches down to 14, the result is 14 when it stretches and
    // 10 when it does not.
    if (!band.shrink)
        return band.stretch ? std::max(band.height, bottom) : band.height;
    // The band ends below what it printed, keeping the margin its design leaves under its lowest
    // element: a detail line whose box lists are hidden or empty takes one line's room.
    double designBottom = 0;
    for (const Element &e : band.elements)
        designBottom = std::max(designBottom, e.top + e.height);
    // A band 20 high whose lowest element ends at 18 keeps a margin of 2: printing down to 7 makes
    // it 9 high. Elements designed past the band's edge give a margin of 0, not a negative one.
    return bottom + std::max(0.0, band.height - designBottom);
}

// The visible sub-reports of a band when its rows can be read as it is placed: they end the band,
// one below the other, with nothing beside or below them and nothing printed again on a new page.
std::vector<Element *> trailingSubReports(Band &band)
{
    std::vector<Element *> subs;
    // An empty result, here and below, makes compose() read the sub-reports in full instead of
    // leaving their rows to pull().
    if (!(band.stretch || band.shrink) || band.alignBottom)
        return subs;
    for (Element &e : band.elements)
        if (e.visible && e.type == ElementType::SubReport)
            subs.push_back(&e);
    if (subs.empty())
        return subs;
    // The order of elements in the layout need not be their order on the page, and the checks
    // below and pull() both go from top to bottom.
    std::stable_sort(subs.begin(), subs.end(), [](const Element *a, const Element *b) { return a->top < b->top; });
    for (size_t k = 0; k < subs.size(); ++k) {
        // Each sub-report must end before the next begins: one spanning 10 to 15 may be followed
        // by one at 15, but one at 14 counts as beside it.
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
    // The maps point at the bands and elements inside layout_, so indexing waits until the layout
    // is in its final place; adding or removing elements or groups afterwards could leave those
    // pointers stale.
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
    // Bands and elements are indexed apart, so a band may share its name with an element, but two
    // bands may not share one even when one of them sits in a sub-report. Unnamed ones are simply
    // not found by name.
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
            // Indexed after the copy above, so that names lead to this report's own elements;
            // sub-reports nested deeper are copied in the same way.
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
    // Only the pointer is kept, so the pipeline must live as long as the report may print from it.
    // Setting the same name again replaces the earlier pipeline.
    pipelines_.insert(key(name), pipeline);
}

DataPipeline *Report::pipeline() const
{
    // A pipeline set without a name wins over the one the layout names; with neither, the result
    // is null.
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
    // A band has one handler: setting another under the same name replaces it.
    handlers_.insert(key(bandName), std::move(handler));
}

// ---------------------------------------------------------------------------------------------
// Band composition

quint16 Generator::fontIndex(const FontSpec &font)
{
    // a report uses a handful of fonts: a scan beats building a key for every text printed
    for (size_t i = 0; i < doc_->fonts.size(); ++i)
        if (doc_->fonts[i] == font)
            return quint16(i);
    // Page items refer to fonts by this index, so entries are only appended here and must not be
    // reordered.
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
    // The element's address is also its key in accumulators_, so elements must stay in place while
    // the report is generated.
    for (Element &e : band.elements)
        if (e.type == ElementType::Sum || e.type == ElementType::Count)
            out.push_back(&e);
}

void Generator::collectFields(const Band &band)
{
    // Names are kept in lower case and once each, so elements printing "Amount" and "amount" add
    // one entry.
    for (const Element &e : band.elements)
        if ((e.type == ElementType::DataField || e.type == ElementType::Memo) && !e.field.isEmpty()
            && !last_.fields.contains(e.field.toLower()))
            last_.fields << e.field.toLower();
}

void Generator::accumulate(const std::vector<Element *> &calcs, DataPipeline *pipe)
{
    for (Element *e : calcs) {
        Accumulator &acc = accumulators_[e];
        // A count takes in each row whatever it holds, while a sum leaves out nulls: rows of 5,
        // null and 7 give a count of 3 and a sum of 12.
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
            // The comparison uses the text as it will print, after the display format and
            // fieldText(). The texts A, A, B are flagged no, yes, no; the flag keeps an empty
            // first text from passing for a repeat. A suppressed text is still returned, and its
            // item carries both the text and the flag.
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
        // Page numbers are written when the generation finishes, so these cases return no text and
        // name the kind of variable instead; composeText() relies on that to tell them from an
        // element with nothing to print.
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
    // A font designed at or below the smallest size is returned as it is, since the max() that
    // follows would enlarge it.
    if (wide <= e.width + kEps || font.size <= kSmallestShrunkPoints)
        return font;
    // Size 10 with a text 27 wide in a box of 20 gives 7.407, rounded down to 7.4. Whole tenths
    // also keep down the number of different fonts the document collects.
    font.size = std::max(kSmallestShrunkPoints, std::floor(e.font.size * e.width / wide * 10) / 10);
    // Text width does not scale exactly with the font size, so the estimate may still be slightly
    // too wide and is lowered a tenth at a time.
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
    // An empty text adds no item but keeps its designed height, so the layout around it does not
    // close up.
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
    // A page variable has no text to break into lines yet, so it becomes a single item even when
    // wordWrap or stretch is set.
    if (!multiLine || pageVar != PageVariable::None) {
        item.rect = QRectF(e.left, e.top, e.width, e.height);
        item.text = text;
        if (e.shrink && pageVar == PageVariable::None) {
            const FontSpec font = shrunkToFit(e, item.text);
            item.font = fontIndex(font);
            // Too wide even at the smallest size: a cut figure would read as another number, so
            // the box is filled with '#', as a spreadsheet shows a column too narrow for it.
            if (metrics_.width(font, item.text) > e.width + kEps) {
                // One '#' stays even where the box is narrower than that, so the place is not left
                // blank.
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
    // Word wrap alone does not let the text outgrow its box; the lines that do not fit are dropped
    // below.
    const bool grows = e.type == ElementType::Memo || e.stretch;
    qsizetype shown = lines.size();
    if (grows) {
        height = std::max(e.height, lines.size() * lineHeight);
    } else {
        // A box 10 high with lines of 4 shows 2 of them. At least one line is shown even if the
        // box is lower than a line.
        shown = std::max<qsizetype>(1, qsizetype(std::floor((e.height + kEps) / lineHeight)));
        shown = std::min(shown, lines.size());
    }
    for (qsizetype i = 0; i < shown; ++i) {
        // Split points here are measured from the element's top, and compose() adds its position:
        // lines of 4 give 4, 8 and so on. Text in a fixed box offers none.
        if (i > 0 && grows)
            splits.push_back({i * lineHeight, {}, 0});
        // A blank line needs no item; the lines after it keep their place because their position
        // comes from the index.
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
    // A pipeline handed over directly by a handler takes precedence over the one found by name.
    run.pipe = sub.pipeline ? sub.pipeline : r_.pipeline(sub.pipelineName);
    if (!run.pipe)
        throw LayoutError(QStringLiteral("Sub-report '%1' has no data pipeline").arg(e.name));
    run.pipe->first();
    // Without rows nothing prints, not even the title, column header or footer, and run.y stays
    // where it was.
    if (run.pipe->eof()) {
        run.finished = true;
        return;
    }
    // Totals start afresh each time the sub-report begins, so those of one parent row do not run
    // into the next.
    for (Element *c : subCalcs_[&sub])
        accumulators_[c] = Accumulator{};
    run.columns = std::max(1, sub.columns);
    // With no width given the columns share the element evenly: 180 wide in 3 columns makes 60
    // each.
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
    // Stops after each full line of columns while rows remain. With 3 columns and 7 printed rows,
    // the calls return after rows 3 and 6, and the last one places row 7 and the footer.
    while (!run.pipe->eof()) {
        // Added before the row is composed, so a row whose handler hides the detail band still
        // counts in the totals.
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
        // A split is offered only between full lines, never inside one. None follows the last row,
        // which keeps the column footer together with the last line.
        if (!run.pipe->eof() && run.column == 0 && detail.printed)
            splits.push_back({e.top + offset + run.y, run.continuationHeader, run.headerHeight});
        if (lineDone && !run.pipe->eof())
            return;
    }
    // The last line may be only partly filled, in which case its height has not been added yet.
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
    // This is the height actually printed, not the designed one: 0 for a sub-report without rows,
    // which lets a shrinking band close up.
    height = run.y;
}

void Generator::pull(BandImage &image)
{
    BandStream &s = *image.stream;
    if (!s.running) {
        Element &e = *s.subReports[s.current];
        // The sub-report moves down by the largest growth among the pieces designed to end above
        // it. Starting from 0 means that pieces which came out shorter pull nothing up.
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
    // Growth is measured from the designed bottom and includes the sub-report's own shift, so it
    // adds up down the band: moved by 5 and printing 25 in a height of 10, it pushes the next one
    // by 20.
    s.grown.emplace_back(e.top + e.height, bottom - (e.top + e.height));
    s.bottom = std::max(s.bottom, bottom);
    s.running = false;
    if (++s.current == s.subReports.size()) {
        // Only now is the lowest printed point known, so the provisional height gives way to the
        // final one, margin or minimum height included.
        image.height = s.dy + bandHeight(*s.band, s.bottom);
        // Frees the object that s refers to, so this must stay the last use of it.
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
        // A missing picture draws nothing but still takes its designed height.
        if (e.picture.isNull())
            return;
        item.kind = ItemKind::Image;
        if (!e.stretchPicture) {
            // A picture without a stated resolution is taken as 96 dots per inch, so 96 pixels
            // come out 25.4 mm wide.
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
        // Line weights are in points and page measures in millimetres: a weight of 1 becomes about
        // 0.353.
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
    // The handler runs before anything of the band is read, so it can change texts, replace
    // pictures, or show and hide the band itself; it runs for a hidden band too.
    if (const Report::Handler *handler = handlerOf_.value(&band, nullptr)) {
        r_.currentBand_ = band.name;
        // The guard clears the name even when the handler throws.
        const auto current = qScopeGuard([this] { r_.currentBand_.clear(); });
        (*handler)(r_);
    }
    if (!band.visible)
        return out;
    out.printed = true;
    out.alignBottom = band.alignBottom;
    std::vector<Element *> streamed;
    // Decided after the handler, which may have changed the visibility or the sub-reports this
    // depends on.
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
        // Streamed sub-reports are passed over here, leaving their rows unread until pull().
        if (!e.visible || (!streamed.empty() && e.type == ElementType::SubReport))
            continue;
        Piece p{.e = &e, .top = e.top, .bottom = e.top + e.height, .height = e.height};
        composeElement(e, pipe, p.items, p.splits, p.height);
        // Only growth sets off the shifting below; a piece that came out shorter than designed
        // moves nothing up.
        grew = grew || p.height > e.height + kEps;
        pieces.push_back(std::move(p));
    }
    if (grew) {
        // What lies below an element that grew moves down with it, and so on down the band.
        std::stable_sort(pieces.begin(), pieces.end(), [](const Piece &a, const Piece &b) { return a.top < b.top; });
        for (size_t i = 0; i < pieces.size(); ++i) {
            double shift = 0;
            for (size_t j = 0; j < i; ++j) {
                // If an element from 0 to 5 grows to 12, one at 6 moves by 7. Should that one grow
                // by 3 as well, what lies under it moves by 10, as its own shift counts too.
                // Sorting by top ensures the shifts above are known first, and elements side by
                // side do not push each other.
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
            // Copied after the shift and before the item is moved away below, so the reprinted
            // item has its final position.
            if (reprint) {
                out.reprint.push_back(it);
                out.reprintBottom = std::max(out.reprintBottom, it.rect.bottom());
            }
            out.items.push_back(std::move(it));
        }
        for (SplitPoint &s : p.splits) {
            // Sub-report splits already include the element's top, while those of text start from
            // 0 at the element.
            s.y += p.shift + (p.e->type == ElementType::SubReport ? 0 : p.top);
            out.splits.push_back(std::move(s));
        }
    }
    // Elements side by side give interleaved splits, which are put in order down the band.
    std::sort(out.splits.begin(), out.splits.end(), [](const SplitPoint &a, const SplitPoint &b) { return a.y < b.y; });
    if (streamed.empty()) {
        out.height = bandHeight(band, bottom);
        return out;
    }
    // A provisional height covering what is placed so far; pull() raises it as rows arrive.
    out.height = bottom;
    out.stream = std::make_unique<BandStream>();
    out.stream->band = &band;
    out.stream->subReports = std::move(streamed);
    out.stream->bottom = bottom;
    // Records how far each piece passed its designed bottom, from which pull() works out the shift
    // of each sub-report.
    for (const Piece &p : pieces)
        out.stream->grown.emplace_back(p.bottom, p.top + p.shift + p.height - p.bottom);
    return out;
}

std::shared_ptr<Document> Report::generate()
{
    Generator generator(*this);
    generator.start();
    // Runs all the steps without a pause, so the caller gets the document only when it is
    // complete.
    while (generator.step()) {
    }
    return generator.document();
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
        // Tops no more than 0.05 apart count as one line, so texts at 10.00 and 10.03 are read
        // from left to right, while one at 10.10 comes after the text at 10.00.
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
