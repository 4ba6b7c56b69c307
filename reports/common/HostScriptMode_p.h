#pragma once
// The module under a host's script (HostChannel.h): nobody sits at the
// screen, so every message box and the error window are written to standard
// output and answered with their default button, a preview reports its page
// count and closes, and printing writes a PDF file into the host's folder.
// The host learns which print and preview actions happened.

namespace korvo::module {

// Installs the seams when the host asked for its script mode; does nothing
// otherwise. Runs once, at the module's start-up.
void installHostScriptMode();

} // namespace korvo::module
