#pragma once

#include <QChar>

class QWidget;

namespace est03::forms {

// Enter in a window of the module (the key-preview of the base forms). In a data grid the next
// column is selected, from the last back to the first, the row kept, and the key goes on to the
// grid. In a multi-line text box the key is left alone. Anywhere else it is swallowed and the
// focus moves to the next control as with Tab (from the last back to the first).
// `key` is the previewed character: any but a carriage return is left alone.
void enterAsTab(QWidget *window, QWidget *control, QChar &key);

}  // namespace est03::forms
