#pragma once

#include "platform/report/page.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <vector>

class QPainter;
class QPrinter;

namespace est03::report {

// Draws generated pages on any QPainter device. Coordinates are scaled so that one logical unit is
// 0.01 mm and fonts are sized for that unit: at one unit per millimetre Qt rounds font sizes to
// whole units and small text comes out visibly narrow.
class PageRenderer {
public:
    explicit PageRenderer(const Document &document) : doc_(document) {}
    // pxPerMm: device pixels per millimetre; the page's top-left corner is the painter's origin.
    void draw(QPainter &painter, int pageIndex, double pxPerMm);

private:
    const QFont &font(quint16 index, int logicalDpi);
    const Document &doc_;
    std::vector<QFont> fonts_;
    int fontsDpi_ = 0;
};

// A page as a picture on white paper, at the given resolution (96 dpi is 100% on the screen).
QImage renderPageImage(const Document &document, int pageIndex, double dpi);

// Pages fromPage..toPage (1-based, inclusive; 0 means the last page) on a printer set up by the caller.
// Throws ui::UserError when the printer cannot be started.
void printDocument(const Document &document, QPrinter &printer, int fromPage = 1, int toPage = 0);

// What a PDF file tells about itself (its document information, which readers show as properties).
struct PdfInfo {
    QString title;
    QString subject;
    QString creator = QStringLiteral("EST03");
    QString producer;  // empty: the platform's own
};

// A PDF file of the whole document, with its text kept as text and each font embedded once.
// Throws ui::UserError (a std::runtime_error) when the file cannot be written: its message names the
// file in the user's words, its technical text says what the system reported.
void writePdf(const Document &document, const QString &path, const PdfInfo &info);
void writePdf(const Document &document, const QString &path, const QString &title = {});

}  // namespace est03::report
