#include "platform/ui/progress_dialog.h"

#include <QApplication>
#include <algorithm>
#include <QEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace est03::ui {

ProgressDialog::ProgressDialog(const QString &title, QWidget *parent)
    : QDialog(parent ? parent : QApplication::activeWindow())
{
    setObjectName(QStringLiteral("ProgressDialog"));
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setMinimumWidth(360);

    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("progressLabel"));
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("progressBar"));
    bar_->setRange(0, 0);
    bar_->setTextVisible(false);
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    cancelButton_->setAutoDefault(false);
    connect(cancelButton_, &QPushButton::clicked, this, &ProgressDialog::cancel);

    auto *column = new QVBoxLayout(this);
    column->addWidget(label_);
    column->addWidget(bar_);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancelButton_);
    column->addLayout(buttons);
    retranslate();
}

ProgressDialog::~ProgressDialog()
{
    // the window the work was started from takes the keys again, as it had them before
    const bool wasShown = isVisible();
    hide();
    if (wasShown && previous_ && previous_->isVisible()) {
        QApplication::setActiveWindow(previous_);
        previous_->activateWindow();
    }
}

void ProgressDialog::retranslate() { cancelButton_->setText(tr("Cancelar")); }

void ProgressDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void ProgressDialog::setLabelText(const QString &text) { label_->setText(text); }

void ProgressDialog::setTotal(int total)
{
    // a bar from 0 to 0 moves to and fro: work goes on, its end not known yet
    bar_->setRange(0, std::max(0, total));
    bar_->setTextVisible(total > 0);
}

void ProgressDialog::setValue(int value)
{
    if (bar_->maximum() > 0)
        bar_->setValue(std::min(value, bar_->maximum()));
}

int ProgressDialog::total() const { return bar_->maximum(); }

int ProgressDialog::value() const { return bar_->value(); }

void ProgressDialog::cancel()
{
    cancelled_ = true;
}

void ProgressDialog::reject()
{
    // the dialog goes away with its job, never before: closing it asks the job to stop
    cancel();
}

bool ProgressDialog::run(const Step &step, std::chrono::milliseconds interval)
{
    if (cancelled_)
        return false;
    if (!isVisible()) {
        previous_ = QApplication::activeWindow();
        show();
    }
    QEventLoop loop;
    QTimer timer;
    timer.setInterval(interval);
    std::exception_ptr error;
    bool finished = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        if (!cancelled_) {
            try {
                finished = !step();
            } catch (...) {
                error = std::current_exception();
            }
        }
        if (cancelled_ || finished || error) {
            timer.stop();
            loop.quit();
        }
    });
    timer.start();
    loop.exec();
    if (error)
        std::rethrow_exception(error);
    // work that finished is done, even when a click on Cancel came too late to stop it
    return finished;
}

}  // namespace est03::ui
