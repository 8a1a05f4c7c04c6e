// Pages of a document encoded once they are complete, in memory and then in a temporary file, and
// decoded again when a renderer, a search or a reader asks for one.

#include "platform/report/page.h"

#include <QDir>
#include <QTemporaryFile>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace est03::report {

namespace {

// Encoded pages kept in memory before they go to the file: a report of a few hundred pages never
// touches the disk.
constexpr qint64 kDefaultMemoryBytes = qint64(8) << 20;
// Once on disk, encoded pages go out in blocks of about this size.
constexpr qsizetype kBlockBytes = qsizetype(1) << 20;
// Pages kept decoded: the page shown, the pages a search or a renderer goes through, the ones before.
constexpr std::size_t kDecodedPages = 8;

// An item's fixed part, as it is encoded; its text follows as UTF-16.
struct EncodedItem {
    double left, top, width, height;
    QRgb color, fill;
    float penWidth;
    qint32 image;
    quint32 textLength;
    quint16 font;
    quint8 kind, pageVariable, align, flags;
};

// Only the page's items go into the bytes; its number and count are left out and come back through
// Impl::number() after decoding. Values are copied in the machine's own layout, as the same
// process reads them back. A page with one item whose text is "Total" takes 4 bytes of count,
// sizeof(EncodedItem) and 5 * 2 bytes of text.
void encode(const Page &page, QByteArray &out)
{
    const quint32 count = quint32(page.items.size());
    out.append(reinterpret_cast<const char *>(&count), sizeof count);
    for (const PageItem &it : page.items) {
        EncodedItem e{};
        e.left = it.rect.left();
        e.top = it.rect.top();
        e.width = it.rect.width();
        e.height = it.rect.height();
        e.color = it.color;
        e.fill = it.fill;
        e.penWidth = it.penWidth;
        e.image = it.image;
        e.textLength = quint32(it.text.size());
        e.font = it.font;
        e.kind = quint8(it.kind);
        e.pageVariable = quint8(it.pageVariable);
        e.align = quint8(it.align);
        // The bits must match those tested in decode(): a checked item with a border gives 1 + 8 =
        // 9.
        e.flags = quint8((it.checked ? 1 : 0) | (it.suppressed ? 2 : 0) | (it.hasFill ? 4 : 0) | (it.hasBorder ? 8 : 0));
        out.append(reinterpret_cast<const char *>(&e), sizeof e);
        out.append(reinterpret_cast<const char *>(it.text.constData()), qsizetype(it.text.size() * sizeof(QChar)));
    }
}

// Reads the fields in the order encode() wrote them and checks before each read that enough bytes
// are left. On a shortfall it throws with the page half filled, which is why load() caches a page
// only after decoding it.
void decode(const char *at, const char *end, Page &page)
{
    const auto need = [&](std::size_t bytes) {
        if (std::size_t(end - at) < bytes)
            throw std::runtime_error("a stored page of the report is cut short");
    };
    quint32 count = 0;
    need(sizeof count);
    std::memcpy(&count, at, sizeof count);
    at += sizeof count;
    page.items.resize(count);
    for (PageItem &it : page.items) {
        EncodedItem e;
        need(sizeof e);
        // Copied, not read in place: an item may start where a double is not aligned, as the first
        // one does, 4 bytes into its page.
        std::memcpy(&e, at, sizeof e);
        at += sizeof e;
        it.rect = QRectF(e.left, e.top, e.width, e.height);
        it.color = e.color;
        it.fill = e.fill;
        it.penWidth = e.penWidth;
        it.image = e.image;
        it.font = e.font;
        it.kind = ItemKind(e.kind);
        it.pageVariable = PageVariable(e.pageVariable);
        it.align = HAlign(e.align);
        it.checked = e.flags & 1;
        it.suppressed = e.flags & 2;
        it.hasFill = e.flags & 4;
        it.hasBorder = e.flags & 8;
        need(e.textLength * sizeof(QChar));
        it.text = QString(reinterpret_cast<const QChar *>(at), qsizetype(e.textLength));
        at += e.textLength * sizeof(QChar);
    }
}

}  // namespace

struct PageStore::Impl {
    // Offsets count as if `pending` followed the file directly, so spilling leaves them valid.
    // With 1000 bytes in the file and 200 pending, the next page gets offset 1200, and that is
    // where spill() puts it.
    std::vector<qint64> offsets;  // per encoded page: where it starts in the file, then in `pending`
    std::vector<qint32> sizes;
    QByteArray pending;           // encoded pages not (yet) in the file
    std::unique_ptr<QTemporaryFile> file;
    qint64 fileBytes = 0;
    qint64 memoryLimit = kDefaultMemoryBytes;
    std::unique_ptr<Page> last;  // the page being filled

    // Page number and page count by page index; empty until setNumbers().
    std::vector<std::pair<int, int>> numbers;
    QString description;

    // The pages decoded last, the one asked for most recently at the end.
    mutable std::vector<std::pair<std::size_t, std::unique_ptr<Page>>> decoded;
    // Holds the bytes of a page read from the file while load() decodes them.
    mutable QByteArray scratch;

    std::size_t encodedPages() const { return offsets.size(); }

