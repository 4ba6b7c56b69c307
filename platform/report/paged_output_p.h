#pragma once
// Private to the engine: draws a range of pages on a paged device.
#include <atomic>

class QPagedPaintDevice;

namespace platform::report {
class Document;
}

namespace platform::report::detail {

// Sets the device's page size from the document, then draws pages
// [from, to] (0-based, inclusive). False when cancelled. Throws
// platform::runtime::Exception when the device refuses a page or its end.
bool renderPages(const Document& document, QPagedPaintDevice& device, int from, int to,
    const std::atomic<bool>* cancel);

} // namespace platform::report::detail
