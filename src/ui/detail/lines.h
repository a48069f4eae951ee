#pragma once

#include "ui/detail/tmqpagecontrol.h"

namespace quendral {

/// The lines of a master record in table `T`, with what is special about them. `lines->member` is the current line.
///
///     Lines<F_kppx> contacts{&F_kppx::kp_ref, r.kl_cod, &F_kppx::kp_cod};
///
/// Lines are written by row and only where they changed. The hooks under "Storing" run inside the master's
/// transaction: they must not ask or show anything, and refuse by raising an Error.
template <class T>
class Lines final : public tmqpagecontrol {
    template <class Result>
    using OfLine = std::function<Result(const T&)>;

public:
    /// The lines whose field `hoofd` (head) holds what `masterfield` holds then, numbered in the field `detail`.
    /// `table` is for a twin table with the same fields, or for `Lines<Row>`.
    Lines(Operand hoofd, QString& masterfield, std::optional<Operand> detail = {},
          const Table& table = T::staticTable())
        : Lines(
              hoofd, [&masterfield] { return Value(masterfield); }, detail, table)
    {
    }
    Lines(Operand hoofd, std::function<Value()> masterfield, std::optional<Operand> detail = {},
          const Table& table = T::staticTable())
        : tmqpagecontrol(table, clone)
    {
        where(hoofd, std::move(masterfield));
        m_detail = detail ? detail->field : nullptr;
    }

    T& operator*() const { return static_cast<T&>(buffer()); }
    T* operator->() const { return &**this; }
    const T& operator[](int position) const { return typed(at(position)); }
    /// Copies of the lines of all sections, for totals and checks.
    std::vector<T> all() const
    {
        std::vector<T> lines;
        for (const Record* line : allLines())
            lines.push_back(typed(*line));
        return lines;
    }

    /// A further part of the master key, such as a kind letter. New lines get it too.
    Lines& where(Operand field, std::function<Value()> value)
    {
        m_links.push_back({field.field, std::move(value)});
        return *this;
    }
    Lines& where(Operand field, const Value& value)
    {
        return where(field, std::function<Value()>([value] { return value; }));
    }
    /// Shows only the lines of one section (rubriek) at a time; all of them while `current` is empty.
    Lines& rubriek(Operand field, std::function<Value()> current) { return set(m_rubriek, Link{field.field, current}); }
    /// The master's has-lines flag, which adding a line turns on.
    Lines& hoofddetail(bool& flag) { return set(m_hoofddetail, &flag); }
    /// The last line of another master becomes the current one, not the first.
    Lines& requery_gobottom() { return set(m_gobottom, true); }
    /// A new line starts as a copy of the last one, or with these fields of it.
    Lines& copylast() { return set(m_copylast, true); }
    Lines& copyfields(std::initializer_list<Operand> fields) { return set(m_copyfields, fieldsOf(fields)); }

    // Editing.
    /// Fills the defaults of a new line; master key, section and number are in it already.
    Lines& setkey(std::function<void(T&)> hook) { return set(m_hooks.setkey, changing(hook)); }
    /// Adjusts a pasted line.
    Lines& bufferupdate(std::function<void(T&)> hook) { return set(m_hooks.bufferupdate, changing(hook)); }
    /// False refuses a new or inserted line, the step down, or the delete.
    Lines& new_before(std::function<bool()> hook) { return set(m_hooks.new_before, hook); }
    Lines& down_before(std::function<bool()> hook) { return set(m_hooks.down_before, hook); }
    Lines& delete_before(OfLine<bool> hook) { return set(m_hooks.delete_before, reading(hook)); }
    Lines& new_after(std::function<void()> hook) { return set(m_hooks.new_after, hook); }
    Lines& down_after(std::function<void()> hook) { return set(m_hooks.down_after, hook); }
    /// Just before and after a line leaves the list. The edit may still be undone: book in `updaterecproc`.
    Lines& upddel(OfLine<void> hook) { return set(m_hooks.upddel, reading(hook)); }
    Lines& afterdelete(OfLine<void> hook) { return set(m_hooks.afterdelete, reading(hook)); }
    /// After every load, and whenever another line becomes the current one.
    Lines& afterrequery(std::function<void()> hook) { return set(m_hooks.afterrequery, hook); }
    Lines& changeline(std::function<void()> hook) { return set(m_hooks.changeline, hook); }
    /// Asks the user for a change to the selected lines and returns it, or nothing.
    Lines& updatescreen(std::function<std::function<void(T&)>()> ask)
    {
        return set(m_hooks.updatescreen, [ask] {
            const auto change = ask();
            return change ? changing(change) : nullptr;
        });
    }
    /// Fills in what the delete history keeps of a line; false for a line that it leaves out.
    Lines& delete_hist(std::function<bool(const T&, Delete_hist&)> hook)
    {
        return set(m_hooks.delete_hist,
                   [hook](const Record& line, Delete_hist& entry) { return hook(typed(line), entry); });
    }

