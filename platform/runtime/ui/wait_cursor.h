#pragma once
// Shows the hourglass for the lifetime of the object; restored on every path.

#include <QtGlobal>

namespace platform::runtime {

class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace platform::runtime
