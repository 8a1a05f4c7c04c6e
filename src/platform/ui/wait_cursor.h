#pragma once

namespace est03::ui {

// The hourglass while database work runs; the previous cursor comes back however the scope is left.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool active_;
};

}  // namespace est03::ui
