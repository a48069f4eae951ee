#pragma once

#include "platform/db/record.h"

#include <functional>
#include <stdexcept>
#include <typeinfo>

namespace quendral {

/// A row of a grid: a record, or an item of any other type. It is valid until the grid's rows change.
class GridRow {
public:
    template <class T>
    GridRow(T& item, int index) : m_index(index)
    {
        if constexpr (std::derived_from<T, Record>) {
            m_record = &item;
        } else {
            m_item = &item;
            m_type = &typeid(T);
        }
    }

    /// Its place in the list that the grid shows, from 0, however the grid is sorted. -1 for a row of a table.
    int index() const { return m_index; }
    bool isRecord() const { return m_record != nullptr; }
    Record& record() const { return m_record ? *m_record : throw std::logic_error("The grid's rows are no records"); }

    /// Calls a function with the row as a T. What it changes in a T that is not const is changed in the row.
    template <class T, class Function>
    auto visit(const Function& function) const
    {
        using Plain = std::remove_const_t<T>;
        if constexpr (std::same_as<Plain, GridRow>) {
            return function(*this);
        } else if constexpr (std::derived_from<Plain, Record>) {
            return visitRecord<T>(function);
        } else {
            if (!m_type || *m_type != typeid(Plain))
                throw std::logic_error("The grid's rows are of another type");
            return function(*static_cast<T*>(m_item));
        }
    }

private:
    template <class T, class Function>
    auto visitRecord(const Function& function) const
    {
        using Plain = std::remove_const_t<T>;
        if constexpr (std::same_as<Plain, Record>) {
            return function(record());
        } else {
            if (record().isRow() == std::same_as<Plain, Row>)
                return function(static_cast<T&>(record()));
            Plain copy = copyAs<Plain>();
            auto result = function(copy);
            if constexpr (!std::is_const_v<T>)
                record().copyFrom(copy);
            return result;
        }
    }
    template <class T>
    T copyAs() const
    {
        if constexpr (std::same_as<T, Row>)
            return Row(record());
        else
            return record().as<T>();
    }

    Record* m_record = nullptr;
    void* m_item = nullptr;
    const std::type_info* m_type = nullptr;
    int m_index;
};

/// The row type and result of a lambda of one row.
template <class Lambda>
struct RowLambda : RowLambda<decltype(&Lambda::operator())> {};
template <class Lambda, class R, class Argument>
struct RowLambda<R (Lambda::*)(Argument) const> {
    using Item = std::remove_reference_t<Argument>;
    using Result = R;
};

/// A function of a row, made from a lambda that names the row's type: `[](const Weeg& wg) { return wg.wg_netto; }`.
/// As a hook it may return nothing, and then never refuses.
template <class Result>
class RowFunction : public std::function<Result(const GridRow&)> {
public:
    RowFunction() = default;
    template <class Lambda>
        requires(!std::same_as<Lambda, RowFunction>)
    RowFunction(Lambda lambda)
        : std::function<Result(const GridRow&)>([lambda](const GridRow& row) {
              using Item = typename RowLambda<Lambda>::Item;
              return row.visit<Item>([&](Item& item) -> Result {
                  if constexpr (std::is_void_v<typename RowLambda<Lambda>::Result>)
                      return lambda(item), true;
                  else
                      return lambda(item);
              });
          })
    {
    }
};

} // namespace quendral
