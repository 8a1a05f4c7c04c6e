#pragma once

#include "platform/report/layout.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace est03::report {

enum class ItemKind : quint8 { Text, Line, Rect, Image, CheckBox };

// Text that only the finished page set can tell (page N of M); filled in once all pages exist.
enum class PageVariable : quint8 { None, PageNumber, PageCount, PageNofM };

// One drawing instruction of a page, in millimetres from the paper's top-left corner.
struct PageItem {
    ItemKind kind = ItemKind::Text;
    PageVariable pageVariable = PageVariable::None;
    HAlign align = HAlign::Left;
    bool checked = false;
    bool suppressed = false;  // a repeated value: printed only where its band opens a page
    bool hasFill = false;
    bool hasBorder = false;
    quint16 font = 0;         // index into Document::fonts
    qint32 image = -1;        // index into Document::images
    QRgb color = 0xff000000;
    QRgb fill = 0xffffffff;
    float penWidth = 0;       // millimetres
    QRectF rect;              // text box, shape, image, check box; a line runs from topLeft to bottomRight
    QString text;
};

struct Page {
    int number = 1;   // within its numbering run (restarted by groups that reset page numbers)
    int count = 1;    // pages of its numbering run
    std::vector<PageItem> items;
};

// The pages of a document, appended one after another. Only the last page, the one being filled,
// stays as it is; each page before it is encoded when the next one starts, and kept in memory up
// to a few MiB in all, past which they go to a temporary file of the document's own (removed with
// it). A page asked for is decoded again, and the last few asked for are kept decoded: a report
// of any number of pages takes the memory of a handful of them. A reference returned by at()
// stays valid until some pages later are asked for; hold no two at once beyond that. GUI thread
// only, like the document.
class PageStore {
public:
    PageStore();
    ~PageStore();
    PageStore(PageStore &&) noexcept;
    PageStore &operator=(PageStore &&) noexcept;

    std::size_t size() const;
    bool empty() const { return size() == 0; }
    // Throws std::out_of_range past the last page, std::runtime_error when the file fails.
    const Page &at(std::size_t index) const;
    const Page &operator[](std::size_t index) const { return at(index); }
    Page &back();  // the page being filled
    Page &emplace_back();
    void push_back(Page page);

    // Page numbers and counts, once the last page exists: each page gets its own (`numbers` holds
    // one pair per page) and the texts of its page variables, page N of M written with
    // `description` ("Página %1 de %2").
    void setNumbers(std::vector<std::pair<int, int>> numbers, const QString &description);

    // Encoded pages may stay in memory up to this many bytes before they go to the file.
    void setMemoryLimit(qint64 bytes);
    bool onDisk() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Where a group of the report starts: what a reader jumps to from the preview's outline pane and
// from a PDF reader's bookmarks. Entries are in the order of the pages; an entry of level 1 belongs
// to the last entry of level 0 before it.
struct OutlineEntry {
    int level = 0;    // 0 for the outermost group listed, 1 for a group inside it, ...
    QString title;    // the group header's first line as printed, or the layout's title fields
    int page = 0;     // index into Document::pages
    double top = 0;   // millimetres from the paper's top edge to the group's first band
};

// The generated report: every page as a display list, ready for any renderer.
struct Document {
    QSizeF pageSize;  // millimetres, oriented
    std::vector<FontSpec> fonts;
    std::vector<QImage> images;
    PageStore pages;
    std::vector<OutlineEntry> outline;  // grows with the pages while a generation runs

    int pageCount() const { return int(pages.size()); }
    // The texts of a page in reading order (top to bottom, then left to right); for tests and search.
    QStringList texts(int pageIndex) const;
    // The indexes of a page's texts that print something, in that reading order.
    std::vector<int> readingOrder(int pageIndex) const;
};

}  // namespace est03::report
