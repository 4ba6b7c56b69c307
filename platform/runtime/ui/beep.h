#pragma once
// The system beep, behind a hook so tests can count refusals.

#include <functional>

namespace platform::runtime {

void beep();

// Installs a replacement for the real beep; returns the previous hook. An
// empty hook restores QApplication::beep().
std::function<void()> setBeepHook(std::function<void()> hook);

} // namespace platform::runtime
