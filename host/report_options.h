#pragma once

#include "stock_report/filter_panel_state.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace est03::host {

// A command-line option of `est03-host report` that cannot be read; the message names the option.
class OptionError : public std::runtime_error {
public:
    explicit OptionError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

// The filter panel as the report command's options set it, and where the report goes.
struct ReportOptions {
    FilterPanelState panel;
    bool warehouseGiven = false;  // otherwise the company's default warehouse, as the window does
    bool addressStructureGiven = false;
    QString pdf;
    QString xlsx;
    bool print = false;
    int language = 1;  // of the captions, titles and echoes the report prints: 1 pt, 2 es, 3 en
};

// Reads the options that follow the database file. Throws OptionError.
ReportOptions parseReportOptions(const QStringList &args);

// One line per option with the caption of the panel control it fills.
QString reportOptionsHelp();

}  // namespace est03::host
