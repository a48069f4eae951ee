/*
 * Supplies the choices of a control and links the picked one to the stored value. A source is a
 * fixed list or a function; the functions made here for tables keep their rows until a change
 * count or the shared requeryCount moves. display() first runs load(), which fills in missing
 * values, translates fixed texts and calls showChoices() if the result differs, then hands
 * currentIndex() to showCurrent(). pick() goes the other way, from a position to a value.
 */
#include "ui/controls/choices.h"

#include "lib/appl/code_lists.h"
#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "ui/form/tmqform.h"

namespace quendral {
namespace {

/// Counts the requests to read choices again, which is how a list gets the rows of other workstations.
quint64 requeryCount = 0;

bool sameValue(const Value& a, const Value& b)
{
    if (a.type() == ValueType::Text && b.type() == ValueType::Text)
        return sameName(trimRight(a.text()), trimRight(b.text()));
    return a == b;
}

} // namespace

ChoiceSource::ChoiceSource(const QList<Code>& codes)
{
    for (const Code& code : codes)
        fixed.emplace_back(code.code, code.text);
}

Choices firmChoices()
{
    Choices firms;
    for (const Code& firm : std::as_const(lists::tfirma))
        firms.emplace_back(firm.code, firm.text);
    return firms;
}

ChoiceSource readFromTables(std::vector<const Table*> tables, std::function<Choices()> query,
                            std::function<Value()> key)
{
    struct Version {
        std::vector<quint64> changes;
        quint64 requeries = 0;
        Value key;
        bool operator==(const Version&) const = default;
    };
    struct Cache {
        std::optional<Version> version;
        Choices rows;
    };
    // Copies of this function share one cache, so controls with the same source also share its
    // rows.
    return [tables = std::move(tables), query = std::move(query), key = std::move(key),
            cache = std::make_shared<Cache>()] {
        // Taken before query() runs, so that a table changing meanwhile makes the next call read
        // again.
        Version version{{}, requeryCount, key ? key() : Value()};
        for (const Table* table : tables)
            version.changes.push_back(table->changeCount());
        if (cache->version != version)
            *cache = {std::move(version), query()};
        return cache->rows;
    };
}

ChoiceSource rowsOf(const QString& table, const QString& valueField, const QString& textField)
{
    struct Cache {
        std::optional<std::pair<quint64, quint64>> version;
        Choices rows;
    };
    ChoiceSource rows = [=, cache = std::make_shared<Cache>()] {
        const Table& source = tableNamed(table);
        if (const std::pair version{source.changeCount(), requeryCount}; cache->version != version) {
            Choices rows;
            const bool shipped = source.field(textField).shippedNames;
            for (const Row& row : Cursor<Row>(source)) {
                const QString text = row.get(textField).toString();
                rows.emplace_back(row.get(valueField), shipped ? shippedName(text) : text);
            }
            // Sorted by the text as shown, hence after shippedName(). Upper case puts "appel"
            // before "Peer", where a plain comparison would not.
            std::ranges::stable_sort(rows, {}, [](const Choice& row) { return row.text.toUpper(); });
            *cache = {version, rows};
        }
        return cache->rows;
    };
    rows.changes = [table] { return tableNamed(table).changeCount(); };
    return rows;
}

ChoiceControl::ChoiceControl(QString caption, Binding source, ChoiceSource choices, QString translationPart)
    : Control(std::move(caption), std::move(source)),
      m_origin(std::move(choices)),
      m_translationPart(std::move(translationPart))
{
}

int ChoiceControl::currentIndex() const
{
    const Value current = value();
    // An equal value goes before one that differs merely in what sameValue() ignores, such as
    // spaces at the end.
    const auto exact = std::ranges::find(m_choices, current, &Choice::value);
    const auto found = exact != m_choices.end() ? exact : std::ranges::find_if(m_choices, [&](const Choice& c) {
        return sameValue(*c.value, current);
    });
    return found == m_choices.end() ? -1 : static_cast<int>(found - m_choices.begin());
}

int ChoiceControl::searchlist(const QString& text, bool exact) const
{
    const auto found = std::ranges::find_if(m_choices, [&](const Choice& choice) {
        return exact ? sameValue(choice.text, text) : choice.text.startsWith(text, Qt::CaseInsensitive);
    });
    return found == m_choices.end() ? -1 : static_cast<int>(found - m_choices.begin());
}

void ChoiceControl::requery()
{
    // Outdates the table caches of other lists too, though a list with a dependency still waits
    // for that to change.
    ++requeryCount;
    m_loadedFor.reset();
    refresh();
}

void ChoiceControl::showCaption()
{
    // Fixed texts are translated in load(), so they must load again to follow a new translation;
    // the rows of a query are not translated.
    if (!m_origin.query)
        m_loadedFor.reset();
}

void ChoiceControl::load()
{
    const Value dependency = m_dependsOn ? m_dependsOn() : Value();
    const bool askedEveryTime = m_origin.query && !m_dependsOn;
    std::optional<std::pair<quint64, quint64>> at;
    if (askedEveryTime && m_origin.changes)
        at.emplace(m_origin.changes(), requeryCount);
    // A query with a dependency is asked once for each new value: 5 and then 7 ask twice. Without
    // a dependency or `changes` it is asked each time. m_loadedFor starts without a value, which
    // differs even from a blank one, so the first call gets past this.
    if ((!askedEveryTime || at) && m_loadedFor == dependency && m_loadedAt == at)
        return;
    Choices loaded = m_origin.query ? m_origin.query() : m_origin.fixed;
    const bool byPosition = value().type() != ValueType::Text;
    int position = 0;
    for (Choice& choice : loaded) {
        ++position;
        // Must precede the translation: a text field stores the choice's own text, which may not
        // vary with the language. Gaps count as positions, so in {"A", gap, "C"} the last stands
        // for 3 in a number.
        if (!choice.value)
            choice.value = byPosition ? Value(position) : Value(choice.text);
        if (!m_origin.query && m_translates && !choice.isGap)
            choice.text = captionText(choice.text, m_translationPart + QString::number(position));
    }
    m_loadedFor = dependency;
    m_loadedAt = at;
    if (loaded != m_choices) {
        m_choices = std::move(loaded);
        showChoices();
    }
}

void ChoiceControl::display()
{
    load();
    // Only where the user could have chosen it: showing a record must not change it, nor narrow a filter.
    if (m_selectFirst && isEditable() && !form().setfilter() && !m_choices.empty() && currentIndex() < 0)
        store(*m_choices.front().value);
    showCurrent(currentIndex());
}

void ChoiceControl::pick(int index)
{
    // A position outside the list, such as -1, gives a blank of the bound type.
    const bool isChoice = index >= 0 && index < std::ssize(m_choices);
    if (const Value picked = isChoice ? *m_choices[index].value : Value::blank(value().type()); picked != value())
        choose(picked);
}

bool ChoiceControl::rightClicked()
{
    const int index = currentIndex();
    // m_choices keeps the order of m_origin.fixed, so index 2 finds its source text there, and the
    // number 3 that load() used for its translation.
    return (index >= 0 && !m_origin.query && m_translates &&
            editTranslation(m_origin.fixed[index].text, m_translationPart + QString::number(index + 1))) ||
           Control::rightClicked();
}

} // namespace quendral
