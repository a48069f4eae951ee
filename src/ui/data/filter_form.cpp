/*
 * Shows a dialog of six lines, each with a field, a comparison and a value, and returns them as
 * one filter. The choice of field decides which comparisons are offered and how the typed value is
 * parsed. Controls write straight into the lines, and OK turns the complete ones into clauses
 * through filterClause and allOf. The form is built anew by the registered function each time it
 * is asked for, so no conditions carry over.
 */
#include "ui/data/filter_form.h"

#include "lib/translation/translation.h"
#include "platform/db/schema/table.h"
#include "ui/data/filter_clause.h"
#include "ui/forms.h"

namespace quendral {
namespace {

/// A few conditions on the fields of any table, which must all hold.
class FilterForm final : public tmqform {
public:
    explicit FilterForm(const Table& table) : tmqform("Filter", {.windowing = {.modal = true}}), m_table(table)
    {
        // This result stands unless makeFilter replaces it, so closing the form in another way
        // counts as cancelling.
        setResult("EXIT");
    }

private:
    struct Line {
        QString fieldName;
        Match match = Match::Plain;
        QString typed;
    };

    Layout layout() override
    {
        Matrix conditions({"Veld", "Voorwaarde", "Waarde"});
        for (std::size_t i = 0; i < m_lines.size(); ++i)
            conditions.add(controlsFor(m_lines[i], QString::number(i + 1)));
        return Column{conditions, okCancel([this] { return makeFilter(); })};
    }

    Layout controlsFor(Line& line, const QString& number)
    {
        return Across{
            choice("", line.fieldName, [this] { return fieldChoices(); })
                .named("veld" + number)
                .norequery()
                .allowEmpty()
                .width(26)
                .changed([&] {
                    // Another field may have another type, for which the old comparison and value
                    // make no sense, so only the name is kept.
                    line = {line.fieldName, Match::Plain, {}};
                }),
            choice("", line.match, [this, &line] { return matchesFor(line); })
                .named("voorwaarde" + number)
                .width(18)
                .selectFirst()
                .enabledWhen([&] { return !line.fieldName.isEmpty(); }),
            field("", line.typed)
                .named("waarde" + number)
                .width(26)
                .enabledWhen([&] { return !line.fieldName.isEmpty() && takesValue(line); })
                .valid([this, &line] { return valueOf(line) ? QString() : translated("Ongeldige invoer !"); })};
    }

    Choices fieldChoices() const
    {
        Choices choices;
        // Fields without a caption have nothing to show the user and are left out, as are blobs.
        for (const Field& field : m_table.fields()) {
            if (field.type != FieldType::Blob && !field.caption.isEmpty())
                choices.emplace_back(field.name, translated(field.caption));
        }
        // Sorting follows the translated captions, so the order depends on the user's language.
        std::ranges::stable_sort(choices, [](auto& a, auto& b) { return a.text.localeAwareCompare(b.text) < 0; });
        return choices;
    }

    Choices matchesFor(const Line& line) const
    {
        // Both comparisons for a logical field do without a value, which keeps the value box
        // disabled.
        const ValueType type = typeOf(line);
        if (type == ValueType::Logical)
            return {{Match::Filled, translated("is aangevinkt")}, {Match::Empty, translated("is niet aangevinkt")}};
        Choices choices{{Match::Equal, translated("is gelijk aan")}, {Match::Different, translated("verschilt van")},
                        {Match::From, translated("vanaf")},          {Match::UpTo, translated("tot en met")},
                        {Match::Empty, translated("is leeg")},       {Match::Filled, translated("is ingevuld")}};
        if (type == ValueType::Text)
            choices.insert(choices.begin(),
                           {{Match::Plain, translated("bevat")}, {Match::BeginsWith, translated("begint met")}});
        return choices;
    }

    ValueType typeOf(const Line& line) const
    {
        // A line without a field counts as text, so that the table is not asked for a field with
        // an empty name.
        return line.fieldName.isEmpty() ? ValueType::Text : m_table.field(line.fieldName).valueType();
    }

    static bool takesValue(const Line& line) { return line.match != Match::Empty && line.match != Match::Filled; }

    std::optional<Value> valueOf(const Line& line) const
    {
        // An empty box gives a blank value and passes the check; only typed text that can't be
        // parsed gives no value and so the error message.
        return line.typed.isEmpty() ? Value::blank(typeOf(line)) : Value::parse(typeOf(line), line.typed);
    }

    bool makeFilter()
    {
        QStringList clauses;
        for (const Line& line : m_lines) {
            // A line with a field but no value is skipped, unless its comparison needs none. For
            // Empty and Filled, filterClause ignores the value, so text left in the disabled box
            // does no harm.
            if (!line.fieldName.isEmpty() && (!takesValue(line) || !line.typed.isEmpty()))
                clauses << filterClause(line.fieldName, line.match, valueOf(line).value_or(Value()));
        }
        setResult(allOf(clauses));
        return true;
    }

    const Table& m_table;
    // The callbacks in controlsFor keep references to these lines, so the container must not move
    // its elements.
    std::array<Line, 6> m_lines;
};

} // namespace

void registerFilterForm(const FormRef& name, const Table& table)
{
    // The table is held by reference and must outlive the registration.
    registerForm(name, [&table] { return std::make_unique<FilterForm>(table); });
}

void registerFilterForm(const FormRef& name, const Table& (*table)())
{
    registerForm(name, [table] { return std::make_unique<FilterForm>(table()); });
}

} // namespace quendral
