#pragma once

#include <exception>

namespace est03::ui {

// Ends an operation without a word: a check that already told the user what was wrong throws it,
// and the handler guard drops it instead of reporting it.
class Abort : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

}  // namespace est03::ui
