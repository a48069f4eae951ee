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

} // namespace

std::unique_ptr<RequestJob> ticketJob(PolledStation& station)
{
    return std::make_unique<TicketJob>(station);
}

} // namespace quendral
