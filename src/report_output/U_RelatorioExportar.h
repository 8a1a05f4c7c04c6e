#pragma once

#include "forms/C_Consult_Form5.h"

#include <QString>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class TF_Print_Form5;

namespace est03::db {
class Query;
}
namespace est03::report {
class Report;
}

// The export form: a format, spreadsheet or PDF, and a file path; "Sa&lvar" writes the query's rows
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
    int NumeroTotalColunas = 0;  // handed over with the data; not used here

    QLabel *Label1;
    QComboBox *cxComboFormaExportar;  // item 0 "Excel", item 1 "PDF"
    QLabel *Label11;
    QLineEdit *caminho;
    est03::forms::SpeedButton *b_arquivo;

    // The save dialog; a name chosen without an extension gets ".xlsx".
    void b_arquivoClick(QObject *Sender);
    // "Sa&lvar": an empty path is refused with a message and the focus goes to it; "PDF" writes the
    // report to the path (followed by ".pdf" when its name has no extension), "Excel" the query's
    // rows to the path.
    void B_LocalizaClick(QObject *Sender) override;

protected:
    // Selects "Excel" each time the window is shown.
    void FormShow(QObject *Sender) override;
    void retranslateUi() override;

private:
    // The report form base whose export services do the writing, created with the window and
    // released with it.
    std::unique_ptr<TF_Print_Form5> F_Print_Form5;
};
