#pragma once

#include <QString>

#include <functional>
#include <type_traits>

namespace quendral {

/// Something to do.
using Action = std::function<void()>;

/// A condition that is evaluated anew at every refresh.
using Predicate = std::function<bool()>;

/// A check: empty to go on, `alreadyTold` to refuse in silence, any other text to refuse with it.
using Check = std::function<QString()>;

/// The answer of a check that has refused and told the user so itself.
inline constexpr auto alreadyTold = "-1";

/// Shows the message of a check, if it has one; true when the check passed.
bool passes(const QString& checkResult);

/// A reaction that may refuse by returning false. One that returns nothing never refuses.
class Hook {
public:
    Hook() = default;
    template <class F>
        requires std::is_invocable_v<F&> && (!std::is_same_v<F, Hook>)
    Hook(F function)
    {
        if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
            m_function = [function]() mutable {
                function();
                return true;
            };
        } else {
            m_function = function;
        }
    }

    bool operator()() const { return !m_function || m_function(); }

private:
    Predicate m_function;
};

} // namespace quendral
