#pragma once

#include "forms/C_Consult_Form5.h"
#include "report_output/report_export.h"

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;

namespace est03::db {
class Query;
}
namespace est03::report {
class Report;
}

// The export form: a format, spreadsheet or PDF, and a file path; "&Salvar" writes the query's rows
// or the report's pages there through the export services, and the window stays open for another
// save. Modal, created for one use. GUI thread only.
class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget *parent = nullptr);
    ~TF_RelatorioExportar() override;

    // What to export, set by the caller before the window is shown; neither is owned.
    est03::db::Query *Q_Registro = nullptr;
    est03::report::Report *ppRelatorio = nullptr;
    int NumeroTotalColunas = 0; // handed over with the data; not used here

    QLabel *Label1;
    QComboBox *cxComboFormaExportar; // item 0 "Excel", item 1 "PDF"
    QLabel *Label11;
    QLineEdit *caminho;
    est03::forms::SpeedButton *b_arquivo;

    // The save dialog; a name chosen without an extension gets ".xlsx".
    void b_arquivoClick(QObject *Sender);
    // "&Salvar": an empty path is refused with a message and the focus goes to it; "PDF" writes the
    // report to the path followed by ".pdf" (always appended), "Excel" the query's rows to the path.
    void B_LocalizaClick(QObject *Sender) override;

protected:
    // Selects "Excel" each time the window is shown.
    void FormShow(QObject *Sender) override;
    void retranslateUi() override;

private:
    // The export services, with their own workbook for the lifetime of the window: each save
    // through one opening of the window adds an empty sheet, a new opening starts afresh.
    est03::output::ReportExport exports_;
};

namespace est03::output {

// The export form opened modally on what to export, released when it closes: what the report
// forms' "exportar_relatorio" does.
void showExportForm(db::Query &Q_Registro, report::Report &ppRelatorio, int NumeroTotalColunas);

} // namespace est03::output
