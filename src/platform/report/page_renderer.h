#pragma once

#include "platform/report/page.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>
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
// A printer set to write a PDF file gets the file writePdf writes, bookmarks and all.
void printDocument(const Document &document, QPrinter &printer, int fromPage = 1, int toPage = 0);

// A printer job made page by page, so that a window can show its progress and stop it between two
// pages. For a printer queue the pages go to a private file that reaches the queue, with the
// options chosen in the print dialog, when the last page is made (see PrintSpool); a printer set
// to write a PDF file gets that file. A job that did not finish (destroyed or aborted) prints
// nothing. GUI thread only.
class PrintJob {
public:
    // Starts the job for pages fromPage..toPage (1-based, inclusive; 0 means the last page) on a
    // printer set up by the caller. Throws ui::UserError when the printer cannot be started.
    PrintJob(const Document &document, QPrinter &printer, int fromPage = 1, int toPage = 0);
    ~PrintJob();
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    int pageCount() const { return last_ >= first_ ? last_ - first_ + 1 : 0; }
    int pagesPrinted() const { return next_ - first_; }
    // Prints the next page; true while pages are left. After the last page the job goes to the
    // queue (or the file is completed): throws ui::UserError when the queue refuses it or the file
    // cannot be written.
    bool printNext();
    // Ends the job unfinished: nothing of it prints.
    void abort();

private:
    void finish();
    struct Impl;
    std::unique_ptr<Impl> d;
    int first_ = 1, last_ = 0, next_ = 1;
};

// What a PDF file tells about itself (its document information, which readers show as properties).
struct PdfInfo {
    QString title;
    QString subject;
    QString creator = QStringLiteral("EST03");
    QString producer;  // empty: the platform's own
};

// A PDF file of pages fromPage..toPage (1-based, inclusive; 0 means the last page) of the document,
// with its text kept as text, each font embedded once, and the document's outline on those pages
// as bookmarks. Throws std::runtime_error when the file cannot be written. `pageWritten`, when
// given, is told the number of pages written after each page.
void writePdf(const Document &document, const QString &path, const PdfInfo &info, int fromPage = 1, int toPage = 0,
              const std::function<void(int written)> &pageWritten = {});
void writePdf(const Document &document, const QString &path, const QString &title = {});

// A PDF file written page by page, so that a window can show its progress and stop between two
// pages. The file is complete once finish() returned; a file left unfinished is the caller's to
// remove. GUI thread only.
class PdfFile {
public:
    // Creates (or truncates) the file for pages fromPage..toPage (1-based, inclusive; 0 means the
    // last page). Throws std::runtime_error when it cannot be written.
    PdfFile(const Document &document, const QString &path, const PdfInfo &info, int fromPage = 1, int toPage = 0);
    ~PdfFile();
    PdfFile(const PdfFile &) = delete;
    PdfFile &operator=(const PdfFile &) = delete;

    int pageCount() const;
    int pagesWritten() const { return written_; }
    // Writes the next page; true while pages are left.
    bool writeNext();
    // Completes the file with the document information and the outline's bookmarks. Throws
    // std::runtime_error.
    void finish();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    int written_ = 0;
};

}  // namespace est03::report
