#pragma once

#include "forms/house_look.h"
#include "report_output/report_export.h"

#include <QChar>
#include <QWidget>
#include <functional>
#include <memory>

class QPrinter;

namespace est03::db {
class Query;
}
namespace est03::report {
class Report;
}
namespace est03::ui {
class KeyPreview;
}
namespace est03::report {
class Report;
}

// The base of the module's report windows: the white tool bar with preview, print, export, e-mail
// and close; the guard around preview and print; Enter moving between the filter controls; the
// printer set-up. It produces no report itself: a derived window overrides B_VisualizaClick and
// B_ImprimeClick (one handler may serve both and tell them apart by the sender) and puts its
// filter panel in clientArea(). GUI thread only.
class TF_Print_Form5 : public QWidget {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget *parent = nullptr);
    ~TF_Print_Form5() override;

    // -- Tool bar
    est03::forms::ToolBarStrip *Panel_ToolBar;
    est03::forms::SpeedButton *B_Visualiza;
    est03::forms::SpeedButton *B_Imprime;
    est03::forms::SpeedButton *B_Exportar;  // hidden; a derived window shows it and gives it a task
    est03::forms::SpeedButton *B_Envia;     // hidden; a derived window shows it and gives it a task
    est03::forms::SpeedButton *B_Sair;
    QWidget *ToolButton1;
    std::unique_ptr<QPrinter> PrintDialog1;  // the printer B_ConfiguraClick sets up

    // The area below the tool bar, for the derived window's panel.
    QWidget *clientArea() const { return clientArea_; }

    // The height the window is designed for, and the height it gets: the designed one, or less on
    // a screen whose free area (less a title bar) cannot hold it. A derived window then lets its
    // panel scroll below the tool bar, which stays in view.
    void setFormHeight(int height);
    int formHeight() const { return formHeight_; }

    // -- Output-button guard
    // True while the derived window's preview or print handler runs.
    bool BotaoClicado = false;
    // The handlers the guard calls: the window's own B_VisualizaClick and B_ImprimeClick, saved
    // when the guard was installed.
    using ClickHandler = std::function<void(QObject *Sender)>;
    ClickHandler EventoVisualizaFilho;
    ClickHandler EventoImprimeFilho;

    // What the buttons run. Each commits the focused control through its exit handler first (a
    // failure there ends the click), drops a click that arrives while one is served (silent
    // cancellation), then runs the saved handler with the button as sender and releases the guard
    // however the handler ends; its exception goes on to the application's error handler.
    void VisualizaProtegido(QObject *Sender);
    void ImprimeProtegido(QObject *Sender);

    // -- Handlers
    // Preview and print: nothing here; derived windows override them.
    virtual void B_VisualizaClick(QObject *Sender);
    virtual void B_ImprimeClick(QObject *Sender);
    // Closes the window.
    virtual void B_SairClick(QObject *Sender);
    // Closes the window; for a derived window's own close button.
    void ToolButton6Click(QObject *Sender);
    // The printer set-up dialog on PrintDialog1 (page range allowed); its answer is not used.
    void B_ConfiguraClick(QObject *Sender);
    // Runs the preview window on a report whose device is the screen: created as the module's
    // preview (F_Preview), shown modally until the user closes it, released afterwards, also when
    // it raises (the error goes on).
    void Preview(QObject *Sender, est03::report::Report &Report);
    // Enter: next control, next grid column (wrapping to the first), a memo keeps it.
    virtual void FormKeyPress(QObject *Sender, QChar &Key);

    // -- Export
    // The export services the buttons below use. The exports run in steps behind a progress dialog
    // with Cancel; a cancelled export says nothing, leaves nothing under `caminho` and a file already
    // there as it was.
    est03::output::ReportExport XLS;
    // Every row of the query (from its first) to the xlsx file, each cell typed by its value; an
    // existing file is replaced. Then offers to open the file. Any failure is reported by the
    // "Erro ao Gerar Arquivo! ..." message and leaves nothing under `caminho`; nothing is thrown.
    void exportar_excel2(est03::db::Query &Q_Registro, const QString &caminho);
    // The first NumeroTotalColunas fields (0: all) to the xlsx file, each value judged by its text,
    // columns widened to their contents; asks before replacing a file; ends with "Relatório
    // exportado com sucesso". Throws when the file cannot be written (nothing left under `caminho`).
    void exportar_excel(est03::db::Query &Q_Registro, const QString &caminho, int NumeroTotalColunas);
    // The report's pages to the PDF file; asks before replacing a file (No: no output); leaves the
    // report on the "PDF" device; ends with "Relatório exportado com sucesso". Throws when the file
    // cannot be written (nothing left under `caminho`).
    void exportar_pdf(est03::report::Report &ppRelatorio, const QString &caminho);
    // The export form (TF_RelatorioExportar) shown modally on these three, released when it closes.
    void exportar_relatorio(est03::db::Query &Q_Registro, est03::report::Report &ppRelatorio,
                            int NumeroTotalColunas);
    // The saved spreadsheet in the desktop's spreadsheet application, else the ".:: Advertência ::."
    // warning; the file stays.
    void AbrePlanilha(const QString &caminho);

protected:
    // Installs the output-button guard; runs at creation, without processing pending events.
    void FormCreate(QObject *Sender);
    // Runs each time the window is shown; overrides call the base first.
    virtual void FormShow(QObject *Sender);

    // Sets the window's texts in the interface language; runs again when the language changes.
    // Overrides call the base first.
    virtual void retranslateUi();
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void runProtected(const ClickHandler &handler, QObject *sender);

    QWidget *clientArea_;
    est03::ui::KeyPreview *keyPreview_;
    bool centred_ = false;
    int formHeight_ = 0;
};
