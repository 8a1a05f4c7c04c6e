#pragma once

#include <QWidget>

// The window of the general stock report.
class TF_REstoqueGeral : public QWidget {
    Q_OBJECT
public:
    explicit TF_REstoqueGeral(QWidget *parent = nullptr);
};

// The report window opened last.
extern TF_REstoqueGeral *F_REstoqueGeral;
