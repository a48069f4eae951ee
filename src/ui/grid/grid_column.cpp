/*
 * Gets, stores and describes the values of a grid column, and builds columns from fields and
 * lookups. A computed column goes through its own functions, any other through the named field of
 * the row's record.
 */
#include "ui/grid/grid_column.h"

#include "lib/translation/translation.h"

namespace quendral {

namespace {

constexpr int widestText = 28;

int charactersFor(const Field& field)
{
    // A text of width 0 or 60 gets 28 characters and one of 10 keeps 10; other types keep their
    // width.
    const bool isText = field.valueType() == ValueType::Text;
    return isText && (field.width == 0 || field.width > widestText) ? widestText : field.width;
}

} // namespace

Value GridColumn::valueOf(const GridRow& row) const
{
    return compute ? compute(row) : row.record().get(fieldName);
}

Value GridColumn::shownOf(const GridRow& row) const
{
    const Value value = valueOf(row);
    // An editable column shows the stored text, which is also what its editor opens with.
    return showsShippedNames && !edit && value.type() == ValueType::Text ? Value(shippedName(value.text())) : value;
}

void GridColumn::store(const GridRow& row, const Value& value) const
{
    if (assign)
        assign(row, value);
    else
        row.record().set(fieldName, value);
}

void GridColumn::describe(const Field& field)
{
    type = field.valueType();
    showsShippedNames = field.shippedNames;
    // Zero means not given, so a width set by hand stays.
    if (characters == 0)
        characters = charactersFor(field);
    if (!places)
        places = field.decimals;
}

GridColumn column(const QString& caption, const Field& field)
{
    GridColumn made(caption, field.name);
    made.describe(field);
    return made;
}

GridColumn column(const QString& caption, const QString& fieldName)
{
    return {caption, fieldName};
}

GridColumn column(const QString& caption, const Lookup& lookup)
{
    const Field& code = lookup.mainindex.codeField();
    GridColumn made = column(caption, code);
    // With nulllead and a code of width 6, a typed 42 is sought as 000042.
    made.order(*lookup.mainindex).nullleadpos(lookup.nulllead ? code.width : 0);
    return made;
}

GridColumn column(const Lookup& lookup)
{
    return column(lookup.mainindex.codeField().caption, lookup);
}

} // namespace quendral
