#pragma once

#include "platform/base/form_ref.h"
#include "platform/base/value.h"

#include <QString>

#include <functional>
#include <type_traits>

namespace quendral {

class Record;
struct Field;

/// Where a control's value lives: a member of a record, a setting, a variable or a field by name.
/// The place must outlive the control.
class Binding {
public:
    /// What is declared about the place. A width of 0 means that nothing is.
    struct Declared {
        QString name;
        QString mask;
        int width = 0;
        int decimals = 0;
        bool upper = false;
        bool secret = false;
        bool whole = false; ///< a number without decimals
        QString caption;    ///< that of a field of a record; settings have none
    };

    /// No place at all: the control keeps its value itself.
    Binding() = default;
    Binding(QString& text);
    Binding(int& number);
    Binding(qint64& number);
    Binding(Decimal& number);
    Binding(bool& logical);
    Binding(Date& date);
    Binding(DateTime& moment);
    Binding(Value& value);
    /// The name of a form, edited as its text.
    Binding(FormRef& form)
        : Binding([&form] { return Value(form.name()); },
                  [&form](const Value& value) { form = FormRef::fromData(value.toString()); })
    {
    }
    /// A named code, edited as its number.
    template <class Code>
        requires std::is_enum_v<Code>
    Binding(Code& code)
        : Binding([&code] { return Value(static_cast<int>(code)); },
                  [&code](const Value& value) { code = static_cast<Code>(value.integer()); })
    {
    }
    /// A field by name, for forms that serve several tables.
    Binding(Record& record, const QString& fieldName);
    /// A field of a `Row`: `{row, &Ldpx::ld_oms}`.
    template <class T, class Member>
    Binding(Record& record, Member T::*member) : Binding(record, fieldOf(member).name)
    {
    }
    /// A computed value; without a setter it can only be shown.
    explicit Binding(std::function<Value()> get, std::function<void(const Value&)> set = {});

    explicit operator bool() const { return bool(m_get); }
    bool isWritable() const { return bool(m_set); }
    Value get() const;
    void set(const Value& value) const;

    /// Takes over the declaration when the place is a member of the record.
    bool describeFrom(Record& record);
    /// Takes over the declaration when the place is a setting.
    bool describeFromSettings();

    const Declared& declared() const { return m_declared; }
    /// The record and its field; null when the place is not in a record.
    Record* record() const { return m_record; }
    const Field* field() const { return m_field; }

private:
    template <class T, class Convert>
    void bindVariable(T& variable, Convert convert);
    void describe(Record& record, const Field& field);

    std::function<Value()> m_get;
    std::function<void(const Value&)> m_set;
    const void* m_address = nullptr;
    Record* m_record = nullptr;
    const Field* m_field = nullptr;
    Declared m_declared;
};

} // namespace quendral
