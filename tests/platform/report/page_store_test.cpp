// The pages of a document go out of memory once complete, to a temporary file past a limit, and
// come back as they were, with their page numbers once the report knows them.

#include "platform/report/page.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace est03::report;

namespace {

// Page p holds p + 1 texts "p/i" one under the other, a line and, last, a page N of M variable.
Page makePage(int p)
{
    Page page;
    for (int i = 0; i <= p; ++i) {
        PageItem text;
        text.rect = QRectF(10.25, 10 + i * 3.5, 40, 3.5);
        text.text = QStringLiteral("%1/%2 Açém").arg(p).arg(i);
        text.align = i % 2 ? HAlign::Right : HAlign::Left;
        text.font = quint16(i % 3);
        text.color = 0xff112233;
        page.items.push_back(text);
    }
    PageItem line;
    line.kind = ItemKind::Line;
    line.rect = QRectF(QPointF(5, 200), QPointF(205, 200));
    line.penWidth = 0.35f;
    page.items.push_back(line);
    PageItem box;
    box.kind = ItemKind::Rect;
    box.hasFill = true;
    box.hasBorder = true;
    box.fill = 0xffeeeeee;
    box.rect = QRectF(1, 2, 3, 4);
    page.items.push_back(box);
    PageItem number;
    number.pageVariable = PageVariable::PageNofM;
    number.rect = QRectF(150, 280, 50, 4);
    page.items.push_back(number);
    return page;
}

void expectPage(const Page &page, int p)
{
    const Page made = makePage(p);
    ASSERT_EQ(page.items.size(), made.items.size()) << "page " << p;
    for (std::size_t i = 0; i + 1 < made.items.size(); ++i) {
        const PageItem &a = page.items[i], &b = made.items[i];
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.rect, b.rect);
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.align, b.align);
        EXPECT_EQ(a.font, b.font);
        EXPECT_EQ(a.color, b.color);
        EXPECT_EQ(a.fill, b.fill);
        EXPECT_EQ(a.hasFill, b.hasFill);
        EXPECT_EQ(a.hasBorder, b.hasBorder);
        EXPECT_EQ(a.penWidth, b.penWidth);
    }
    EXPECT_EQ(page.items.back().pageVariable, PageVariable::PageNofM);
}

// The files under `dir` this process holds open (Linux may leave a temporary file without a name).
int openFilesUnder(const QString &dir)
{
    int files = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::Files | QDir::System))
        if (QFile::symLinkTarget(fds.filePath(fd)).startsWith(dir + QLatin1Char('/')))
            ++files;
    return files;
}

TEST(PageStore, PagesComeBackAsTheyWereFromMemoryAndFromTheFile)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    for (const bool small : {false, true}) {
        SCOPED_TRACE(small ? "past the memory limit" : "in memory");
        {
            PageStore pages;
            if (small)
                pages.setMemoryLimit(4096);  // some 25 pages' worth
            constexpr int kPages = 120;
            for (int p = 0; p < kPages; ++p) {
                Page &page = pages.emplace_back();
                for (const PageItem &it : makePage(p).items)
                    page.items.push_back(it);  // filled after it started, as the generator fills it
            }
            EXPECT_EQ(pages.size(), std::size_t(kPages));
            EXPECT_EQ(pages.onDisk(), small);
            EXPECT_EQ(openFilesUnder(temp.path()), small ? 1 : 0);
            // in any order, each more than once: the decoded pages kept are few
            for (int p : {0, 119, 57, 3, 118, 0, 60, 61, 62, 63, 64, 65, 66, 67, 68, 3, 57})
                expectPage(pages.at(std::size_t(p)), p);
            EXPECT_THROW(pages.at(kPages), std::out_of_range);

            // numbered in two runs of 100 and 20 pages
            std::vector<std::pair<int, int>> numbers;
            for (int p = 0; p < kPages; ++p)
                numbers.emplace_back(p < 100 ? p + 1 : p - 99, p < 100 ? 100 : 20);
            pages.setNumbers(numbers, QStringLiteral("Página %1 de %2"));
            EXPECT_EQ(pages.at(0).items.back().text, QStringLiteral("Página 1 de 100"));
            EXPECT_EQ(pages.at(99).number, 100);
            EXPECT_EQ(pages.at(100).items.back().text, QStringLiteral("Página 1 de 20"));
            EXPECT_EQ(pages.at(119).items.back().text, QStringLiteral("Página 20 de 20")) << "the last page, never stored";
            EXPECT_EQ(pages.at(119).count, 20);
            expectPage(pages.at(64), 64);
        }
        EXPECT_EQ(openFilesUnder(temp.path()), 0) << "the file goes with the document";
    }
    qputenv("TMPDIR", oldTemp);
}

}  // namespace
