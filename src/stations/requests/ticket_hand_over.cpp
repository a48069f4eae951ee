// A ticket on the indicator's printer port. A coil connects the printer, and until it is released the line carries
// nothing else.

#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "stations/requests/request_job.h"

namespace quendral {
namespace {

class TicketJob final : public RequestJob {
public:
    using RequestJob::RequestJob;

    void step() override
    {
        if (m_state == State::Begin)
            connectPrinter();
        else if (m_state == State::AwaitLine && std::exchange(gse[link.n].ExclusiveRequest, false))
            awaitPrinter();
    }

    bool holdsPoll() const override { return m_state != State::Begin; }

    void abandon() override
    {
        if (m_state != State::Begin)
            link.send(commandMark::leaveExclusive + link.code.DCL(link.map.ad_iptk));
    }

private:
    enum class State { Begin, AwaitLine, AwaitPrinter };

    void connectPrinter()
    {
        if (link.map.ad_iptk < 1 || link.map.ad_iptk > lastHardwareCoil) {
            fail();
            return;
        }
        gse[link.n].ExclusiveRequest = false;
        link.send(commandMark::enterExclusive + link.code.SCL(link.map.ad_iptk));
        gse.messageadd("Wait Printer ON");
        m_state = State::AwaitLine;
        // Long enough for the tickets of the other indicators on the line.
        m_patience.startOnce(60s);
    }

    void awaitPrinter()
    {
        m_patience.stop();
        gse.messageadd("Wait Printer OFF");
        m_state = State::AwaitPrinter;
        PrinterDelay.startOnce(2500ms);
    }

    void print()
    {
        // What is queued for an indicator that is off-line is dropped; the next tick ends this job.
        if (isWithdrawn() || gse[link.n].OffLine)
            return;
        for (int left = std::max(1, numberIn(request.data2)); left > 0; --left)
            link.send(link.code.printerText(request.data1.bytes() + (left > 1 ? "\r\n" : "\x01")));
        abandon();
        freeSlot();
        ++gse[link.n].ticketsPrinted;
        gse.messageadd("Ticket OK");
    }

    /// The slot comes free without the ticket being counted as printed.
    void fail()
    {
        showNotice(translated("Ticket niet afgedrukt op %1").arg(tSlave[link.n].name));
        abandon();
        freeSlot();
    }

    State m_state = State::Begin;
    Timer m_patience{[this] { fail(); }};
    Timer PrinterDelay{[this] { print(); }};
};

/// On TCP the indicator takes the text itself. The poll pauses a moment so that the printer is ready; what others
/// queued meanwhile, lights and barriers among it, still goes out after the ticket.
class TcpTicketJob final : public RequestJob {
public:
    using RequestJob::RequestJob;

    void step() override
    {
        if (m_state == State::Begin) {
            m_state = State::Pause;
            PrinterDelay.startOnce(2500ms);
        }
    }

    bool holdsPoll() const override { return m_state == State::Pause; }

    void abandon() override
    {
        if (m_state == State::Sending)
            report();
    }

private:
    enum class State { Begin, Pause, Sending, Done };

    void print()
    {
        if (isWithdrawn() || gse[link.n].OffLine) {
            m_state = State::Done;
            return report();
        }
        for (int left = std::max(1, numberIn(request.data2)); left > 0; --left)
            link.send(link.code.printerText(request.data1.bytes() + (left > 1 ? "\r\n" : "\x01")));
        link.send(commandMark::leaveExclusive + link.code.DCL(link.map.ad_iptk));
        m_state = State::Sending;
        m_sent.start(100ms);
    }

    /// Counted as printed once the copies have left for the indicator, and not when they were merely queued.
    void followSending()
    {
        if (gse[link.n].OffLine) {
            m_sent.stop();
            m_state = State::Done;
            return report();
        }
        // Nothing else prints on this indicator while the job lives.
        if (std::ranges::any_of(gse[link.n].CommandBuffer,
                                [](const QByteArray& command) { return command.startsWith(commandMark::printerText); }))
            return;
        m_sent.stop();
        m_state = State::Done;
        freeSlot();
        ++gse[link.n].ticketsPrinted;
        gse.messageadd("Ticket OK");
    }

    void report()
    {
        showNotice(translated("Ticket niet afgedrukt op %1").arg(tSlave[link.n].name));
        freeSlot();
    }

    State m_state = State::Begin;
    Timer PrinterDelay{[this] { print(); }};
    Timer m_sent{[this] { followSending(); }};
};

} // namespace

std::unique_ptr<RequestJob> ticketJob(PolledStation& station)
{
    if (tSlave[station.link.n].prot == IndicatorProtocol::Tcp)
        return std::make_unique<TcpTicketJob>(station);
    return std::make_unique<TicketJob>(station);
}

} // namespace quendral
