#pragma once

#include "forms/C_Global_Form5.h"

#include <QChar>

class QAction;
class QMenu;

namespace est03::ui {
class KeyPreview;
}

// The single form: "&Sair" first on the tool bar and Esc to close, Enter moving from field to
// field, a sizeable window. GUI thread only.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);
    ~TF_Single_Form5() override;

    est03::forms::SpeedButton *B_Sair;
    QMenu *PopupMenu3;
    QAction *Sair1;

    // Closes the window.
    virtual void B_SairClick(QObject *Sender);
    // Esc: clicks B_Sair.
    void Sair1Click(QObject *Sender);
    // Enter as Tab (the window sees its controls' keys first).
    virtual void FormKeyPress(QObject *Sender, QChar &Key);

protected:
    // Handlers descendants call first from their own; none has a visible effect here.
    void FormCreate(QObject *Sender);
    virtual void FormShow(QObject *Sender);
    void FormDestroy(QObject *Sender);

    void retranslateUi() override;
    void showEvent(QShowEvent *event) override;

private:
    est03::ui::KeyPreview *keyPreview_;
};
