/*
 * Appends bookmarks, and a new information dictionary when a subject or producer is given, to the
 * end of a finished PDF. PdfStructure reads the file from its tail: trailer, then cross-reference
 * table, then single objects on demand. outlineTree nests the document's flat entries, and
 * appendPdfUpdate collects the whole update in memory and writes it in one go. Offsets are counted
 * as the old file size plus the bytes collected so far, so the file must not grow between the
 * reading and that write. A structure that cannot be read throws before anything is written.
 */
#include "platform/report/pdf_outline.h"

#include "platform/report/page_renderer.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <cmath>
#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

namespace est03::report {

namespace {

// Callers count on this not returning: after a failed check they go on to use the reference or
// offset without testing it again.
[[noreturn]] void fail(const char *what)
{
    throw std::runtime_error(what);
}

// An indirect reference as PDF writes it: number 12, generation 0 gives "12 0 R".
struct Ref {
    qint64 number = 0;
    int generation = 0;
    QByteArray text() const { return QByteArray::number(number) + ' ' + QByteArray::number(generation) + " R"; }
};

// A PDF text string: UTF-16BE with its byte-order mark, written in hex so no character needs escaping.
QByteArray pdfText(const QString &text)
{
    QByteArray out("<FEFF");
    // Goes by UTF-16 code unit, so a character outside the basic plane comes out as its two
    // surrogates, as UTF-16BE wants. The padding keeps each unit at four digits: "Aé" becomes
    // <FEFF004100E9>.
    for (const QChar c : text)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + '>';
}

QByteArray pdfDate(const QDateTime &when)
{
    // In minutes. The sign is written apart and the parts come from the absolute value, so -210
    // gives -03'30'.
    const int offset = when.offsetFromUtc() / 60;
    return "(D:" + when.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + (offset >= 0 ? '+' : '-')
           + QByteArray::number(std::abs(offset) / 60).rightJustified(2, '0') + '\''
           + QByteArray::number(std::abs(offset) % 60).rightJustified(2, '0') + "')";
}

// The first reference `key` names in a dictionary's text.
std::optional<Ref> refOf(const QByteArray &dictionary, const char *key)
{
    // The key goes into the pattern unescaped, so it must be a plain name. Digits have to follow
    // it: "Pages" matches "/Pages 3 0 R" but not "/Type /Pages".
    const QRegularExpression re(QStringLiteral("/%1\\s+(\\d+)\\s+(\\d+)\\s+R").arg(QLatin1String(key)));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(dictionary));
    if (!m.hasMatch())
        return std::nullopt;
    return Ref{m.captured(1).toLongLong(), m.captured(2).toInt()};
}

// Just enough of a reader for the files the platform's writer makes: a classic cross-reference
// table, and the catalog and page tree as plain objects.
class PdfStructure {
public:
    // Keeps a reference to the file, which must stay open as long as this object is used. readXref
    // comes last because it needs the table's offset and the object count found here.
    explicit PdfStructure(QFile &file) : file_(file)
    {
        size_ = file.size();
        const qint64 tailSize = std::min<qint64>(size_, 4096);
        if (!file.seek(size_ - tailSize))
            fail("cannot read the PDF trailer");
        const QByteArray tail = file.read(tailSize);
        const int trailerAt = tail.lastIndexOf("trailer");
        const int startAt = tail.lastIndexOf("startxref");
        // The second test also catches a missing "startxref", whose position is -1.
        if (trailerAt < 0 || startAt < trailerAt)
            fail("the PDF trailer was not found");
        trailer_ = tail.mid(trailerAt, startAt - trailerAt);
        bool ok = false;
        // Skips the 9 letters of "startxref" and takes the first line after it:
        // "startxref\n5321\n%%EOF" gives 5321.
        previousXref_ = tail.mid(startAt + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
        const QRegularExpression sizeRe(QStringLiteral("/Size\\s+(\\d+)"));
        // /Size is one more than the highest object number. Without a match this is 0, which the
        // check below refuses.
        objects_ = sizeRe.match(QString::fromLatin1(trailer_)).captured(1).toLongLong();
        const auto root = refOf(trailer_, "Root");
        if (!ok || previousXref_ <= 0 || previousXref_ >= size_ || objects_ <= 0 || !root)
            fail("the PDF trailer is incomplete");
        root_ = *root;
        // The information dictionary and the ID may be absent; appendPdfUpdate then leaves them
        // out of the new trailer.
        info_ = refOf(trailer_, "Info");
        const QRegularExpression idRe(QStringLiteral("/ID\\s*(\\[[^\\]]*\\])"));
        id_ = idRe.match(QString::fromLatin1(trailer_)).captured(1).toLatin1();
        readXref();
    }

    qint64 size() const { return size_; }
    qint64 objects() const { return objects_; }
    qint64 previousXref() const { return previousXref_; }
    const Ref &root() const { return root_; }
    const std::optional<Ref> &info() const { return info_; }
    const QByteArray &id() const { return id_; }

    // The text of an object between "obj" and "endobj".
    QByteArray object(qint64 number)
    {
        // Only objects in use are in the map, so a free number counts as missing too.
        const auto at = offsets_.find(number);
        if (at == offsets_.end() || !file_.seek(at->second))
            fail("a PDF object is missing");
        // page objects are a few hundred bytes: small reads, growing for the page tree's long list
        QByteArray text;
        int end = -1;
        qint64 chunkSize = 1024;
        while (end < 0) {
            const QByteArray chunk = file_.read(chunkSize);
            chunkSize = std::min<qint64>(chunkSize * 4, 1 << 20);
            if (chunk.isEmpty())
                fail("a PDF object does not end");
            text += chunk;
            // Searches all the text so far, not just the new chunk, because "endobj" may be split
            // between two reads.
            end = text.indexOf("endobj");
        }
        // Finds the "obj" of the "12 0 obj" header. Were there none, the first hit would be the
        // one inside "endobj", which lies past `end` and is refused.
        const int begin = text.indexOf("obj");
        if (begin < 0 || begin > end)
            fail("a PDF object does not begin");
        return text.mid(begin + 3, end - begin - 3).trimmed();
    }

    // The pages in their order, through the page tree.
    std::vector<Ref> pages()
    {
        const auto tree = refOf(object(root_.number), "Pages");
        if (!tree)
            fail("the PDF has no page tree");
        std::vector<Ref> out;
        collectPages(*tree, out, 0);
        return out;
    }

private:
    void readXref()
    {
        if (!file_.seek(previousXref_))
            fail("cannot read the PDF cross-reference table");
        // An entry takes 20 bytes; the extra 4096 leave room for the subsection headers and the
        // word "trailer". With 50 objects that is at most 5096 bytes.
        QByteArray table = file_.read(std::min<qint64>(size_ - previousXref_, objects_ * 20 + 4096));
        const int trailerAt = table.indexOf("trailer");
        // A file with a cross-reference stream has an ordinary object at this offset and is
        // refused here.
        if (!table.startsWith("xref") || trailerAt < 0)
            fail("the PDF has no cross-reference table it can be updated on");
        const QList<QByteArray> lines = table.left(trailerAt).split('\n');
        qint64 number = -1, left = 0;
        for (int i = 1; i < lines.size(); ++i) {
            const QList<QByteArray> words = lines[i].simplified().split(' ');
            if (words.size() == 2 && left == 0) {
                number = words[0].toLongLong();
                left = words[1].toLongLong();
            } else if (words.size() == 3 && left > 0) {
                if (words[2] == "n")
                    offsets_[number] = words[0].toLongLong();
                // Free entries advance the number as well, or the objects after them would get the
                // wrong offsets.
                ++number;
                --left;
            } else if (!lines[i].trimmed().isEmpty()) {
                fail("the PDF cross-reference table cannot be read");
            }
        }
    }

    void collectPages(const Ref &node, std::vector<Ref> &out, int depth)
    {
        // Also ends the recursion when a node's /Kids lead back to one of its ancestors.
        if (depth > 32)
            fail("the PDF page tree is too deep");
        const QByteArray dictionary = object(node.number);
        static const QRegularExpression pagesType(QStringLiteral("/Type\\s*/Pages\\b"));
        // A node that is not of type /Pages is taken as a page. Visiting the kids in their listed
        // order gives the pages in reading order.
        if (!pagesType.match(QString::fromLatin1(dictionary)).hasMatch()) {
            out.push_back(node);
            return;
        }
        static const QRegularExpression kidsRe(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]"));
        static const QRegularExpression refRe(QStringLiteral("(\\d+)\\s+(\\d+)\\s+R"));
        const QString kids = kidsRe.match(QString::fromLatin1(dictionary)).captured(1);
        for (auto it = refRe.globalMatch(kids); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            collectPages(Ref{m.captured(1).toLongLong(), m.captured(2).toInt()}, out, depth + 1);
        }
    }

    QFile &file_;
    qint64 size_ = 0;
    // The trailer's /Size, and so the first number free for a new object.
    qint64 objects_ = 0;
    qint64 previousXref_ = 0;
    QByteArray trailer_;
    QByteArray id_;
    Ref root_;
    std::optional<Ref> info_;
    // Object number to byte offset in the file.
    std::map<qint64, qint64> offsets_;
};

// A title or creator alone asks for no new dictionary.
bool infoNeeded(const PdfInfo &info)
{
    // the platform's writer writes the title and the creator itself
    return !info.subject.isEmpty() || !info.producer.isEmpty();
}

// The outline entries on pages first..last as a tree: each entry's children are the entries of a
// deeper level that follow it until one of its own level or above.
struct OutlineNode {
    // Points into the document's outline, which must stay unchanged while the nodes are used.
    const OutlineEntry *entry = nullptr;
    int parent = -1;  // -1: the outline's root
    // Indexes into the node vector, which stay valid when it grows.
    std::vector<int> children;
};

// Levels 1, 2, 2, 1 give nodes 0 to 3 with `topLevel` {0, 3} and node 0 holding children {1, 2}.
std::vector<OutlineNode> outlineTree(const Document &document, int first, int last, std::vector<int> &topLevel)
{
    std::vector<OutlineNode> nodes;
    std::vector<int> open;  // the path from the root to the last node
    for (const OutlineEntry &entry : document.outline) {
        // An entry left out never gets onto `open`, so deeper entries that follow it hang from the
        // nearest kept shallower one, or become top level.
        if (entry.page < first || entry.page > last)
            continue;
        // Once the entries of the same or a deeper level are gone, the last one open is the
        // parent.
        while (!open.empty() && nodes[size_t(open.back())].entry->level >= entry.level)
            open.pop_back();
        const int index = int(nodes.size());
        nodes.push_back({&entry, open.empty() ? -1 : open.back(), {}});
        (open.empty() ? topLevel : nodes[size_t(open.back())].children).push_back(index);
        open.push_back(index);
    }
    return nodes;
}

}  // namespace

bool pdfUpdateNeeded(const Document &document, const PdfInfo &info, int firstPage, int lastPage)
{
    if (infoNeeded(info))
        return true;
    // Must select the same pages as outlineTree, so that the answer agrees with what
    // appendPdfUpdate adds.
    for (const OutlineEntry &entry : document.outline)
        if (entry.page >= firstPage && entry.page <= lastPage)
            return true;
    return false;
}

void appendPdfUpdate(QFile &file, const Document &document, const PdfInfo &info, int firstPage, int lastPage)
{
    PdfStructure pdf(file);
    std::vector<int> topLevel;
    const std::vector<OutlineNode> nodes = outlineTree(document, firstPage, lastPage, topLevel);

    // Puts the first object on a line of its own even if the file does not end in a newline; the
    // offsets count this byte.
    QByteArray update("\n");
    std::map<qint64, qint64> written;  // object number -> offset
    // Call it right before adding an object's text: it notes the current end as the object's
    // offset. In a file of 10000 bytes the first object starts at 10001.
    const auto begin = [&](qint64 number, int generation = 0) {
        written[number] = pdf.size() + update.size();
        update += QByteArray::number(number) + ' ' + QByteArray::number(generation) + " obj\n";
    };
    qint64 next = pdf.objects();

    std::optional<Ref> infoRef = pdf.info();
    if (infoNeeded(info)) {
        // The new dictionary replaces the old one whole, hence the title and creator are written
        // again below.
        infoRef = Ref{next++, 0};
        begin(infoRef->number);
        update += "<<\n";
        if (!info.title.isEmpty())
            update += "/Title " + pdfText(info.title) + '\n';
        if (!info.subject.isEmpty())
            update += "/Subject " + pdfText(info.subject) + '\n';
        if (!info.creator.isEmpty())
            update += "/Creator " + pdfText(info.creator) + '\n';
        if (!info.producer.isEmpty())
            update += "/Producer " + pdfText(info.producer) + '\n';
        update += "/CreationDate " + pdfDate(QDateTime::currentDateTime()) + "\n>>\nendobj\n";
    }

    if (!nodes.empty()) {
        const std::vector<Ref> pages = pdf.pages();
        // The bookmarks find their page by position in this list, so a different count would link
        // to wrong pages or index past its end.
        if (int(pages.size()) != lastPage - firstPage + 1)
            fail("the PDF does not hold the pages of its report");
        // All numbers are reserved before any item is written, since items refer to later ones.
        // With 40 as the next number and three entries, the root is 40, the items 41 to 43, and
        // `next` ends at 44.
        const qint64 outlineRoot = next++;
        const qint64 firstItem = next;
        next += qint64(nodes.size());
        const auto item = [&](int index) { return Ref{firstItem + index, 0}.text(); };
        // PDF measures upwards from the page's bottom edge, so tops are subtracted from this
        // height. On A4 (297 mm, 841.89 points) a group at 50 mm gets 841.89 - 48 * 72 / 25.4 =
        // 705.83.
        const double pageHeight = document.pageSize.height() * 72.0 / 25.4;  // points

        begin(outlineRoot);
        // /Count is the number of items showing; as the groups start closed, that is the top level
        // only.
        update += "<<\n/Type /Outlines\n/First " + item(topLevel.front()) + "\n/Last " + item(topLevel.back())
                  + "\n/Count " + QByteArray::number(qint64(topLevel.size())) + "\n>>\nendobj\n";
        for (size_t i = 0; i < nodes.size(); ++i) {
            const OutlineNode &node = nodes[i];
            const std::vector<int> &siblings = node.parent < 0 ? topLevel : nodes[size_t(node.parent)].children;
            // outlineTree put each node in exactly one of these lists, so the search finds it and
            // its neighbours can be read from `at`.
            const auto at = std::find(siblings.begin(), siblings.end(), int(i));
            // the group's top a little below the page's top edge, so its header shows whole
            const double top = pageHeight - std::max(0.0, node.entry->top - 2.0) * 72.0 / 25.4;
            begin(firstItem + qint64(i));
            update += "<<\n/Title " + pdfText(node.entry->title) + "\n/Parent "
                      + (node.parent < 0 ? Ref{outlineRoot, 0}.text() : item(node.parent)) + '\n';
            if (at != siblings.begin())
                update += "/Prev " + item(*(at - 1)) + '\n';
            if (at + 1 != siblings.end())
                update += "/Next " + item(*(at + 1)) + '\n';
            if (!node.children.empty()) {
                // closed: a report's groups can be thousands, the reader opens the one it wants
                update += "/First " + item(node.children.front()) + "\n/Last " + item(node.children.back())
                          + "\n/Count -" + QByteArray::number(qint64(node.children.size())) + '\n';
            }
            // The nulls leave the reader's horizontal position and zoom as they are.
            update += "/Dest [" + pages[size_t(node.entry->page - firstPage)].text() + " /XYZ null "
                      + QByteArray::number(top, 'f', 2) + " null]\n>>\nendobj\n";
        }

        // the catalog again, under its own number, now naming the outline and opening beside it
        QByteArray catalog = pdf.object(pdf.root().number);
        // The new keys are spliced in before the closing ">>", so the text must be a bare
        // dictionary, and a key already there would appear twice.
        if (!catalog.startsWith("<<") || !catalog.endsWith(">>") || catalog.contains("/Outlines")
            || catalog.contains("/PageMode"))
            fail("the PDF catalog cannot be updated");
        catalog.chop(2);
        // Keeping the number and generation lets /Root stay as it was; the newer table entry takes
        // precedence over the old one.
        begin(pdf.root().number, pdf.root().generation);
        update += catalog.trimmed() + "\n/Outlines " + Ref{outlineRoot, 0}.text() + "\n/PageMode /UseOutlines\n>>\nendobj\n";
    }

    const qint64 xrefAt = pdf.size() + update.size();
    update += "xref\n";
    // subsections of consecutive numbers
    for (auto it = written.begin(); it != written.end();) {
        // Objects 5, 40, 41 and 42 give the subsections "5 1" and "40 3"; this relies on the map's
        // ascending order.
        auto end = it;
        qint64 count = 0;
        while (end != written.end() && end->first == it->first + count) {
            ++end;
            ++count;
        }
        update += QByteArray::number(it->first) + ' ' + QByteArray::number(count) + '\n';
        for (; it != end; ++it) {
            const int generation = it->first == pdf.root().number ? pdf.root().generation : 0;
            // Each entry must be exactly 20 bytes: 10 digits, a space, 5 digits and the four
            // characters " n \n".
            update += QByteArray::number(it->second).rightJustified(10, '0') + ' '
                      + QByteArray::number(generation).rightJustified(5, '0') + " n \n";
        }
    }
    update += "trailer\n<<\n/Size " + QByteArray::number(std::max(next, pdf.objects())) + "\n/Root " + pdf.root().text();
    if (infoRef)
        update += "\n/Info " + infoRef->text();
    if (!pdf.id().isEmpty())
        update += "\n/ID " + pdf.id();
    // /Prev leads readers to the old table for the objects not written again here.
    update += "\n/Prev " + QByteArray::number(pdf.previousXref()) + "\n>>\nstartxref\n" + QByteArray::number(xrefAt)
              + "\n%%EOF\n";
    // Reading objects has moved the file position, so it is set back to the old end first.
    if (!file.seek(pdf.size()) || file.write(update) != update.size())
        fail("cannot append to the PDF file");
}

}  // namespace est03::report
