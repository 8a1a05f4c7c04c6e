#pragma once

#include "report_output/C_Print_Form5.h"

// The window of the general stock report.
class TF_REstoqueGeral : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_REstoqueGeral(QWidget *parent = nullptr);

protected:
    void retranslateUi() override;
};

// The report window opened last.
extern TF_REstoqueGeral *F_REstoqueGeral;
