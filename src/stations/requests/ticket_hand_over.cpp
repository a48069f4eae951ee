// A ticket on the indicator's printer port. A coil connects the printer, and until it is released the line carries
// nothing else.

#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "stations/requests/request_job.h"

namespace quendral {
namespace {

/// Queues the copies and then the release of the printer. The station counts the ticket printed only when the
/// indicator confirms that release, since the line writes the copies before it: a program that stops before then has
/// the ticket still due, and prints it again.
void sendCopies(IndicatorLink& link, const RequestSlot& request)
{
    for (int left = std::max(1, numberIn(request.data2)); left > 0; --left)
        link.send(link.code.printerText(request.data1.bytes() + (left > 1 ? "\r\n" : "\x01")));
    link.send(commandMark::leaveExclusive + link.code.DCL(link.map.ad_iptk));
    IndicatorState& indicator = gse[link.n];
    ++indicator.ticketsSent;
    indicator.silencesBeforeTicket = indicator.silences;
}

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

    bool holdsPoll() const override { return m_state == State::AwaitLine || m_state == State::AwaitPrinter; }

    void abandon() override
    {
        if (holdsPoll())
            link.send(commandMark::leaveExclusive + link.code.DCL(link.map.ad_iptk));
    }

private:
    enum class State { Begin, AwaitLine, AwaitPrinter, Sent };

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
        sendCopies(link, request);
        m_state = State::Sent;
        freeSlot();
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

private:
    enum class State { Begin, Pause, Done };

    void print()
    {
        if (isWithdrawn() || gse[link.n].OffLine) {
            m_state = State::Done;
            return report();
        }
        sendCopies(link, request);
        m_state = State::Done;
        freeSlot();
    }

    void report()
    {
        showNotice(translated("Ticket niet afgedrukt op %1").arg(tSlave[link.n].name));
        freeSlot();
    }

    State m_state = State::Begin;
    Timer PrinterDelay{[this] { print(); }};
};

} // namespace

std::unique_ptr<RequestJob> ticketJob(PolledStation& station)
{
    if (tSlave[station.link.n].prot == IndicatorProtocol::Tcp)
        return std::make_unique<TcpTicketJob>(station);
    return std::make_unique<TicketJob>(station);
}

} // namespace quendral
