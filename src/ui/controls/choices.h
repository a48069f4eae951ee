#pragma once

#include "ui/form/control.h"

#include <QStringList>

namespace quendral {

struct Code;
class Table;

/// One of the things to choose from: the value that is stored and the text that is shown.
struct Choice {
    /// Stands for its position (1, 2, ...) in a number and for its own text in a text.
    Choice(const char* text) : text(text) {}
    Choice(QString text) : text(std::move(text)) {}
    Choice(Value value, QString text, QString toolTip = {})
        : value(std::move(value)), text(std::move(text)), toolTip(std::move(toolTip))
    {
    }
    template <class Code>
        requires std::is_enum_v<Code>
    Choice(Code code, QString text) : Choice(Value(static_cast<int>(code)), std::move(text))
    {
    }

    /// Holds a place that offers nothing: an option group leaves it empty, so that the options after it keep theirs.
    static Choice gap()
    {
        Choice place{QString()};
        place.isGap = true;
        return place;
    }

    bool operator==(const Choice&) const = default;

    std::optional<Value> value;
    QString text;
    /// Shown over the option whatever the form's tool tip switch: it is data that describes the option, not translated.
    QString toolTip;
    bool isGap = false;
};

using Choices = std::vector<Choice>;

/// Where choices come from: a fixed list, which is translated, or a function, which gives data.
class ChoiceSource {
public:
    ChoiceSource(std::initializer_list<Choice> choices) : fixed(choices) {}
    ChoiceSource(Choices choices) : fixed(std::move(choices)) {}
    ChoiceSource(const QStringList& texts) : fixed(texts.begin(), texts.end()) {}
    /// One of the application's code lists.
    ChoiceSource(const QList<Code>& codes);
    /// A function that returns `Choices` or a `QStringList`; it is asked at every refresh.
    template <class F>
        requires std::is_invocable_v<F&>
    ChoiceSource(F function)
        : query([function] {
              const auto rows = function();
              return Choices(rows.begin(), rows.end());
          })
    {
    }

    Choices fixed;
    std::function<Choices()> query;
    /// Where `query` gives the same choices for as long as this gives the same number, such as a table's count of
    /// changes: they are asked again only once it has changed, or after a requery.
    std::function<quint64()> changes;
};

/// The firms by number; their names are data, and not translated.
Choices firmChoices();

/// Choices that a function reads from tables, such as the countries of `Ldpx`. They are asked again only when one of
/// those tables may have changed in this process, when the key (if any) gives another value, or after a requery,
/// and not at every refresh.
ChoiceSource readFromTables(std::vector<const Table*> tables, std::function<Choices()> query,
                            std::function<Value()> key = {});

/// The rows of a table in the order of their text: `rowsOf("prttkt", "pt_code", "pt_naam")`.
ChoiceSource rowsOf(const QString& table, const QString& valueField, const QString& textField);
/// The same for a declared table: `rowsOf(&Prttkt::pt_code, &Prttkt::pt_naam)`.
template <class T, class Stored>
ChoiceSource rowsOf(Stored T::*valueField, QString T::*textField)
{
    ChoiceSource rows = rowsOf(T::staticTable().name(), fieldOf(valueField).name, fieldOf(textField).name);
    // The table itself, without looking up its name at every refresh.
    rows.changes = [] { return T::staticTable().changeCount(); };
    return rows;
}

/// What the combo box, the option group and the list share.
class ChoiceControl : public Control {
public:
    /// The choices as shown, each with its value.
    const Choices& choices() const { return m_choices; }
    /// The position of the current value among them, from 0; -1 when it is none of them.
    int currentIndex() const;
    /// The position of the first choice that is, or begins with, the text in any case; else -1.
    int searchlist(const QString& text, bool exact) const;
    /// Asks for the choices again.
    void requery();

protected:
    ChoiceControl(QString caption, Binding source, ChoiceSource choices, QString translationPart);

    void display() override;
    /// Once its choices are known: until then they count in the room that the form takes.
    bool canShowLater() const override { return m_loadedFor.has_value(); }
    void showCaption() override;
    bool rightClicked() override;
    /// Shows `choices()`, which have changed.
    virtual void showChoices() = 0;
    virtual void showCurrent(int index) = 0;
    bool isFixedList() const { return !m_origin.query; }
    /// The user picked the choice at a position; -1 for none.
    void pick(int index);

    std::function<Value()> m_dependsOn;
    bool m_selectFirst = false;
    bool m_translates = true;

private:
    void load();

    ChoiceSource m_origin;
    QString m_translationPart;
    Choices m_choices;
    std::optional<Value> m_loadedFor;
    /// The source's `changes` and the count of requeries when its choices were asked.
    std::optional<std::pair<quint64, quint64>> m_loadedAt;
};

/// The options of a `ChoiceControl`.
template <class Self>
class FluentChoice : public FluentControl<Self, ChoiceControl> {
public:
    /// Asks a function for its choices only when this value has changed.
    Self& dependsOn(std::function<Value()> get) { return this->set(this->m_dependsOn, get); }
    /// Asks a function for its choices only once.
    Self& norequery()
    {
        return dependsOn([] { return Value(); });
    }
    /// The texts of a fixed list are names or codes, and stay as they are.
    Self& untranslated() { return this->set(this->m_translates, false); }
    /// Takes the first choice when the value is none of them.
    Self& selectFirst() { return this->set(this->m_selectFirst, true); }

protected:
    using FluentControl<Self, ChoiceControl>::FluentControl;
};

} // namespace quendral
