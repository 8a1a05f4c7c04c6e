#pragma once

#include "platform/report/page_renderer.h"
#include "platform/ui/user_error.h"

#include <QPrinter>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

namespace est03::report {

// What a job asks of the print queue, as the user chose it in the print dialog.
struct PrintOptions {
    QString printer;  // the queue, "name" or "name/instance"
    QString title;    // the job's title in the queue (the window's title)
    int copies = 1;
    bool collate = false;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    bool lastPageFirst = false;
    bool landscape = false;  // the pages' orientation, which "automatic" duplex follows
    QString media;           // the paper by its name ("A4"), empty for a size of our own
    // Further queue options the print dialog set (page set, pages typed as a list, number up,
    // banners...), name and value.
    std::vector<std::pair<QString, QString>> queueOptions;
};

// The options of a printer set up by the print dialog.
PrintOptions printOptions(const QPrinter &printer);

// The error of a print with no queue to go to.
ui::UserError noPrinterError();

// Hands a complete print file to the printing system. The module uses the system's print queues
// (CUPS); tests install one of their own, so that no printer is needed. GUI thread only.
class PrintSubmitter {
public:
    virtual ~PrintSubmitter() = default;
    // Sends the PDF file `pdfPath` to the queue as one job and returns the queue's job number.
    // Throws ui::UserError, with the queue's own words as the cause, when the queue refuses it.
    virtual int submit(const QString &pdfPath, const PrintOptions &options) = 0;

    // The submitter in use: the system's queues unless another was installed.
    static PrintSubmitter &instance();
    // Installs a submitter (nullptr goes back to the system's queues) and returns the previous one.
    static std::unique_ptr<PrintSubmitter> install(std::unique_ptr<PrintSubmitter> submitter);
};

// The system's print queues, through libcups.
class CupsSubmitter : public PrintSubmitter {
public:
    int submit(const QString &pdfPath, const PrintOptions &options) override;
};

// A job for a printer queue, made page by page into a private PDF file that goes to the queue
// only once complete: a job stopped part-way sends the queue nothing and leaves no file behind,
// where a job drawn straight on the queue's printer would already have sent the pages drawn.
// GUI thread only.
class PrintSpool {
public:
    // Starts the file for pages fromPage..toPage (1-based, inclusive; 0 means the last page), or
    // 1..toPage when the queue picks the pages itself (a "page-ranges" queue option). Throws
    // ui::UserError when the private file cannot be made.
    PrintSpool(const Document &document, const PrintOptions &options, int fromPage = 1, int toPage = 0);
    // Removes the private file; a spool not submitted sends nothing.
    ~PrintSpool();
    PrintSpool(const PrintSpool &) = delete;
    PrintSpool &operator=(const PrintSpool &) = delete;

    int pageCount() const;
    int pagesWritten() const;
    // Writes the next page; true while pages are left.
    bool writeNext();
    // Completes the file and hands it to the submitter in use, once; returns the queue's job
    // number. Throws ui::UserError when the file cannot be completed or the queue refuses it.
    int submit();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace est03::report
