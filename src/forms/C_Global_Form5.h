#pragma once

#include "forms/house_look.h"

#include <QWidget>

// The top of the module's ordinary windows: the white tool-bar strip closed by a line, with a thin
// panel at the left end of the tool bar. No behaviour of its own. Descendants put their controls
// in clientArea() and their buttons on the strip. GUI thread only.
class TF_Global_Form5 : public QWidget {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);

    est03::forms::ToolBarStrip *Panel_ToolBar;
    QWidget *Panel_Separator_1;

    // The area below the tool bar.
    QWidget *clientArea() const { return clientArea_; }

protected:
    // Sets the window's texts in the interface language; runs again when the language changes.
    // Overrides call the base first.
    virtual void retranslateUi();
    void changeEvent(QEvent *event) override;

private:
    QWidget *clientArea_;
};
