#pragma once

#include "stock_report/filter_panel_fields.h"
#include "stock_report/filter_panel_state.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace est03::host {

// A command-line option of `est03-host report` that cannot be read; the message names the option.
using OptionError = est03::OptionError;

// The filter panel as the report command's options set it, and where the report goes.
struct ReportOptions {
    FilterPanelState panel;
    QSet<QString> given;  // the names of the panel's options on the command line
    QString pdf;
    QString xlsx;
    bool print = false;
    int language = 1;  // of the captions, titles and echoes the report prints: 1 pt, 2 es, 3 en
};

// Reads the options that follow the database file. Throws OptionError.
ReportOptions parseReportOptions(const QStringList &args);

// One line per option: the panel's, top to bottom, each with the caption of the control it fills, then
// where the report goes.
QString reportOptionsHelp();

}  // namespace est03::host
