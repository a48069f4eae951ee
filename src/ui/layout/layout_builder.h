#pragma once

#include <QSet>

#include "ui/layout/form_window.h"
#include "ui/layout/layout.h"

class QBoxLayout;

namespace quendral {

class Panel;

/// Marks the box of an option group whose options stand side by side, which may put them below each other.
inline constexpr auto optionsAcrossProperty = "optionsAcross";
/// Marks such a box once its options stand below each other.
inline constexpr auto optionsBelowProperty = "optionsBelow";
/// Marks a label of a text of its own, such as a message, which may wrap where its window is narrow.
inline constexpr auto wrapsWhereNarrowProperty = "wrapsWhereNarrow";

/// Turns a `Layout` into widgets, and enters its controls in the form in their order.
class LayoutBuilder {
public:
    /// Builds inside `container` (null at the top), with a label column of its own.
    LayoutBuilder(tmqform& form, Control* container);
    /// Builds inside `container`, with the labels in `labels`.
    LayoutBuilder(tmqform& form, Control* container, FormWindow::LabelColumn& labels);

    /// Lays the items out in the widget, below each other. True when one of them takes the room that is left.
    bool fill(QWidget* widget, const Layout& layout, int margin);

    /// Adds the names of the places in a layout, in lower case, whether they are left out or not.
    static void addPlaces(const Layout& layout, QSet<QString>& into);
    /// Puts the `Columns` of a window below each other, the widest first, unless putting the rows of buttons that
    /// make them too wide on more lines is enough; then lets its rows of tabs scroll, its
    /// rows of buttons go on over more lines, its captions wrap beyond 14 characters, its matrices put their last
    /// columns below the first, the options of its option groups go below each other and its messages wrap, until it
    /// needs no more than `width`, or nothing is left to narrow. True when it changed one.
    static bool narrowTo(QWidget& window, int width);
    /// Puts the rows of buttons that `narrowTo` spread over more lines back on one line, for a window that has come
    /// to have more room. True when it did so with one.
    static bool unfoldButtons(QWidget& window);
    /// Makes every layout of a window ask anew what its contents need. A change deep inside, such as labels that
    /// widen to line up with those of another column or a side button that a refresh shows, reaches the lines around
    /// it only once Qt lays out the window in sight: measured before it shows, or just after its arrangement changed,
    /// the window would seem smaller than it is.
    static void remeasure(QWidget& window);

    /// Lays out in a panel what a layout with conditions holds. True when it takes the room that is left.
    bool fillPanel(Panel& panel, const Layout& item, bool indents);

private:
    friend class FoldedPart;
    using Kind = Layout::Kind;
    using Items = std::vector<const Layout*>;

    LayoutBuilder inside(Control& container) const;
    Items present(const Layout& layout, bool flattenColumns) const;
    void collect(const Layout& item, bool flattenColumns, Items& into) const;
    bool hasLabel(const Layout& item) const;
    static bool hasConditions(const Layout& item);

    bool addColumn(QBoxLayout* box, const Items& items);
    bool addItem(QBoxLayout* box, const Layout& item, bool indents);
    bool addArrangement(QBoxLayout* box, const Layout& item, bool indents);
    bool addSingle(QBoxLayout* box, const Layout& item, bool indents);
    void addLine(QBoxLayout* box, const Items& items, bool indents);
    bool addToLine(QBoxLayout* line, const Layout& item, QLabel* label);
    void addButtons(QBoxLayout* box, const Layout& buttons);
    bool addColumns(QBoxLayout* box, const Layout& columns);
    void addMatrix(QBoxLayout* box, const Layout& matrix);
    bool addPanel(QBoxLayout* box, Panel& panel, const Layout& item, bool indents);
    void addPages(QBoxLayout* box, const Layout& pages);

    QWidget* create(Control& control);
    QWidget* create(Panel& panel, const Layout& item);
    QLabel* labelFor(Control& control);
    QLabel* alignedLabelFor(const Layout& item, bool indents);

    tmqform& m_form;
    Control* m_container;
    FormWindow::LabelColumn* m_labels;
};

} // namespace quendral
