#pragma once

#include <QStringList>

// The commands of est03-host. Each takes the arguments that follow its name on the command line and
// returns the process exit code (0 success, 1 failure, 2 wrong usage); each lives in its own
// <name>_command.cpp. A new command is declared here and gets one line in the table of main.cpp.

// The company a host session works in when the command line names none: the ERP's login company.
// The report window takes its default warehouse and its logo from the session's company, so the
// batch report starts its session in the same one.
inline constexpr const char *kSessionCompany = "1";

int runCreateDbCommand(const QStringList &args);  // create-db FILE|URI [--boxes N] [--seed S] [--today YYYY-MM-DD]
int runInfoCommand(const QStringList &args);      // info FILE|URI
int runSqlCommand(const QStringList &args);       // sql FILE|URI STATEMENT [--param NAME=VALUE ...]
int runOpenCommand(const QStringList &args);      // open FILE|URI [--modeless] [--language N] [--company N]
int runReportCommand(const QStringList &args);    // report FILE|URI [options] --pdf OUT | --xlsx OUT | --print
int runCompareCommand(const QStringList &args);   // compare A B [--grouping N]
