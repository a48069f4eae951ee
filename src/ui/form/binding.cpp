/*
 * Gives inputs one way to read and write a value, whether it lives in a variable, a record field
 * or behind two functions. Each constructor reduces its source to a getter and a setter that
 * convert to and from Value. A record field brings its description along at once; a variable only
 * leaves its address, by which a record or the settings can describe it later.
 */
#include "ui/form/binding.h"

#include "lib/settings/setting.h"
#include "platform/db/record.h"

namespace quendral {

template <class T, class Convert>
void Binding::bindVariable(T& variable, Convert convert)
{
    // Both functions hold a reference, so the variable must outlive the binding and its copies.
    m_get = [&variable] { return Value(variable); };
    m_set = [&variable, convert](const Value& value) { variable = std::invoke(convert, value); };
    m_address = &variable;
    m_declared.whole = std::is_integral_v<T>;
}

Binding::Binding(QString& text)
{
    bindVariable(text, &Value::text);
}

Binding::Binding(int& number)
{
    bindVariable(number, &Value::integer);
}

Binding::Binding(qint64& number)
{
    bindVariable(number, [](const Value& value) { return value.number().toInt64(); });
}

Binding::Binding(Decimal& number)
{
    bindVariable(number, &Value::number);
}

Binding::Binding(bool& logical)
{
    bindVariable(logical, &Value::logical);
}

Binding::Binding(Date& date)
{
    bindVariable(date, &Value::date);
}

Binding::Binding(DateTime& moment)
{
    bindVariable(moment, &Value::dateTime);
}

Binding::Binding(Value& value)
{
    // No conversion takes place, so the variable takes on the type of whatever is set.
    bindVariable(value, std::identity());
}

Binding::Binding(Record& record, const QString& fieldName)
{
    const Field& field = record.table().field(fieldName);
    m_get = [&record, &field] { return record.get(field); };
    m_set = [&record, &field](const Value& value) { record.set(field, value); };
    describe(record, field);
}

Binding::Binding(std::function<Value()> get, std::function<void(const Value&)> set)
    : m_get(std::move(get)), m_set(std::move(set))
{
}

Value Binding::get() const
{
    // A binding without a getter reads as an empty Value, and one without a setter ignores writes.
    return m_get ? m_get() : Value();
}

void Binding::set(const Value& value) const
{
    if (m_set)
        m_set(value);
}

bool Binding::describeFrom(Record& record)
{
    // Only the description comes from the record; reading and writing still go straight to the
    // variable.
    const Field* field = m_address ? record.fieldOf(m_address) : nullptr;
    if (field)
        describe(record, *field);
    return field;
}

void Binding::describe(Record& record, const Field& field)
{
    m_record = &record;
    m_field = &field;
    m_declared = {.name = field.name,
                  .width = field.width,
                  .decimals = field.decimals,
                  .upper = field.upper,
                  .caption = field.caption};
}

bool Binding::describeFromSettings()
{
    const Setting* setting = m_address ? settingAt(m_address) : nullptr;
    if (setting) {
        // A setting does not tell whether the number is whole, so that flag is carried over from
        // bindVariable(). The values are positional and must follow the member order.
        m_declared = {setting->name,  setting->mask,   setting->width,  setting->decimals,
                      setting->upper, setting->secret, m_declared.whole};
    }
    return setting;
}

} // namespace quendral
