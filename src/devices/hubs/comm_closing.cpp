#include "devices/hubs/comm_closing.h"

#include <QScopeGuard>

#include <algorithm>
#include <ranges>

namespace quendral {

CommClosing commClosing;

CommClosing::Subscription::Subscription(Subscription&& other) noexcept : m_id(std::exchange(other.m_id, 0)) {}

CommClosing::Subscription& CommClosing::Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        commClosing.unsubscribe(m_id);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

CommClosing::Subscription::~Subscription()
{
    commClosing.unsubscribe(m_id);
}

CommClosing::Subscription CommClosing::subscribe(std::function<void()> closed)
{
    const quint64 id = m_next++;
    m_listeners.emplace(id, std::move(closed));
    return Subscription(id);
}

void CommClosing::close()
{
    for (const quint64 id : m_listeners | std::views::keys) {
        if (std::ranges::find(m_told, id) == m_told.end())
            m_told.push_back(id);
    }
    // A close asked while closing is carried out by the delivery that runs.
    if (m_delivering || (m_delivery && m_delivery->isActive()))
        return;
    // Made here, on the clock of the moment: a test's clock is not there when the program starts.
    m_delivery = std::make_unique<Timer>([this] { deliver(); });
    m_delivery->startOnce(Milliseconds(0));
}

void CommClosing::deliver()
{
    // The windows go before the lines they use, and the centre, which listens first, goes last.
    std::ranges::sort(m_told, std::greater());
    m_delivering = true;
    const auto delivered = qScopeGuard([this] { m_delivering = false; });
    while (!m_told.empty()) {
        const quint64 id = m_told.front();
        m_told.erase(m_told.begin());
        const auto listener = m_listeners.find(id);
        if (listener == m_listeners.end())
            continue;
        // A listener may end its own subscription, or another's, while it closes.
        const std::function<void()> closed = std::move(listener->second);
        m_listeners.erase(listener);
        closed();
    }
}

void CommClosing::dropPending()
{
    m_told.clear();
    m_delivery.reset();
}

void CommClosing::unsubscribe(quint64 id)
{
    if (id != 0)
        m_listeners.erase(id);
}

} // namespace quendral
