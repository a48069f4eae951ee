#pragma once

#include "platform/base/clock.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace quendral {

/// Tells the communication centre, its lines and the device windows that the communication closes. Each listener is
/// told once, just after the close is asked, so that nobody is destroyed under the caller; one that starts listening
/// later is not told of an earlier close, since that close was not meant for it.
class CommClosing {
public:
    /// Listens while it lives.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        ~Subscription();

    private:
        friend class CommClosing;
        explicit Subscription(quint64 id) : m_id(id) {}
        quint64 m_id = 0;
    };

    [[nodiscard]] Subscription subscribe(std::function<void()> closed);
    /// Asks everyone who listens now to close.
    void close();
    /// Drops a close that was asked and not yet carried out, with the timer that would carry it out: for a clock
    /// that goes away before that timer rang.
    void dropPending();

private:
    void deliver();
    void unsubscribe(quint64 id);

    std::map<quint64, std::function<void()>> m_listeners;
    /// Those that the close asked so far is meant for.
    std::vector<quint64> m_told;
    std::unique_ptr<Timer> m_delivery;
    bool m_delivering = false;
    quint64 m_next = 1;
};

extern CommClosing commClosing;

} // namespace quendral
