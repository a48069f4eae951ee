#pragma once

#include "ui/form/control.h"

class QTabWidget;

namespace quendral {

/// A part of a layout with conditions of its own. It hides when all that it holds is hidden.
class Panel : public FluentControl<Panel> {
public:
    explicit Panel(QString caption = {});

    QWidget* focusWidget() const override { return nullptr; }
    Shape shape() const override { return Shape::Free; }
    /// The widget that takes its contents.
    virtual QWidget* body() const { return widget(); }

protected:
    QWidget* createWidget() override;
    void showEditable(bool) override {}
    bool showsEditable() const override { return false; }
    bool decideVisible(bool byRule) const override;
    bool allowsEditing() const override;
};

/// A panel under a heading and a rule.
class GroupPanel : public Panel {
public:
    using Panel::Panel;

    QWidget* body() const override { return m_body; }

protected:
    QWidget* createWidget() override;
    void showCaption() override;

private:
    QLabel* m_heading = nullptr;
    QWidget* m_body = nullptr;
};

class tmqframepage;

/// A page frame.
class tmqframe : public Panel {
public:
    explicit tmqframe(bool tabs_show, bool scrolls = false);

    void addPage(tmqframepage& page);
    /// The page in front, or null.
    tmqframepage* currentPage() const;
    /// Goes to the next (1) or previous (-1) page that can be shown.
    void turn(int direction);

    QWidget* focusWidget() const override;

protected:
    QWidget* createWidget() override;
    bool decideVisible(bool byRule) const override { return byRule; }
    void reveal(Control& page) override;
    bool rightClicked() override;

private:
    friend class tmqframepage;

    void pageTurned();

    QTabWidget* m_tabs = nullptr;
    std::vector<tmqframepage*> m_pages;
    bool m_showsTabs;
    bool m_scrolls;
};

/// A page of a page frame.
class tmqframepage : public Panel {
public:
    tmqframepage(QString caption, Action onShown);

    /// Brings it to the front.
    void show();
    /// It is the page in front of its frame.
    bool isInFront() const;
    /// Its tab can no longer be chosen by the user; show() still brings it to the front.
    void refuseTab();

protected:
    void showCaption() override;
    void showEditable(bool editable) override;
    bool showsEditable() const override { return true; }
    void showVisible(bool visible) override;
    bool decideVisible(bool byRule) const override { return byRule; }
    bool showsContents() const override { return !m_frame || isInFront(); }

private:
    friend class tmqframe;

    tmqframe* m_frame = nullptr;
    int m_index = 0;
    Action m_onShown;
    bool m_tabRefused = false;
};

} // namespace quendral
