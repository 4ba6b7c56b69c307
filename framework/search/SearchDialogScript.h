#pragma once
// How the search dialogs are shown modally, with a seam for the demo host's script mode and for
// end-to-end tests: an installed script runs inside the dialog's real modal loop, after everything
// the show queued (a dialog's first search included), and answers it the way a user would, through
// the dialog's own operations. A dialog the script leaves open is cancelled, so a scripted run can
// never hang.

#include <functional>

namespace platform::runtime {
class Form;
}

namespace framework::search {

using SearchDialogScript = std::function<void(platform::runtime::Form& dialog)>;

// Installs a script for every search dialog shown from now on; returns the previous one. An empty
// script restores the interactive modal show.
SearchDialogScript setSearchDialogScript(SearchDialogScript script);

// Shows `dialog` modally and returns its modal result.
int runSearchModal(platform::runtime::Form& dialog);

// Installs a script for its own lifetime (tests).
class ScopedSearchDialogScript
{
public:
    explicit ScopedSearchDialogScript(SearchDialogScript script)
        : m_previous(setSearchDialogScript(std::move(script)))
    { }
    ~ScopedSearchDialogScript() { setSearchDialogScript(std::move(m_previous)); }
    ScopedSearchDialogScript(const ScopedSearchDialogScript&) = delete;
    ScopedSearchDialogScript& operator=(const ScopedSearchDialogScript&) = delete;

private:
    SearchDialogScript m_previous;
};

} // namespace framework::search