    // Writes the page number and count into the page and into the items that print them. The
    // encoded bytes are not touched, so this runs again each time a page is decoded. An index
    // without an entry in `numbers` leaves the page as it is.
    void number(std::size_t index, Page &page) const
    {
        if (index >= numbers.size())
            return;
        page.number = numbers[index].first;
        page.count = numbers[index].second;
        for (PageItem &it : page.items) {
            switch (it.pageVariable) {
            case PageVariable::PageNumber:
                it.text = QString::number(page.number);
                break;
            case PageVariable::PageCount:
                it.text = QString::number(page.count);
                break;
            case PageVariable::PageNofM:
                it.text = description.arg(page.number).arg(page.count);
                break;
            case PageVariable::None:
                break;
            }
        }
    }

    void store(const Page &page)
    {
        offsets.push_back(fileBytes + pending.size());
        const qsizetype before = pending.size();
        encode(page, pending);
        sizes.push_back(qint32(pending.size() - before));
        // Before there is a file, everything encoded is measured against the memory limit; once
        // there is one, only the block size counts.
        if (file ? pending.size() >= kBlockBytes : fileBytes + pending.size() > memoryLimit)
            spill();
    }

    // Moves the whole of `pending` to the end of the file, so no page is ever split between the
    // two. If the file cannot be opened it is dropped again, and the next spill tries a new one.
    void spill()
    {
        if (!file) {
            file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/est03-pages-XXXXXX"));
            if (!file->open()) {
                const QString why = file->errorString();
                file.reset();
                throw std::runtime_error(("cannot make a temporary file for the report's pages: " + why).toStdString());
            }
        }
        // load() moves the file position, so it is set again before each write. fileBytes grows
        // only after a complete write.
        if (!file->seek(fileBytes) || file->write(pending) != pending.size())
            throw std::runtime_error(("cannot write the report's pages to a temporary file: " + file->errorString()).toStdString());
        fileBytes += pending.size();
        pending.clear();
    }

    // The reference points to a page owned by the cache: it survives reordering, but ends when the
    // page is evicted by later loads or when setNumbers() clears the cache.
    const Page &load(std::size_t index) const
    {
        for (auto it = decoded.begin(); it != decoded.end(); ++it) {
            if (it->first == index) {
                // Moves the page found to the end, so the front is the one unused for longest.
                std::rotate(it, it + 1, decoded.end());
                return *decoded.back().second;
            }
        }
        const qint64 offset = offsets[index];
        const qint32 size = sizes[index];
        const char *bytes = nullptr;
        if (offset >= fileBytes) {
            bytes = pending.constData() + (offset - fileBytes);
        } else {
            scratch.resize(size);
            if (!file->seek(offset) || file->read(scratch.data(), size) != size)
                throw std::runtime_error(("cannot read the report's pages from their temporary file: " + file->errorString()).toStdString());
            bytes = scratch.constData();
        }
        auto page = std::make_unique<Page>();
        decode(bytes, bytes + size, *page);
        number(index, *page);
        if (decoded.size() >= kDecodedPages)
            decoded.erase(decoded.begin());
        decoded.emplace_back(index, std::move(page));
        return *decoded.back().second;
    }
};

PageStore::PageStore() : d(std::make_unique<Impl>()) {}

PageStore::~PageStore() = default;

// The moved-from store gets a fresh Impl, because the other methods use d without a null check.
PageStore::PageStore(PageStore &&other) noexcept : d(std::exchange(other.d, std::make_unique<Impl>())) {}

PageStore &PageStore::operator=(PageStore &&other) noexcept
{
    d.swap(other.d);
    return *this;
}

std::size_t PageStore::size() const { return d->encodedPages() + (d->last ? 1 : 0); }

const Page &PageStore::at(std::size_t index) const
{
    if (index >= size())
        throw std::out_of_range("page index out of range");
    // The page being filled comes straight after the encoded ones, and the check above has made
    // sure that it exists.
    if (index == d->encodedPages())
        return *d->last;
    return d->load(index);
}

Page &PageStore::back()
{
    if (!d->last)
        throw std::out_of_range("no page");
    return *d->last;
}

// The reference is good until the next push_back() or emplace_back(), which encodes that page and
// replaces it.
Page &PageStore::emplace_back()
{
    push_back(Page());
    return *d->last;
}

// Adding a page completes the one before it: that one is encoded here, so changes to it must be
// made earlier, through back().
void PageStore::push_back(Page page)
{
    if (d->last)
        d->store(*d->last);
    d->last = std::make_unique<Page>(std::move(page));
}

// Entry i belongs to page i, the page being filled included. `description` is a pattern for both
// numbers: "%1 / %2" on page 3 of 12 gives "3 / 12".
void PageStore::setNumbers(std::vector<std::pair<int, int>> numbers, const QString &description)
{
    d->numbers = std::move(numbers);
    d->description = description;
    d->decoded.clear();  // decoded before they had their numbers
    if (d->last)
        d->number(d->encodedPages(), *d->last);
}

// Takes effect when the next page is stored; nothing is spilled here.
void PageStore::setMemoryLimit(qint64 bytes) { d->memoryLimit = bytes; }

bool PageStore::onDisk() const { return d->file != nullptr; }

}  // namespace est03::report