    // Storing.
    /// Drops every line, or only a last line, for which this holds.
    Lines& linefilter(OfLine<bool> isEmpty) { return set(m_hooks.linefilter, reading(isEmpty)); }
    Lines& lastlinefilter(OfLine<bool> isEmpty) { return set(m_hooks.lastlinefilter, reading(isEmpty)); }
    /// Books each change of a quantity; positive is more on the document. When one of the `article` fields changed,
    /// the old line is booked back and the new one in full.
    Lines& updatefield(Operand quantity, std::initializer_list<Operand> article,
                       std::function<void(Decimal, const T&)> updatefieldproc)
    {
        m_updatefield = quantity.field;
        m_articleFields = fieldsOf(article);
        return set(m_hooks.updatefieldproc,
                   [updatefieldproc](Decimal change, const Record& line) { updatefieldproc(change, typed(line)); });
    }
    /// For every line, with what it was: that is blank for an added line, as the line itself is for a deleted one.
    /// Most lines of a save are as they were read: `changes` says of such a line whether the hook can change it, or
    /// has anything to book for it, so that it hears only of those, and of the others.
    Lines& updaterecproc(std::function<void(T& line, const T& old)> hook, OfLine<bool> changes = {})
    {
        m_hooks.recprocChanges = changes ? reading(changes) : nullptr;
        m_hooks.recprocReadsOld = true;
        return set(m_hooks.updaterecproc,
                   [hook](Record& line, const Record& old) { hook(static_cast<T&>(line), typed(old)); });
    }
    /// The same for a hook that reads only the line, which then keeps no copy of what it was.
    Lines& updaterecproc(std::function<void(T& line)> hook, OfLine<bool> changes = {})
    {
        m_hooks.recprocChanges = changes ? reading(changes) : nullptr;
        m_hooks.recprocReadsOld = false;
        return set(m_hooks.updaterecproc, [hook](Record& line, const Record&) { hook(static_cast<T&>(line)); });
    }
    /// Before a stored line is deleted from its table.
    Lines& beforedelete(OfLine<void> hook) { return set(m_hooks.beforedelete, reading(hook)); }

private:
    static std::shared_ptr<Record> clone(const Record& record)
    {
        if constexpr (std::same_as<T, Row>)
            return std::make_shared<Row>(record);
        // What is not a Row is a line or the buffer, and so a T, copied member by member and not blank first.
        else if (!record.isRow())
            return std::make_shared<T>(static_cast<const T&>(record));
        else
            return std::make_shared<T>(record.as<T>());
    }
    static const T& typed(const Record& line) { return static_cast<const T&>(line); }
    static Change changing(std::function<void(T&)> hook)
    {
        return [hook](Record& line) { hook(static_cast<T&>(line)); };
    }
    template <class Result>
    static std::function<Result(const Record&)> reading(OfLine<Result> hook)
    {
        return [hook](const Record& line) { return hook(typed(line)); };
    }
    static std::vector<const Field*> fieldsOf(std::initializer_list<Operand> operands)
    {
        std::vector<const Field*> fields;
        for (const Operand& operand : operands)
            fields.push_back(operand.field);
        return fields;
    }
    template <class Member, class Given>
    Lines& set(Member& member, Given given)
    {
        member = std::move(given);
        return *this;
    }
};

} // namespace quendral
