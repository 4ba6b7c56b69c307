#pragma once
#include "units.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::report {

class Component;
namespace detail {
    class Generator;
}

enum class BandKind { Title, PageHeader, Detail, GroupHeader, GroupFooter, PageFooter, Summary };

// A horizontal strip of a report holding components. Its height is fixed,
// or (stretch on, the default) grows to hold word-wrapped texts that do not
// fit. A before-print handler runs each time the band is about to print and
// may change texts, images, check boxes and the visibility of the band and
// of its components.
class Band
{
public:
    explicit Band(BandKind kind);
    ~Band();
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandKind kind() const { return m_kind; }

    void setHeight(double heightMm) { m_height = mm(heightMm); }
    Length height() const { return m_height; }
    void setStretch(bool stretch) { m_stretch = stretch; }
    bool stretches() const { return m_stretch; }
    void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }

    // Aligned to the bottom: the band prints at the foot of the page body (just
    // above the page footer) instead of under what was printed before it; on
    // the next page when it does not fit below. Such a band is never split.
    // Meant for the last bands of a form, such as a slip's compensation part.
    void setAlignToBottom(bool align) { m_alignToBottom = align; }
    bool alignsToBottom() const { return m_alignToBottom; }

    void setBeforePrint(std::function<void()> handler) { m_beforePrint = std::move(handler); }

    // Adds a component; the band owns it. Returns it for further settings.
    template <class T, class... Args> T* add(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        m_components.push_back(std::move(component));
        return raw;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    bool isEmpty() const { return m_components.empty() && m_height == 0; }

private:
    friend class detail::Generator;
    BandKind m_kind;
    Length m_height = 0;
    bool m_stretch = true;
    bool m_visible = true;
    bool m_alignToBottom = false;
    std::function<void()> m_beforePrint;
    std::vector<std::unique_ptr<Component>> m_components;
};

} // namespace platform::report
