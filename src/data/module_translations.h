#pragma once

namespace est03::ui {
class LanguageDispatcher;
}

namespace est03::data {

// Registers with `dispatcher` everything that speaks the module's three languages: for Portuguese
// (1), Spanish (2) and English (3), Qt's own catalogue (the standard buttons, the file and print
// dialogs) and, for Spanish and English, the module's translations. A missing catalogue is
// reported on stderr and leaves those texts in Qt's English. The report window and the batch mode
// both register here, so a page prints the same words either way.
void addModuleTranslations(ui::LanguageDispatcher &dispatcher);

}  // namespace est03::data
