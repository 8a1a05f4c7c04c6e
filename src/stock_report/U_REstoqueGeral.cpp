#include "stock_report/U_REstoqueGeral.h"

TF_REstoqueGeral *F_REstoqueGeral = nullptr;

TF_REstoqueGeral::TF_REstoqueGeral(QWidget *parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("F_REstoqueGeral"));
    setWindowTitle(QStringLiteral("EST03 - Estoque Físico de Produto Acabado"));
    resize(626, 718);
}
