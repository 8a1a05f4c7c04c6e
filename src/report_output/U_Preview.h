#pragma once

#include <QDialog>

class QAction;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QMenu;
class QToolButton;
class TNumEdit;

namespace est03::forms {
class SpeedButton;
class ToolBarStrip;
}  // namespace est03::forms
namespace est03::report {
class PageViewer;
class Report;
}  // namespace est03::report
namespace est03::output {
class PreviewFindBar;
class PreviewOutline;
}  // namespace est03::output

// The module's preview of a report: the engine's page viewer under a toolbar with paging, a page
// box, a zoom list and printing, a status line and a shortcut menu; a find bar (Ctrl+F, F3 and
// Shift+F3) and an outline pane of the report's groups beside the pages help in a long report. The pages are generated when
// the page box first gets the focus after the window shows, in steps inside the message loop, so
// the first page is on screen while the rest is made; closing the window stops the generation.
// GUI thread only.
class TF_Preview : public QDialog {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget *parent = nullptr);
    ~TF_Preview() override;

    // Attaches the report and shows the window modally, maximised; returns when it closes. The
    // caller has set the report's device to "Screen" and releases the window afterwards.
    void Execute(est03::report::Report &Report);
    // Attaches the report without showing the window (Execute does this first).
    void attach(est03::report::Report &Report);

    // True once the report has been generated into the viewer during the current showing.
    bool Executed = false;

    est03::report::PageViewer *ppViewer1;
    est03::forms::ToolBarStrip *Panel_ToolBar;
    QWidget *ToolBar1;
    est03::forms::SpeedButton *B_Sair;
    est03::forms::SpeedButton *B_Imprime;
    QWidget *ToolButton7;
    QFrame *Panel4;
    QFrame *Panel2;
    QLabel *Label1;
    QToolButton *SpeedButton3;
    QToolButton *SpeedButton4;
    TNumEdit *NumEdit1;
    QToolButton *SpeedButton5;
    QToolButton *SpeedButton6;
    QFrame *Panel3;
    QLabel *Label2;
    QComboBox *AdrockComboBox1;
    QFrame *Panel1;
    QLabel *L_Status;
    QMenu *PopupMenu1;
    QAction *Imprime1;
    QAction *N1;
    QAction *Irparapgina1;
    QAction *Zoom1;
    QAction *N3;
    QAction *Sair1;

    est03::forms::SpeedButton *findButton;     // opens the find bar
    est03::forms::SpeedButton *outlineButton;  // shows or hides the outline pane
    est03::output::PreviewFindBar *findBar;
    est03::output::PreviewOutline *outlinePane;
    QAction *findAction;          // Ctrl+F
    QAction *findNextAction;      // F3
    QAction *findPreviousAction;  // Shift+F3
    QAction *outlineAction;       // checked while the outline pane shows

    void FormShow();
    void NumEdit1Enter();
    void NumEdit1Exit();
    void NumEdit1KeyDown(QKeyEvent *Key);
    void AdrockComboBox1Change();
    void ppViewer1PageChange();
    void ppViewer1StatusChange();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void B_ImprimeClick();
    void B_SairClick();
    void Imprime1Click();
    void Irparapgina1Click();
    void Zoom1Click();
    void Sair1Click();
    // Bound to no control: print from the viewer, close the window.
    void SpeedButton1Click();
    void SpeedButton2Click();
    // Shows or hides the outline pane.
    void showOutline(bool show);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void retranslate();
};

// The preview window the report driver keeps while it shows one; null otherwise.
extern TF_Preview *F_Preview;
