#pragma once

#include "forms/C_Form5.h"
#include "platform/db/query.h"

#include <memory>

namespace est03::forms {
class DataGrid;
}
namespace est03::report {
class Document;
class QueryPipeline;
class Report;
}  // namespace est03::report
class QPrinter;

// The accounting inconsistencies the database recorded, in a grid with their count, printable as
// a report. Opened only by the error dialog, for one showing. GUI thread only.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    // The current company's name and the period "server date a server date", for the report.
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    QWidget *ToolButton2;
    est03::forms::SpeedButton *B_Imprime;
    est03::db::Query Q_Inconsistencia;
    est03::forms::DataGrid *cxGrid1;
    std::unique_ptr<est03::report::Report> Relatorio;
    std::unique_ptr<QPrinter> printer;  // what the print dialog sets up

    // Prints the report after the print dialog (nothing when it is cancelled).
    void B_ImprimeClick(QObject *Sender);
    // Fills the header's company and period.
    void RelatorioBeforePrint();
    // The report's pages, as B_ImprimeClick prints them.
    std::shared_ptr<est03::report::Document> generateRelatorio();

protected:
    void FormCreate(QObject *Sender);
    void FormShow(QObject *Sender) override;
    void retranslateUi() override;

private:
    std::unique_ptr<est03::report::QueryPipeline> Q_Relatorio;
};
