/*
 * Records how a form is arranged without building anything; LayoutBuilder reads the fields later.
 * Each setter returns the same object, so that calls can be chained on a temporary.
 */
#include "ui/layout/layout.h"

namespace quendral {

Layout::Layout(Kind kind, QString caption, std::vector<Layout> items)
    : m_kind(kind), m_caption(std::move(caption)), m_items(std::move(items))
{
}

Layout& Layout::add(Layout item)
{
    m_items.push_back(std::move(item));
    return *this;
}

Layout& Layout::named(const QString& name)
{
    // A name also keeps a column from being merged into the one around it: the builder gives it a
    // panel of its own.
    m_name = name;
    return *this;
}

Layout& Layout::visibleWhen(Predicate condition)
{
    m_visibleWhen = std::move(condition);
    return *this;
}

Layout& Layout::enabledWhen(Predicate condition)
{
    m_enabledWhen = std::move(condition);
    return *this;
}

Layout& Layout::onlyIf(bool condition)
{
    // The condition is tested once, here. The builder then skips the item with all that it holds,
    // and a later true does not bring it back.
    if (!condition)
        m_kind = Kind::Nothing;
    return *this;
}

Layout& Layout::onShown(Action action)
{
    m_onShown = std::move(action);
    return *this;
}

Layout& Layout::as(PageRef& page)
{
    m_pageRef = &page;
    return *this;
}

Layout& Layout::as(Control*& panel)
{
    // Only the address is kept, so the pointer must still exist when the builder fills it in.
    m_panel = &panel;
    return *this;
}

Layout& Layout::always()
{
    m_status = FormStatus::Plain;
    return *this;
}

Layout& Layout::withoutTabs()
{
    m_tabs = false;
    return *this;
}

Layout& Layout::scrollingTabs()
{
    m_scrollingTabs = true;
    return *this;
}

Layout& Layout::shownByProgram()
{
    m_shownByProgram = true;
    return *this;
}

Layout& Layout::keptInSight()
{
    m_keptInSight = true;
    return *this;
}

Layout& Layout::atStart()
{
    m_atStart = true;
    return *this;
}

Layout& Layout::builtWhenShown()
{
    m_builtWhenShown = true;
    return *this;
}

} // namespace quendral
