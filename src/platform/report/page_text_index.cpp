#include "platform/report/page_text_index.h"

#include "platform/report/text_metrics.h"

#include <QStringView>
#include <algorithm>

namespace est03::report {

namespace {

// Ends every text in the buffer. A noncharacter: no report text and no typed search holds it, so
// a match never runs from one item into the next.
constexpr char16_t kSeparator = 0xFFFF;

// Simple case folding, one code unit for one: offsets in the folded buffer are offsets in the
// printed text, so a case-sensitive search can check its candidates against the original.
void appendFolded(QString &out, QStringView text)
{
    const qsizetype at = out.size();
    out.resize(at + text.size());
    QChar *dst = out.data() + at;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isSurrogate()) {
            dst[i] = c;
            continue;
        }
        const char32_t folded = QChar::toCaseFolded(char32_t(c.unicode()));
        dst[i] = folded <= 0xFFFF ? QChar(char16_t(folded)) : c;
    }
}

}  // namespace

void PageTextIndex::reset(std::shared_ptr<const Document> document)
{
    doc_ = std::move(document);
    text_.clear();
    spans_.clear();
    pageStart_.clear();
}

void PageTextIndex::addPages(int pages)
{
    if (!doc_)
        return;
    pages = std::min(pages, doc_->pageCount());
    for (int p = indexedPages(); p < pages; ++p) {
        pageStart_.push_back(spans_.size());
        const std::vector<PageItem> &items = doc_->pages[size_t(p)].items;
        for (int i : doc_->readingOrder(p)) {
            const PageItem &item = items[size_t(i)];
            if (item.pageVariable != PageVariable::None)
                continue;
            spans_.push_back({text_.size(), p, i});
            appendFolded(text_, item.text);
            text_.append(QChar(kSeparator));
        }
    }
}

std::vector<PageTextIndex::Match> PageTextIndex::find(const QString &text, Qt::CaseSensitivity cs, int fromPage) const
{
    std::vector<Match> out;
    if (text.isEmpty() || text.contains(QChar(kSeparator)) || fromPage >= indexedPages())
        return out;
    QString needle;
    appendFolded(needle, text);
    const auto firstSpan = spans_.begin() + qsizetype(pageStart_[size_t(std::max(0, fromPage))]);
    if (firstSpan == spans_.end())
        return out;
    const QStringView haystack(text_);
    auto span = firstSpan;
    for (qsizetype at = haystack.indexOf(needle, firstSpan->start); at >= 0; at = haystack.indexOf(needle, at + needle.size())) {
        // the span holding the match: the last one starting at or before it
        span = std::upper_bound(span, spans_.end(), at, [](qsizetype pos, const Span &s) { return pos < s.start; }) - 1;
        const int offset = int(at - span->start);
        if (cs == Qt::CaseSensitive) {
            const QString &original = doc_->pages[size_t(span->page)].items[size_t(span->item)].text;
            if (QStringView(original).mid(offset, text.size()) != text)
                continue;
        }
        out.push_back({span->page, span->item, offset, int(text.size())});
    }
    return out;
}

QRectF PageTextIndex::matchRect(const Match &match, TextMetrics &metrics) const
{
    const PageItem &item = doc_->pages.at(size_t(match.page)).items.at(size_t(match.item));
    const FontSpec &font = doc_->fonts.at(item.font);
    const double before = metrics.width(font, item.text.left(match.offset));
    const double width = metrics.width(font, item.text.mid(match.offset, match.length));
    // a text is drawn on one line, aligned in its box and running past it when longer
    double x = item.rect.left();
    if (item.align != HAlign::Left) {
        const double whole = metrics.width(font, item.text);
        x = item.align == HAlign::Right ? item.rect.right() - whole : item.rect.center().x() - whole / 2;
    }
    return {x + before, item.rect.top(), width, std::max(item.rect.height(), metrics.lineHeight(font))};
}

}  // namespace est03::report
