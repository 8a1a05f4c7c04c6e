#pragma once
// The bookmarks of a PDF file as a reader sees them, read back by poppler's pdftohtml, which lists
// a document's outline with the page each item opens.

#include <QProcess>
#include <QString>
#include <QXmlStreamReader>
#include <ostream>
#include <vector>

namespace est03::test {

struct Bookmark {
    int level = 0;
    QString title;
    int page = 0;  // 1-based
    bool operator==(const Bookmark &) const = default;
};

inline void PrintTo(const Bookmark &b, std::ostream *out)
{
    *out << "{" << b.level << ", \"" << b.title.toStdString() << "\", " << b.page << "}";
}

struct PdfBookmarks {
    std::vector<Bookmark> items;
    QString errors;  // what poppler complained about on the way (a damaged file)
};

inline PdfBookmarks readBookmarks(const QString &pdf)
{
    PdfBookmarks out;
    QProcess p;
    p.start(QStringLiteral("pdftohtml"), {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-stdout"), pdf});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        out.errors = QStringLiteral("pdftohtml failed: ") + QString::fromUtf8(p.readAllStandardError());
        return out;
    }
    out.errors = QString::fromUtf8(p.readAllStandardError()).trimmed();
    QXmlStreamReader xml(p.readAllStandardOutput());
    int depth = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (xml.name() == QLatin1String("outline")) {
                ++depth;
            } else if (xml.name() == QLatin1String("item")) {
                const int page = xml.attributes().value(QLatin1String("page")).toInt();
                out.items.push_back({depth - 1, xml.readElementText(QXmlStreamReader::IncludeChildElements), page});
            }
            break;
        case QXmlStreamReader::EndElement:
            if (xml.name() == QLatin1String("outline"))
                --depth;
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        out.errors += QStringLiteral(" xml: ") + xml.errorString();
    return out;
}

}  // namespace est03::test
