#pragma once

#include "ui/form/form_status.h"
#include "ui/form/hooks.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace quendral {

class Control;
class tmqframepage;

/// A page that its form turns to or asks about. The form keeps it as a member and gives it to the page:
///
///     Page{"Gronden", *m_lots}.as(m_lotsPage)   ...   m_lotsPage.show();
class PageRef {
public:
    /// Brings it to the front; a page that the layout left out stays where it is.
    void show() const;
    /// It is the page in front of its frame.
    bool isInFront() const;
    /// Null until the layout is built, and for a page that it left out.
    tmqframepage* page() const { return m_page; }

private:
    friend class LayoutBuilder;
    tmqframepage* m_page = nullptr;
};

/// What a form holds and how it is arranged: a control, or one of the arrangements below.
/// Labels line up over all the lines and groups of a page or column.
class Layout {
public:
    /// Nothing; takes no room.
    Layout() = default;
    Layout(Control& control) : m_kind(Kind::Single), m_control(&control) {}

    /// Adds an item at the end, for layouts that are made in a loop.
    Layout& add(Layout item);
    /// The name in paths and tests of a group, page or page frame.
    Layout& named(const QString& name);
    /// Shows or enables all that it holds only while the condition holds.
    Layout& visibleWhen(Predicate condition);
    Layout& enabledWhen(Predicate condition);
    /// Left out of the form altogether unless the condition holds now.
    Layout& onlyIf(bool condition);
    /// For a page: runs whenever it comes to the front.
    Layout& onShown(Action action);
    /// For a page: the reference by which the form turns to it.
    Layout& as(PageRef& page);
    /// The panel that holds it all, for a form that works its widget; a group is one, and so is any layout that is
    /// given a condition or asked for its panel.
    Layout& as(Control*& panel);
    /// For a page frame: stays visible while the key of a new record is asked.
    Layout& always();
    /// For a page frame: no tabs; the form turns the pages with their `PageRef`.
    Layout& withoutTabs();
    /// For a page frame: when its tabs do not fit beside each other, arrows beside them scroll them, so that they
    /// do not decide the form's width.
    Layout& scrollingTabs();
    /// For a page: its tab shows but cannot be chosen; the form brings it to the front with its `PageRef`.
    Layout& shownByProgram();
    /// At the top of a form: stays in sight, as a toolbar does, when what lies below it must scroll. Deeper inside,
    /// such as a weighing screen's weight: where the window scrolls and it would lie below what the window shows, it
    /// stands below what scrolls, above the buttons.
    Layout& keptInSight();
    /// For a row of buttons: at the start of its line rather than the end, as buttons that act on what lies below
    /// them; where the window is too narrow for them, they go on lines below each other there too.
    Layout& atStart();
    /// For a part that is folded away until its user asks for it, such as a window's service area: what it holds is
    /// built when its condition first shows it, or when anything asks for one of its controls, so that opening the
    /// window builds nothing that nobody has seen. Its controls keep their names and their place in the tab order.
    Layout& builtWhenShown();

protected:
    enum class Kind { Nothing, Single, Column, Columns, Across, Buttons, Group, Matrix, Pages, Page, Place };
    Layout(Kind kind, QString caption, std::vector<Layout> items);

    QStringList m_headings;

private:
    friend class FoldedPart;
    friend class LayoutBuilder;

    Kind m_kind = Kind::Nothing;
    Control* m_control = nullptr;
    QString m_caption;
    QString m_name;
    std::vector<Layout> m_items;
    Predicate m_visibleWhen;
    Predicate m_enabledWhen;
    Action m_onShown;
    PageRef* m_pageRef = nullptr;
    Control** m_panel = nullptr;
    std::optional<FormStatus> m_status;
    bool m_tabs = true;
    bool m_scrollingTabs = false;
    bool m_shownByProgram = false;
    bool m_keptInSight = false;
    bool m_atStart = false;
    bool m_builtWhenShown = false;
};

/// Items below each other.
struct Column : Layout {
    Column(std::initializer_list<Layout> items = {}) : Layout(Kind::Column, {}, items) {}
};

/// Items side by side, each with labels of its own.
struct Columns : Layout {
    Columns(std::initializer_list<Layout> items = {}) : Layout(Kind::Columns, {}, items) {}
};

/// Controls on one line; the label of the first stands in the label column.
struct Across : Layout {
    Across(std::initializer_list<Layout> items = {}) : Layout(Kind::Across, {}, items) {}
};

/// A line of buttons at the right; as the last item, at the bottom.
struct Buttons : Layout {
    Buttons(std::initializer_list<Layout> items = {}) : Layout(Kind::Buttons, {}, items) {}
};

/// A column in a frame with a caption. It hides when all that it holds is hidden.
struct Group : Layout {
    template <class... Items>
    explicit Group(const QString& caption, Items&&... items) : Layout(Kind::Group, caption, {Layout(items)...})
    {
    }
};

/// Lines (`Across`) whose controls line up under headings. A line's first caption is its label.
struct Matrix : Layout {
    template <class... Lines>
    explicit Matrix(const QStringList& headings, Lines&&... lines) : Layout(Kind::Matrix, {}, {Layout(lines)...})
    {
        m_headings = headings;
    }
};

/// A page frame.
struct Pages : Layout {
    Pages(std::initializer_list<Layout> pages = {}) : Layout(Kind::Pages, {}, pages) {}
};

/// A column on a tab of `Pages`.
struct Page : Layout {
    template <class... Items>
    explicit Page(const QString& caption, Items&&... items) : Layout(Kind::Page, caption, {Layout(items)...})
    {
    }
};

/// The name of a `Place`. A form declares each of its places once, as a constant that its layout and the subclasses
/// that fill it share, so that a misspelt place is a compile error:
///
///     struct Places { static constexpr PlaceName afterPlate{"afterPlate"}; };   ...   Place{Places::afterPlate}
///     fill(Places::afterPlate, field(...));                                           (in a subclass's layout())
struct PlaceName {
    const char* name;
};

/// A spot that a subclass can fill with `tmqform::fill`; it holds `standard` until then.
struct Place : Layout {
    explicit Place(PlaceName name, const Layout& standard = {}) : Layout(Kind::Place, name.name, {standard}) {}
};

} // namespace quendral
