#pragma once

#include "platform/report/data_pipeline.h"
#include "platform/report/layout.h"
#include "platform/report/page.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <chrono>
#include <functional>
#include <memory>

namespace est03::report {

// A layout ready to print: the layout's elements (which before-print handlers change by name),
// its data pipelines and its handlers. generate() turns it into pages.
class Generator;

class Report {
public:
    using Handler = std::function<void(Report &)>;

    explicit Report(ReportLayout layout);
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    ReportLayout &layout() { return layout_; }
    const ReportLayout &layout() const { return layout_; }

    Element &element(const QString &name);  // throws LayoutError when there is none
    Element *findElement(const QString &name);
    Band &band(const QString &name);        // throws LayoutError when there is none
    Band *findBand(const QString &name);

    // The main pipeline; sub-reports find theirs by the name their layout gives, unless a handler
    // hands them one directly (Element::setPipeline).
    void setPipeline(DataPipeline *pipeline) { mainPipeline_ = pipeline; }
    void setPipeline(const QString &name, DataPipeline *pipeline);
    DataPipeline *pipeline() const;
    DataPipeline *pipeline(const QString &name) const;

    // Runs each time the named band is about to print. An exception stops the generation and
    // leaves generate(). generate() refuses a handler for a band the layout does not have.
    void setBeforePrint(const QString &bandName, Handler handler);

    // Rewrites the text a data field prints, after its display format and before "not repeated while
    // unchanged" compares it: for words a query writes into its rows that must print in the
    // language of the page. Without one, fields print their formatted values.
    using FieldText = std::function<QString(const QString &field, const QString &text)>;
    void setFieldText(FieldText fieldText) { fieldText_ = std::move(fieldText); }
    const FieldText &fieldText() const { return fieldText_; }

    void setLocale(const QLocale &locale) { locale_ = locale; }
    const QLocale &locale() const { return locale_; }
    // The date and time the date variables print; by default the moment generate() starts.
    void setPrintDateTime(const QDateTime &when) { printDateTime_ = when; }

    std::shared_ptr<Document> generate();

    // While generating: the band whose handler runs, and the page being filled (1-based, absolute).
    const QString &currentBand() const { return currentBand_; }
    int currentPage() const { return currentPage_; }

private:
    friend class Generator;
    void indexBand(Band &band);
    ReportLayout layout_;
    QHash<QString, Element *> elements_;
    QHash<QString, Band *> bands_;
    QHash<QString, Handler> handlers_;
    QHash<QString, DataPipeline *> pipelines_;
    DataPipeline *mainPipeline_ = nullptr;
    FieldText fieldText_;
    QLocale locale_;
    QDateTime printDateTime_;
    QString currentBand_;
    int currentPage_ = 0;
};

// One generation of a report, done in steps so that a window can show the pages already made
// and keep its message loop running between steps. The pages of document() grow while it runs;
// the last one is still being filled until finished(), and page numbers and page N of M are
// written when it finishes. Destroying it stops the generation. The report must outlive it and
// must not be generated again meanwhile. GUI thread only, like the report's handlers.
class Generation {
public:
    // Reads the first row of the report's pipeline and begins the first page. Errors propagate.
    explicit Generation(Report &report);
    ~Generation();
    Generation(const Generation &) = delete;
    Generation &operator=(const Generation &) = delete;

    // Places rows until a page is complete or the budget is spent, and at the end closes the
    // report. Returns true while there is more to do. A handler's error propagates; the
    // generation is then over.
    bool step(std::chrono::milliseconds budget);
    bool finished() const;
    // Pages that will not change any more but for their page numbers: every page once finished.
    int completePages() const;
    std::shared_ptr<Document> document() const;

private:
    std::unique_ptr<Generator> generator_;
    bool failed_ = false;
};

}  // namespace est03::report
