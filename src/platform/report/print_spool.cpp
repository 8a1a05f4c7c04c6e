#include "platform/report/print_spool.h"

#include "platform/ui/user_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPrintEngine>
#include <QTemporaryDir>

#include <algorithm>

#include <cups/cups.h>

namespace est03::report {

namespace {

// Where Qt's print dialog keeps the queue options it set (page set, pages typed as a list, job
// options): a list of names and values on the printer's engine.
constexpr auto kQueueOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

QString text(const char *source) { return QCoreApplication::translate("PrintSpool", source); }

std::unique_ptr<PrintSubmitter> &installed()
{
    static std::unique_ptr<PrintSubmitter> submitter;
    return submitter;
}

// The options of one submission, freed however it ends.
class CupsOptions {
public:
    CupsOptions() = default;
    ~CupsOptions() { cupsFreeOptions(count_, options_); }
    CupsOptions(const CupsOptions &) = delete;
    CupsOptions &operator=(const CupsOptions &) = delete;
    // A later value of a name replaces the earlier one.
    void add(const QString &name, const QString &value)
    {
        count_ = cupsAddOption(name.toUtf8().constData(), value.toUtf8().constData(), count_, &options_);
    }
    int count() const { return count_; }
    cups_option_t *options() const { return options_; }

private:
    int count_ = 0;
    cups_option_t *options_ = nullptr;
};

QString sides(const PrintOptions &options)
{
    switch (options.duplex) {
    case QPrinter::DuplexNone:
        break;
    case QPrinter::DuplexAuto:
        return options.landscape ? QStringLiteral("two-sided-short-edge") : QStringLiteral("two-sided-long-edge");
    case QPrinter::DuplexLongSide:
        return QStringLiteral("two-sided-long-edge");
    case QPrinter::DuplexShortSide:
        return QStringLiteral("two-sided-short-edge");
    }
    return QStringLiteral("one-sided");
}

}  // namespace

PrintOptions printOptions(const QPrinter &printer)
{
    PrintOptions options;
    options.printer = printer.printerName();
    options.title = printer.docName();
    options.copies = std::max(1, printer.copyCount());
    options.collate = printer.collateCopies();
    options.duplex = printer.duplex();
    options.lastPageFirst = printer.pageOrder() == QPrinter::LastPageFirst;
    if (QPrintEngine *engine = printer.printEngine()) {
        const QStringList pairs = engine->property(kQueueOptionsKey).toStringList();
        for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
            options.queueOptions.emplace_back(pairs[i], pairs[i + 1]);
    }
    return options;
}

ui::UserError noPrinterError()
{
    return ui::UserError(text("Nenhuma impressora está instalada."), QStringLiteral("no default print queue"));
}

PrintSubmitter &PrintSubmitter::instance()
{
    if (!installed())
        installed() = std::make_unique<CupsSubmitter>();
    return *installed();
}

std::unique_ptr<PrintSubmitter> PrintSubmitter::install(std::unique_ptr<PrintSubmitter> submitter)
{
    std::unique_ptr<PrintSubmitter> previous = std::move(installed());
    installed() = std::move(submitter);
    return previous;
}

int CupsSubmitter::submit(const QString &pdfPath, const PrintOptions &options)
{
    // "name/instance" is a queue with options of its own saved for it; the job goes to the queue
    // with those options, ours over them.
    const QString queue = options.printer.section(u'/', 0, 0);
    const QString instance = options.printer.section(u'/', 1);
    const QByteArray queueName = queue.toUtf8();
    const QByteArray instanceName = instance.toUtf8();
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.isEmpty() ? nullptr : queueName.constData(),
                                         instance.isEmpty() ? nullptr : instanceName.constData());
    if (!dest) {
        if (queue.isEmpty())
            throw noPrinterError();
        throw ui::UserError(text("A impressora \"%1\" não está disponível.").arg(options.printer),
                            QString::fromUtf8(cupsLastErrorString()));
    }
    const QByteArray destName(dest->name);
    CupsOptions job;
    for (int i = 0; i < dest->num_options; ++i)
        job.add(QString::fromUtf8(dest->options[i].name), QString::fromUtf8(dest->options[i].value));
    cupsFreeDests(1, dest);

    if (!options.media.isEmpty())
        job.add(QStringLiteral("media"), options.media);
    job.add(QStringLiteral("sides"), sides(options));
    if (options.copies > 1) {
        job.add(QStringLiteral("copies"), QString::number(options.copies));
        job.add(QStringLiteral("collate"), options.collate ? QStringLiteral("true") : QStringLiteral("false"));
    }
    if (options.lastPageFirst)
        job.add(QStringLiteral("outputorder"), QStringLiteral("reverse"));
    for (const auto &[name, value] : options.queueOptions)
        job.add(name, value);

    const int id = cupsPrintFile(destName.constData(), QFile::encodeName(pdfPath).constData(),
                                 options.title.toUtf8().constData(), job.count(), job.options());
    if (id == 0)
        throw ui::UserError(
            text("A impressora \"%1\" recusou a impressão.").arg(QString::fromUtf8(destName)),
            QString::fromUtf8(cupsLastErrorString()));
    return id;
}

struct PrintSpool::Impl {
    explicit Impl(const PrintOptions &options) : options(options), dir(QDir::tempPath() + QStringLiteral("/est03-print-XXXXXX")) {}
    PrintOptions options;
    QTemporaryDir dir;  // private to the user (0700); removed with all it holds
    QString path;
    std::unique_ptr<PdfFile> file;
};

PrintSpool::PrintSpool(const Document &document, const PrintOptions &options, int fromPage, int toPage)
    : d(std::make_unique<Impl>(options))
{
    if (!d->dir.isValid())
        throw ui::UserError(text("Não foi possível preparar a impressão."), d->dir.errorString());
    // The pages say their own size and orientation; the queue is told which paper that is.
    const QSizeF size = document.pageSize;
    d->options.landscape = size.width() > size.height();
    const QPageSize paper(d->options.landscape ? size.transposed() : size, QPageSize::Millimeter, QString(),
                          QPageSize::FuzzyMatch);
    d->options.media = paper.id() == QPageSize::Custom ? QString() : paper.key();
    // A page list typed in the print dialog ("2-3,7") is picked by the queue from the file's pages
    // by their numbers: the file then starts at the report's first page.
    const bool queuePicksPages = std::any_of(options.queueOptions.begin(), options.queueOptions.end(),
                                             [](const auto &option) { return option.first == u"page-ranges"; });
    d->path = d->dir.filePath(QStringLiteral("job.pdf"));
    PdfInfo info;
    info.title = options.title;
    d->file = std::make_unique<PdfFile>(document, d->path, info, queuePicksPages ? 1 : fromPage, toPage);
}

PrintSpool::~PrintSpool()
{
    d->file.reset();  // the file is closed before its folder goes
}

int PrintSpool::pageCount() const { return d->file ? d->file->pageCount() : 0; }

int PrintSpool::pagesWritten() const { return d->file ? d->file->pagesWritten() : 0; }

bool PrintSpool::writeNext() { return d->file && d->file->writeNext(); }

int PrintSpool::submit()
{
    d->file->finish();
    d->file.reset();
    const int id = PrintSubmitter::instance().submit(d->path, d->options);
    // the queue has its own copy now
    d->dir.remove();
    return id;
}

}  // namespace est03::report
