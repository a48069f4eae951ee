#pragma once

#include "platform/db/lookup.h"
#include "ui/controls/choices.h"
#include "ui/grid/grid_row.h"

namespace quendral {

struct Lookup;

/// A column of a grid: what it shows, and how it is searched or edited. Make one with `column`.
class GridColumn {
public:
    /// Makes the control in which a cell is edited, bound to `cell`, with one of the form's builders.
    using EditorMaker = std::function<Control&(Binding cell)>;

    /// How typing in the column finds a row.
    struct Search {
        const Index* order; ///< Without one, the rows are ordered by the field in capitals.
        int nullleadpos;
        QString maskinput;
    };

    /// How its cells are edited.
    struct Editing {
        EditorMaker editor;
        const Lookup* lookup;
        QString descriptionField;
        RowFunction<bool> changed;
    };

    GridColumn(QString caption, QString fieldName) : caption(std::move(caption)), fieldName(std::move(fieldName)) {}

    /// The room for what is typed in an editable column, in characters. A column is as wide as its values need.
    GridColumn& width(int count) { return characters = count, *this; }
    GridColumn& decimals(int count) { return places = count, *this; }
    GridColumn& blankWhenZero() { return hidesZero = true, *this; }
    /// Shows the text of the choice in place of its value, and is edited with a drop-down list.
    GridColumn& choices(ChoiceSource source) { return choiceSource = std::move(source), *this; }
    /// Left out of the grid unless the condition holds now.
    GridColumn& onlyIf(bool condition) { return isCreated = condition, *this; }
    /// The field by which a click on the header of a computed column sorts the rows of a table.
    GridColumn& sortBy(Operand field) { return sortField = field.field->name, *this; }

    /// Typing searches, in an index. Segments before the column's field must be fixed by the grid's condition.
    GridColumn& order(const Index& index) { return searching().order = &index, *this; }
    /// Typing searches the field in any letter case, without an index.
    GridColumn& createindex() { return searching(), *this; }
    /// The typed digits are a number, padded with zeros to so many positions.
    GridColumn& nullleadpos(int positions) { return searching().nullleadpos = positions, *this; }
    /// "X" takes a typed character; any other character of the mask is put in by itself.
    GridColumn& maskinput(const QString& mask) { return searching().maskinput = mask, *this; }

    /// Its cells can be edited, in the control that suits the value.
    GridColumn& editable() { return editing(), *this; }
    /// Edited in a key input.
    GridColumn& lookup(const Lookup& table) { return editing().lookup = &table, *this; }
    /// The field of the row that takes the description of the code.
    GridColumn& fills(Operand field) { return editing().descriptionField = field.field->name, *this; }
    /// Edited in a control of the form's own: `.editor([&](Binding cell) -> Control& { return field("", cell)...; })`.
    GridColumn& editor(EditorMaker make) { return editing().editor = std::move(make), *this; }
    /// Runs on the row when a cell has got another value; returning false refuses that value.
    GridColumn& changed(RowFunction<bool> hook) { return editing().changed = std::move(hook), *this; }

    Value valueOf(const GridRow& row) const;
    /// The value as a cell shows it: a name that a new dossier brings in the user's language, where it is not edited.
    Value shownOf(const GridRow& row) const;
    void store(const GridRow& row, const Value& value) const;
    /// Takes over type, width and decimals from the declaration of its field, where they were not given.
    void describe(const Field& field);

    /// Dutch text or "$code".
    QString caption;
    /// Empty for a column that shows no field of a record.
    QString fieldName;
    QString sortField = fieldName;
    RowFunction<Value> compute;
    std::function<void(const GridRow&, const Value&)> assign;
    /// Null when it is not known before there is a row.
    ValueType type = ValueType::Null;
    int characters = 0;
    std::optional<int> places;
    bool hidesZero = false;
    bool showsShippedNames = false;
    bool isCreated = true;
    std::optional<ChoiceSource> choiceSource;
    std::optional<Search> search;
    std::optional<Editing> edit;

private:
    Search& searching() { return search ? *search : search.emplace(); }
    Editing& editing() { return edit ? *edit : edit.emplace(); }
};

using GridColumns = std::vector<GridColumn>;

/// A field of the grid's records, by its declaration or by name.
GridColumn column(const QString& caption, const Field& field);
GridColumn column(const QString& caption, const QString& fieldName);

/// The code of a looked-up table, in the lookup's order and padded as it pads: `column(Herkomst::lookup)`. Without a
/// caption it takes that of the code field.
GridColumn column(const QString& caption, const Lookup& lookup);
GridColumn column(const Lookup& lookup);

/// A value that is computed from the row: `column("Soort", [](const Weeg& wg) { return WeegSoort(wg.wg_soort); })`.
template <class Lambda>
    requires requires { &Lambda::operator(); }
GridColumn column(const QString& caption, Lambda compute)
{
    GridColumn computed(caption, {});
    computed.type = Value(std::remove_cvref_t<typename RowLambda<Lambda>::Result>{}).type();
    computed.compute = std::move(compute);
    return computed;
}

/// A member of the grid's records or items: `column(&Weeg::wg_netto)`.
template <class T, class Member>
GridColumn column(const QString& caption, Member T::*member)
{
    if constexpr (std::derived_from<T, Record>) {
        return column(caption, fieldOf(member));
    } else {
        GridColumn made = column(caption, [member](const T& item) { return item.*member; });
        made.assign = [member](const GridRow& row, const Value& value) {
            row.visit<T>([&](T& item) { Binding(item.*member).set(value); });
        };
        return made;
    }
}

/// A member of the grid's records under the caption of its declaration: `column(&Weeg::wg_netto)` is "Netto".
template <class T, class Member>
    requires std::derived_from<T, Record>
GridColumn column(Member T::*member)
{
    const Field& field = fieldOf(member);
    return column(field.caption, field);
}

} // namespace quendral
