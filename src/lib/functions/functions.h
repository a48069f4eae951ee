#pragma once

#include "platform/expr/functions.h"

#include <type_traits>
#include <utility>

namespace quendral {

// The parts of registerLib().
void registerTextFunctions();
void registerDateFunctions();
void registerMoneyFunctions();
void registerDossierFunctions();

/// An argument as the type that a C++ function takes. One that was left out is blank; an enumeration then takes 1.
template <typename T>
T argumentAs(const Value& value)
{
    if constexpr (std::same_as<T, QString>)
        return value.text();
    else if constexpr (std::same_as<T, QChar>)
        return value.isEmpty() ? QChar() : value.text().front();
    else if constexpr (std::same_as<T, bool>)
        return !value.isEmpty();
    else if constexpr (std::same_as<T, Decimal>)
        return value.number();
    else if constexpr (std::same_as<T, Date>)
        return value.date();
    else if constexpr (std::same_as<T, DateTime>)
        return value.dateTime();
    else if constexpr (std::is_enum_v<T>)
        return T(value.isEmpty() ? 1 : value.integer());
    else if constexpr (std::same_as<T, qint64>)
        return value.number().toInt64();
    else
        return value.integer();
}

/// Registers a C++ function as it is, with its last `optional` arguments free to be left out.
template <typename Result, typename... Parameters>
void expose(const QString& name, Result (*function)(Parameters...), int optional = 0,
            FunctionKind kind = FunctionKind::Computed)
{
    constexpr int count = sizeof...(Parameters);
    const auto body = [function](Arguments arguments) {
        return [&]<size_t... index>(std::index_sequence<index...>) {
            return Value(function(argumentAs<std::remove_cvref_t<Parameters>>(arguments[index])...));
        }(std::index_sequence_for<Parameters...>());
    };
    registerFunction(name, count - optional, count, body, kind);
}

} // namespace quendral
