#include "ui/widgets/painted_aside.h"

#include "platform/base/background.h"

#include <QCoreApplication>
#include <QPainter>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <system_error>

namespace quendral {

struct PaintedAside::Slot {
    struct Job {
        Area area;
        qreal ratio;
        Paint paint;
        Ground ground;
    };

    /// The picture asked for that the worker has not begun.
    std::optional<Job> waiting;
    /// The number of the last picture asked for, and of the one in `image`; 0 for none.
    std::uint64_t asked = 0;
    std::uint64_t made = 0;
    QImage image;
};

/// One thread, begun at the first picture asked, that makes the pictures in the order asked. It ends when its last
/// widget does or the event loop ends, so that whoever waits for the threads at the program's end is not kept waiting.
class PaintedAside::Worker : public std::enable_shared_from_this<Worker> {
public:
    bool ask(const std::shared_ptr<Slot>& slot, Slot::Job job)
    {
        {
            const std::scoped_lock lock(m_mutex);
            // One asked in vain is not made, nor is the one before it shown any more.
            slot->asked = ++m_asks;
            if (m_stopped)
                return false;
            if (!std::exchange(slot->waiting, std::move(job)))
                m_queue.push_back(slot);
        }
        m_changed.notify_all();
        begin();
        const std::scoped_lock lock(m_mutex);
        return !m_stopped;
    }

    bool await(const Slot& slot)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return slot.made == slot.asked || m_stopped; });
        return slot.made == slot.asked;
    }

    bool isMade(const Slot& slot)
    {
        const std::scoped_lock lock(m_mutex);
        return slot.made == slot.asked;
    }

    void drop(const std::shared_ptr<Slot>& slot)
    {
        const std::scoped_lock lock(m_mutex);
        slot->waiting.reset();
        std::erase(m_queue, slot);
    }

    void stop()
    {
        {
            const std::scoped_lock lock(m_mutex);
            m_stopped = true;
        }
        m_changed.notify_all();
    }

private:
    /// Where a thread is made at the start, the maker makes it: the main thread does not wait for the loader's lock.
    void begin()
    {
        if (std::exchange(m_begun, true))
            return;
        if (QCoreApplication* application = QCoreApplication::instance())
            QObject::connect(application, &QCoreApplication::aboutToQuit, [worker = weak_from_this()] {
                if (const auto living = worker.lock())
                    living->stop();
            });
        try {
            beginThread([worker = shared_from_this()] { worker->run(); });
        } catch (const std::system_error&) {
            // Without a thread the widgets paint themselves.
            stop();
        }
    }

    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_stopped || !m_queue.empty(); });
            if (m_stopped)
                return;
            const std::shared_ptr<Slot> slot = std::move(m_queue.front());
            m_queue.pop_front();
            std::optional<Slot::Job> job = std::exchange(slot->waiting, {});
            const std::uint64_t number = slot->asked;
            lock.unlock();
            QImage image = made(*job);
            job.reset();
            lock.lock();
            if (slot->asked == number) {
                slot->image = std::move(image);
                slot->made = number;
            }
            m_changed.notify_all();
        }
    }

    static QImage made(const Slot::Job& job)
    {
        const QRect area = job.area();
        QImage image(area.size() * job.ratio, job.ground.format);
        image.setDevicePixelRatio(job.ratio);
        image.setOffset(area.topLeft());
        if (job.ground.dpi > 0) {
            const int dotsPerMetre = qRound(job.ground.dpi / 0.0254);
            image.setDotsPerMeterX(dotsPerMetre);
            image.setDotsPerMeterY(dotsPerMetre);
        }
        image.fill(job.ground.colour);
        QPainter painter(&image);
        painter.translate(-area.topLeft());
        job.paint(painter);
        return image;
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::shared_ptr<Slot>> m_queue;
    std::uint64_t m_asks = 0;
    bool m_stopped = false;
    /// Only the main thread asks.
    bool m_begun = false;
};

struct PaintedAside::Users {
    std::shared_ptr<Worker> worker = std::make_shared<Worker>();

    ~Users() { worker->stop(); }
};

namespace {

std::mutex usersMutex;

} // namespace

PaintedAside::PaintedAside() : m_slot(std::make_shared<Slot>())
{
    static std::weak_ptr<Users> living;
    const std::scoped_lock lock(usersMutex);
    m_users = living.lock();
    if (!m_users) {
        m_users = std::make_shared<Users>();
        living = m_users;
    }
}

PaintedAside::~PaintedAside()
{
    m_users->worker->drop(m_slot);
    const std::scoped_lock lock(usersMutex);
    m_users.reset();
}

bool PaintedAside::ask(QSize size, qreal ratio, Paint paint, const Ground& ground)
{
    return ask([size] { return QRect(QPoint(), size); }, ratio, std::move(paint), ground);
}

bool PaintedAside::ask(Area area, qreal ratio, Paint paint, const Ground& ground)
{
    return m_users->worker->ask(m_slot,
                                {.area = std::move(area), .ratio = ratio, .paint = std::move(paint), .ground = ground});
}

const QImage* PaintedAside::picture()
{
    if (m_slot->asked == 0 || !m_users->worker->await(*m_slot))
        return nullptr;
    return &m_slot->image;
}

const QImage* PaintedAside::pictureIfMade()
{
    if (m_slot->asked == 0 || !m_users->worker->isMade(*m_slot))
        return nullptr;
    return &m_slot->image;
}

} // namespace quendral
