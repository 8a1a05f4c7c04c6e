#pragma once

#include <QDialog>
#include <QPointer>
#include <chrono>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace est03::ui {

// Long work of a window (printing, exporting) done in steps behind a modal dialog that tells how
// far it has come and offers Cancel. The steps run from the message loop, so the host's windows
// keep painting and its timers keep firing while the work goes on; the dialog's modality keeps the
// user from starting anything else of the module meanwhile. GUI thread only.
class ProgressDialog : public QDialog {
    Q_OBJECT
public:
    // One step of the work, short enough that the window answers between two; true while there is
    // more to do.
    using Step = std::function<bool()>;

    // The dialog is parented to `parent`, or to the active window when there is none.
    explicit ProgressDialog(const QString &title, QWidget *parent = nullptr);
    ~ProgressDialog() override;

    // What is being done, above the bar ("Gerando páginas...").
    void setLabelText(const QString &text);
    // The bar's end; 0 while the total is not known (the bar then only shows that work goes on).
    void setTotal(int total);
    void setValue(int value);
    int total() const;
    int value() const;

    // Shows the dialog and runs `step` from the message loop until it returns false (true comes
    // back) or the user cancels (false comes back; the step running then ends first, no other one
    // begins). An exception from a step ends the run and propagates from here. The dialog stays up
    // between runs, so that one job can run its phases one after the other; it goes away with the
    // object. `interval` spaces the steps of work that is done elsewhere and only waited for.
    bool run(const Step &step, std::chrono::milliseconds interval = std::chrono::milliseconds(0));

    // As the Cancel button: the run ends after the step under way.
    void cancel();
    bool cancelled() const { return cancelled_; }

    QPushButton *cancelButton() const { return cancelButton_; }

    // How long one step of work should take: the window answers within it.
    static constexpr std::chrono::milliseconds stepBudget{40};

protected:
    void reject() override;  // Esc and the window's close button cancel
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    QLabel *label_;
    QProgressBar *bar_;
    QPushButton *cancelButton_;
    bool cancelled_ = false;
    QPointer<QWidget> previous_;  // the active window when the dialog showed
};

}  // namespace est03::ui
