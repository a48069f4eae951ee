#pragma once

#include "ui/controls/popup_menu.h"
#include "ui/form/control.h"

class QPushButton;

namespace quendral {

/// A push button. An "&" in the caption marks its access key.
class tmqbutton : public FluentControl<tmqbutton> {
public:
    tmqbutton(QString caption, Action action);

    /// An icon of the Breeze theme, by name. Without a caption, give a tool tip too.
    tmqbutton& icon(const QString& name) { return set(m_icon, name); }
    /// Enter presses it, from any field.
    tmqbutton& byDefault() { return set(m_default, true); }
    /// Esc and the close box press it, and what is being typed is not checked first.
    tmqbutton& cancels() { return set(m_cancels, true).withoutValidation(); }
    /// What is being typed is not checked first.
    tmqbutton& withoutValidation() { return set(m_skipsValidation, true); }
    /// A key that presses it from anywhere on the form; the tool tip names it.
    tmqbutton& shortcut(QKeyCombination key) { return set(m_shortcut, key); }
    /// Drawn in the accent colour, as the main action of the form.
    tmqbutton& primary() { return set(m_primary, true); }
    /// Large, for a finger or a hurried hand.
    tmqbutton& large() { return set(m_large, true); }

    /// Narrow, for a caption of a few characters.
    tmqbutton& compact() { return set(m_compact, true); }

    bool isDefault() const { return m_default; }
    bool isCancel() const { return m_cancels; }
    bool canBePressed() const;
    /// Presses it, unless it is disabled or hidden.
    void click();

    Shape shape() const override { return Shape::Indented; }

protected:
    QWidget* createWidget() override;
    void showCaption() override;
    bool keyPressed(const QKeyEvent& key) override;
    bool skipsValidation() const override { return m_skipsValidation; }

    QPushButton* m_button = nullptr;

private:
    Action m_action;
    QString m_icon;
    std::optional<QKeyCombination> m_shortcut;
    bool m_default = false;
    bool m_cancels = false;
    bool m_skipsValidation = false;
    bool m_primary = false;
    bool m_large = false;
    bool m_compact = false;
};

/// The button that has a role (`&tmqbutton::isCancel`) and can be pressed now, or null.
tmqbutton* buttonFor(const tmqform& form, bool (tmqbutton::*role)() const);

/// A button that opens a menu of the items whose condition holds at that moment.
class tmqbuttonmenu : public FluentControl<tmqbuttonmenu, tmqbutton> {
public:
    explicit tmqbuttonmenu(QString caption);

    /// Adds an item; its caption is Dutch text or "$code".
    tmqbuttonmenu& item(const QString& caption, Action action, Predicate offeredWhen = {});
    tmqbuttonmenu& submenu(const QString& caption, std::vector<MenuItem> items);
    tmqbuttonmenu& separator();

private:
    void open();

    std::vector<MenuItem> m_items;
};

} // namespace quendral
