#include "stock_report/U_REstoqueGeral.h"

TF_REstoqueGeral *F_REstoqueGeral = nullptr;

TF_REstoqueGeral::TF_REstoqueGeral(QWidget *parent) : TF_Print_Form5(parent) {
    setObjectName(QStringLiteral("F_REstoqueGeral"));
    setFixedSize(626, 718);
    TF_REstoqueGeral::retranslateUi();
}

void TF_REstoqueGeral::retranslateUi() {
    TF_Print_Form5::retranslateUi();
    setWindowTitle(tr("EST03 - Estoque Físico de Produto Acabado"));
}
