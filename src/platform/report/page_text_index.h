#pragma once

#include "platform/report/page.h"

#include <QRectF>
#include <QString>
#include <deque>
#include <memory>
#include <vector>

namespace est03::report {

class TextMetrics;

// The texts of a document's pages, taken in as the pages are made, so that finding a text in a
// report of thousands of pages is one scan of one buffer: no page is drawn again to be searched.
// A match lies inside one text item, as the reader sees one field or caption. Texts written only
// when the whole report exists (page N of M) are not taken in. GUI thread only, like the document.
class PageTextIndex {
public:
    struct Match {
        int page = 0;    // index into Document::pages
        int item = 0;    // index into that page's items
        int offset = 0;  // where the match starts in the item's text
        int length = 0;
        bool operator==(const Match &) const = default;
    };

    // Starts over on a document (none: an empty index).
    void reset(std::shared_ptr<const Document> document = {});
    const std::shared_ptr<const Document> &document() const { return doc_; }
    // Takes in the document's pages up to `pages` (those complete so far); pages taken stay.
    void addPages(int pages);
    int indexedPages() const { return int(pageStart_.size()); }

    // Every occurrence of `text` on the pages taken in from `fromPage` on, page by page in reading
    // order (top to bottom, then left to right). Case-insensitive compares by Unicode case folding.
    // An empty text finds nothing.
    std::vector<Match> find(const QString &text, Qt::CaseSensitivity cs, int fromPage = 0) const;

    // Where a match prints on its page, in millimetres from the paper's top-left corner.
    QRectF matchRect(const Match &match, TextMetrics &metrics) const;

private:
    struct Span {
        qsizetype start;  // in text_
        int page;
        int item;
    };
    std::shared_ptr<const Document> doc_;
    QString text_;                  // folded texts, each followed by a separator no search contains
    // one per text item, in the order of text_; in blocks, so that a report of a million texts
    // never has its spans copied to a larger buffer while they grow
    std::deque<Span> spans_;
    std::vector<size_t> pageStart_; // per page taken in: its first span
};

}  // namespace est03::report
