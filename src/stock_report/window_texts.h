#pragma once

#include <QCoreApplication>

namespace est03 {

// The texts of the report window's checks and messages, wherever they are written: the window
// shows them, so they are translated in its context.
struct WindowTexts {
    Q_DECLARE_TR_FUNCTIONS(TF_REstoqueGeral)
};

}  // namespace est03
