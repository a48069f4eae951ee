#pragma once

#include "ui/controls/choices.h"

class QButtonGroup;
class QComboBox;
class QListWidget;
class QTreeWidget;

namespace quendral {

/// A drop-down list. Typing selects the first choice that begins with what was typed.
class tmqcombo : public FluentChoice<tmqcombo> {
public:
    tmqcombo(QString caption, Binding source, ChoiceSource choices);

    /// Backspace and Del leave it without a choice.
    tmqcombo& allowEmpty() { return set(m_allowEmpty, true); }
    /// A text that is not in the list may be typed; it is then added to the list.
    tmqcombo& allowInput() { return set(m_allowInput, true); }
    /// The list drops down as soon as it gets the focus.
    tmqcombo& autoDropDown() { return set(m_autoDropDown, true); }
    /// The room on screen, in characters.
    tmqcombo& width(int characters) { return set(m_characters, characters); }
    /// Where its window has not that room, it makes do with so many characters.
    tmqcombo& narrowsTo(int characters) { return set(m_leastCharacters, characters); }

protected:
    QWidget* createWidget() override;
    void showChoices() override;
    void showCurrent(int index) override;
    void showEditable(bool editable) override;
    bool storeInput() override;
    void entered() override;
    bool keyPressed(const QKeyEvent& key) override;
    bool keepsKey(const QKeyEvent& key) const override;
    bool rightClicked() override;

private:
    void allowTyping();
    bool searchKeyPressed(const QKeyEvent& key);
    void toggleAutosearch();

    QComboBox* m_combo = nullptr;
    QString m_searchstring;
    QStringList m_typedTexts;
    int m_characters = 0;
    int m_leastCharacters = 0;
    bool m_allowEmpty = false;
    bool m_allowInput = false;
    bool m_autoDropDown = false;
};

/// Radio buttons, side by side unless told otherwise.
class tmqoptiongroup : public FluentChoice<tmqoptiongroup> {
public:
    tmqoptiongroup(QString caption, Binding source, ChoiceSource choices);

    /// Below each other, in so many columns.
    tmqoptiongroup& vertical(int columns = 1) { return set(m_columns, columns); }
    /// Drawn as a row of large push buttons of which one stays down.
    tmqoptiongroup& asButtons() { return set(m_asButtons, true); }
    /// Enables the option at a position (from 1) only while the condition holds.
    tmqoptiongroup& optionEnabledWhen(int position, Predicate condition);

    QWidget* focusWidget() const override;

protected:
    QWidget* createWidget() override;
    void showChoices() override;
    void showCurrent(int index) override;
    bool keyPressed(const QKeyEvent& key) override;

private:
    QButtonGroup* m_group = nullptr;
    std::vector<std::pair<int, Predicate>> m_optionConditions;
    int m_columns = 0;
    bool m_asButtons = false;
};

/// A list box. It selects its first item when the value is none of them.
class tmqlist : public FluentChoice<tmqlist> {
public:
    tmqlist(QString caption, Binding source, ChoiceSource choices);

    /// Runs on a double click or Enter.
    tmqlist& onChosen(Action action) { return set(m_onChosen, action); }
    /// Never narrower than this many characters, so that its items stay readable in a narrow window.
    tmqlist& width(int characters) { return set(m_characters, characters); }

    Shape shape() const override { return Shape::Filling; }

protected:
    QWidget* createWidget() override;
    void showChoices() override;
    void showCurrent(int index) override;
    bool keyPressed(const QKeyEvent& key) override;
    bool keepsKey(const QKeyEvent& key) const override;
    bool doubleClicked() override;

private:
    QListWidget* m_list = nullptr;
    Action m_onChosen;
    int m_characters = 0;
};

/// Two lists with buttons that move items from one to the other; so does the space bar.
class tmqmovelist : public FluentControl<tmqmovelist> {
public:
    tmqmovelist(QStringList& available, QStringList& selected);

    QWidget* focusWidget() const override;
    Shape shape() const override { return Shape::Filling; }

protected:
    QWidget* createWidget() override;
    void display() override;
    bool keyPressed(const QKeyEvent& key) override;
    bool keepsKey(const QKeyEvent& key) const override;

private:
    struct Side {
        QStringList& items;
        QStringList shown = {};
        QListWidget* list = nullptr;
    };
    void move(Side& from, Side& to, bool all);

    Side m_available;
    Side m_selected;
};

/// A row of a `TickList`.
struct Tick {
    QString text;
    Value code = {};
    bool ticked = false;
};

/// Rows to tick, with the mouse or the space bar.
class TickList : public FluentControl<TickList> {
public:
    TickList(QString heading, std::vector<Tick>& rows);

    Shape shape() const override { return Shape::Filling; }

protected:
    QWidget* createWidget() override;
    void showCaption() override;
    void display() override;
    bool keyPressed(const QKeyEvent& key) override;
    bool keepsKey(const QKeyEvent& key) const override;

private:
    QString m_heading;
    std::vector<Tick>& m_rows;
    QTreeWidget* m_tree = nullptr;
};

} // namespace quendral
