// Placing composed bands on pages: page breaks, group headers and footers, keep-together, the
// outline, page N of M; and the generation run that drives composition and placement row by row.
// Composing a band is in report.cpp.

#include "platform/report/display_format.h"
#include "platform/report/report_generator_p.h"

#include <algorithm>
#include <cmath>

namespace est03::report {

namespace {

// Group break values compare as numbers, dates or text; null equals only null.
bool sameValue(const QVariant &a, const QVariant &b)
{
    // An invalid QVariant and a null one count as the same "no value", so two such rows stay in
    // one group, while a null next to 0 or an empty text starts a new one.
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

}  // namespace

// ---------------------------------------------------------------------------------------------
// Placement on pages

void Generator::put(const BandImage &image, double y)
{
    // Whether the band is the first of its kind on this page must be asked before it is recorded.
    // If three detail rows repeat one customer, the suppressed name is skipped on rows two and
    // three, but printed when row three is the first detail on a new page, since startPage()
    // clears bandsOnPage_.
    const bool opensPage = !bandsOnPage_.contains(image.band);
    bandsOnPage_.insert(image.band);
    Page &page = doc_->pages.back();
    const double x = layout_.margins.left;
    for (const PageItem &it : image.items) {
        if (it.suppressed && !opensPage)
            continue;
        // The items are copied because the image is const here. Their positions are relative to
        // the band, so they are moved by the left margin and the band's y.
        PageItem copy = it;
        copy.suppressed = false;
        copy.rect.translate(x, y);
        page.items.push_back(std::move(copy));
    }
}

// Group bands and the summary come through here, as do detail rows while a group is being
// buffered. Waiting outline entries are attached first, so that they travel with the band wherever
// it ends up.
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

// Returns true when the band is done with, and false when pageAtATime is set and a page has just
// been finished. In that case image holds what is still to be placed, and the caller must pass it
// in again before it moves the pipeline on.
bool Generator::placeNow(BandImage &image, Role role, int level, bool pageAtATime)
{
    // A footer that does not print still closes its group. Without this, startPage() would go on
    // reprinting the header of a group that has ended.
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
            // A bottom-aligned band moves down to end at bodyBottom_. The y_ that follows is then
            // the foot of the body, so a later band with height goes to the next page.
            if (image.alignBottom)
                y = std::max(y_, bodyBottom_ - image.height);
            settleOutline(image, y);
            put(image, y);
            y_ = y + image.height;
            pageFresh_ = false;
            // The flag tells startPage() which groups are open on paper and may need their header
            // again. Bands of other roles leave it alone.
            if (role == Role::GroupFooter || role == Role::GroupHeader)
                shown_[level] = role == Role::GroupHeader;
            return true;
        }
        // The deepest point at which the band may continue on the next page.
        const SplitPoint *split = nullptr;
        // The last split that fits wins, which is the deepest as long as splits are in ascending
        // order. With 50 mm available and splits at 20, 45 and 60, the band breaks at 45.
        for (const SplitPoint &s : image.splits)
            if (s.y > kEps && s.y <= available + kEps)
                split = &s;
        // With no place to break, the band moves whole to a new page and is tried again there.
        // newPage() leaves pageFresh_ set, so a band too tall even for an empty page falls through
        // to the cases below instead of starting pages forever.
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
        // This is where the continued content starts on the next page, below the reprinted items
        // and the split's own header. With a split at 120, reprintBottom 10 and headerHeight 6,
        // the offset is 16: an item at 125 moves to 21, and a band 200 high leaves a rest of 96.
        const double offset = image.reprintBottom + split->headerHeight;
        for (const PageItem &it : image.reprint)
            rest.items.push_back(it);
        for (const PageItem &it : split->header) {
            PageItem copy = it;
            copy.rect.translate(0, image.reprintBottom);
            rest.items.push_back(std::move(copy));
        }
        // The top edge alone decides the side an item goes to. One that starts at the split,
        // within kEps, belongs to the rest.
        for (PageItem &it : image.items) {
            if (it.rect.top() < split->y - kEps) {
                head.items.push_back(std::move(it));
            } else {
                it.rect.translate(0, offset - split->y);
                rest.items.push_back(std::move(it));
            }
        }
        // The split just used and those above it are dropped. The later ones move by the same
        // distance as the items, so that the rest can be broken again.
        for (SplitPoint &s : image.splits) {
            if (s.y > split->y + kEps) {
                s.y += offset - split->y;
                rest.splits.push_back(std::move(s));
            }
        }
        rest.height = image.height - split->y + offset;
        rest.stream = std::move(image.stream);
        // Content still to be pulled must land at the same shift as the items already moved. The
        // shift adds up over several splits.
        if (rest.stream)
            rest.stream->dy += offset - split->y;
        // The outline is settled before newPage(), while the last page is still the one on which
        // the band begins. The rest carries no entries, so a group is listed once even if its band
        // spans several pages.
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

// Places the buffered bands of a keep-together group, starting a new page first if they do not fit
// in what is left of this one. With 60 mm left and 80 mm buffered, the group moves on. A group
// taller than a page also starts on a fresh one and is then broken by placeNow(). The heights are
// final because place() has read each stream to its end.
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
    // The outline is carried again here because settleOutline() may hand back the entries of an
    // empty header, and the next band in the buffer that prints must take them.
    for (PendingBand &p : pending) {
        carryOutline(p.image);
        placeNow(p.image, p.role, p.level);
    }
}

// The footer is composed from last_, since the pipeline may already stand on a row that belongs to
// the next page. It is measured up from the bottom margin, in the room that start() kept out of
// bodyBottom_.
void Generator::finishPage()
{
    Band &footer = layout_.pageFooter;
    BandImage image = compose(footer, &last_);
    if (image.printed) {
        const double pageBottom = doc_->pageSize.height() - layout_.margins.bottom;
        put(image, pageBottom - image.height);
    }
}

// The page is appended first because put() draws on the last page of the document. Page header and
// repeated group headers are put directly, without placeNow(), so they neither change shown_ nor
// add outline entries.
void Generator::startPage(Role role, int level)
{
    doc_->pages.emplace_back();
    // There is one entry per page. The first page opens a numbering run, and openGroups() marks
    // later pages that open another.
    segmentStart_.push_back(doc_->pages.size() == 1);
    r_.currentPage_ = int(doc_->pages.size());
    bandsOnPage_.clear();
    y_ = layout_.margins.top;
    BandImage header = compose(layout_.pageHeader, currentRow());
    if (header.printed) {
        put(header, y_);
        y_ += header.height;
    }
    // Headers are repeated from the outermost group inwards. A group whose own footer caused the
    // page break is left out unless headerForOrphanedFooter asks for it, as only the footer would
    // follow.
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
    // The page counts as fresh although headers may stand on it: no body band has been placed, so
    // another new page would give no more room.
    pageFresh_ = true;
}

void Generator::newPage(Role role, int level)
{
    // The footer must be put before the next page is appended, or it would land on the new page.
    finishPage();
    startPage(role, level);
}

// Opens the groups from level inwards, outer headers first, with main_ standing on the first row
// of the new groups.
void Generator::openGroups(int level, bool firstRow)
{
    for (int i = level; i < int(layout_.groups.size()); ++i) {
        Group &g = layout_.groups[i];
        if (g.resetPageNumber) {
            // Bands buffered for an outer group belong before the page break, so they are flushed
            // first. That also ends the buffering, and the group may then start its own below.
            if (!firstRow && !pageFresh_) {
                if (buffering_)
                    flushBuffer();
                newPage(Role::GroupHeader, i);
            }
            segmentStart_.back() = true;
        }
        // The outermost keep-together group owns the buffer. Groups inside it find buffering_ set
        // and are simply kept along with it.
        if (g.keepTogether && !buffering_) {
            buffering_ = true;
            bufferLevel_ = i;
        }
        // Forgetting the last value makes the element print again in the new group even if its
        // value is unchanged. It has to happen before the header is composed.
        for (auto it = suppression_.begin(); it != suppression_.end(); ++it) {
            if (!it.key()->reprintOnGroup.isEmpty()
                && it.key()->reprintOnGroup.compare(g.name, Qt::CaseInsensitive) == 0)
                it.value().has = false;
        }
        BandImage header = compose(g.header, main_);
        // The entry is queued before place(), which attaches it to this header if the header
        // prints.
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
        // A text is on the first line if its top lies above the middle of the topmost text. If
        // that one starts at 2 mm and is 5 mm high, the limit is 4.5 mm: a text at 3 joins the
        // title, a caption at 8 does not.
        std::vector<const PageItem *> line;
        for (const PageItem &it : header.items)
            if (first && it.kind == ItemKind::Text && !it.text.isEmpty() && it.rect.top() < first->rect.center().y())
                line.push_back(&it);
        std::stable_sort(line.begin(), line.end(),
                         [](const PageItem *a, const PageItem *b) { return a->rect.left() < b->rect.left(); });
        for (const PageItem *it : line)
            parts << it->text;
    }
    // Blank fields or an empty header would give an entry with no text, so the value of the break
    // field stands in.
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
    // Handed-back entries go in front of those already waiting, which keeps outer groups ahead of
    // the inner ones they contain.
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
    // The page is taken as the last one at this moment, so this must run before a newPage() that
    // follows the band.
    for (OutlineEntry &entry : entries) {
        entry.page = doc_->pageCount() - 1;
        entry.top = y;
        doc_->outline.push_back(std::move(entry));
    }
    entries.clear();
}

// Closes the groups from the innermost out to level: with three groups and level 1, group 2 and
// then group 1. The footers use last_ because main_ already stands on the next group's row or at
// the end.
void Generator::closeGroups(int level)
{
    for (int i = int(layout_.groups.size()) - 1; i >= level; --i) {
        Group &g = layout_.groups[i];
        place(compose(g.footer, &last_), Role::GroupFooter, i);
        // The totals are reset after the footer is composed, so that it still prints them, and
        // before the new group's first row is added.
        for (Element *c : mainCalcs_)
            if (c->resetGroup.compare(g.name, Qt::CaseInsensitive) == 0)
                accumulators_[c] = Accumulator{};
        // The buffer is flushed once the footer is in it, so that the footer counts towards the
        // height kept together.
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

    // A handler for an unknown band is an error even if the handler itself is empty. The stored
    // pointers lead into the report's own map, which must not change during the run.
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
    // Sub-reports may hold sub-reports, so the lambda receives itself as an argument to recurse.
    // Calculations are kept per sub-report, apart from those of the main bands.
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
    // Levels count only the groups that are listed. With outline flags true, false, true, the
    // levels are 0, -1 and 1.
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
    // A visible page footer takes its height out of the body: 297 mm of paper, a 10 mm margin and
    // a 12 mm footer leave the body ending at 275.
    bodyBottom_ = doc_->pageSize.height() - layout_.margins.bottom
                  - (layout_.pageFooter.visible ? layout_.pageFooter.height : 0.0);

    // The pipeline is put on its first row before the first page starts, because starting a page
    // composes its header.
    main_->first();
    startPage(Role::PageDecoration, -1);
}

// Handles one row, or one more page of a row that is too long for its page, and returns true while
// there may be more to do. The call that finds the end of the data finishes the report.
bool Generator::step()
{
    if (finished_)
        return false;
    // The pipeline moves on only when the pending band is wholly placed, since the band may still
    // be reading through a stream.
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
    // The outermost changed group decides, and the groups inside it break too. Going from (A, 1)
    // to (B, 1) gives level 0 and reopens the second group although its value is the same. If
    // nothing changed, level equals the number of groups and none breaks.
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
    // The row is added after closeGroups() has printed and reset the old totals, and before the
    // detail is composed, so a running total includes its own row.
    accumulate(mainCalcs_, main_);
    BandImage detail = compose(layout_.detail, main_, !buffering_);
    // last_ moves on to this row only now: the footers closed above still needed the row before
    // it.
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
    // With no data no group was ever opened, so there are no footers to print, but the summary and
    // the page footer still follow.
    if (!firstRow_)
        closeGroups(0);
    if (buffering_)
        flushBuffer();
    place(compose(layout_.summary, &last_), Role::Summary, -1);
    // groups of which nothing printed at all still lead somewhere: where the report ends
    settleOutline(outlineCarry_, y_);
    finishPage();

    // Page numbers and counts, per numbering run.
    const size_t pages = doc_->pages.size();
    std::vector<std::pair<int, int>> numbers(pages);
    size_t start = 0;
    // A run ends before a page that starts another, or after the last page. With starts at pages 1
    // and 3 of five, the pages become 1 of 2, 2 of 2, 1 of 3, 2 of 3 and 3 of 3. Testing i ==
    // pages first keeps segmentStart_ from being read past its end.
    for (size_t i = 1; i <= pages; ++i) {
        if (i == pages || segmentStart_[i]) {
            const int count = int(i - start);
            for (size_t p = start; p < i; ++p)
                numbers[p] = {int(p - start) + 1, count};
            start = i;
        }
    }
    doc_->pages.setNumbers(std::move(numbers), layout_.pageDescription);
    r_.currentPage_ = 0;
    finished_ = true;
}


// ---------------------------------------------------------------------------------------------
// Generation in steps

Generation::Generation(Report &report) : generator_(std::make_unique<Generator>(report))
{
    // An error in the layout or its handlers is thrown from here, so no Generation comes to exist.
    // On return the first page has been started.
    generator_->start();
}

Generation::~Generation() = default;

// Returns true while there is more to generate. The budget is checked after each row or page, so a
// call makes some progress even with a budget of zero, and one slow row can overrun it.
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

}  // namespace est03::report
