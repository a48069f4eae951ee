#include "weighing/rules/tickets/routes.h"

#include "devices/hubs/gse.h"
#include "devices/hubs/prt.h"
#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "platform/base/background.h"
#include "platform/io/ports/byte_port.h"
#include "platform/io/ports/parallel_port.h"
#include "platform/io/ports/port_map.h"
#include "weighing/rules/tickets/print_queue.h"

namespace quendral {
namespace {

constexpr Milliseconds printerPatience = 30s;
/// Once the station has queued the copies: the line pauses for the printer after each, and serves the other indicators
/// on it in between.
constexpr Milliseconds confirmationPatience = 2min;

/// Waits for the indicator's request slot, then for its station to have queued the copies, and then for the indicator
/// to confirm the release of the printer that follows them: only then have they been written.
class IndicatorDelivery {
public:
    IndicatorDelivery(int n, QByteArray bytes, int copies) : m_n(n), m_bytes(std::move(bytes)), m_copies(copies) {}

    bool operator()()
    {
        const IndicatorState& indicator = gse[m_n];
        if (m_sentBefore && indicator.ticketsPrinted > *m_sentBefore)
            return true;

        const Milliseconds moment = Clock::current().monotonic();
        m_deadline = m_deadline.value_or(moment + printerPatience);
        const bool isInSlot = indicator.Requests.code == IndicatorRequest::PRT;
        const bool isSent = m_sentBefore && indicator.ticketsSent > *m_sentBefore;
        if (isSent && !m_confirmationDeadline)
            m_confirmationDeadline = moment + confirmationPatience;
        const bool isOverdue = isSent ? moment > *m_confirmationDeadline : moment > *m_deadline;
        const bool isInDoubt = isSent && indicator.ticketsInDoubt > *m_sentBefore;
        if (indicator.OffLine || isOverdue || isInDoubt || (m_sentBefore && !isInSlot && !isSent)) {
            if (m_sentBefore && isInSlot && !isSent)
                gse.clearrequest(m_n);
            throw Error(translated("Aanduider %1 heeft het ticket niet afgedrukt").arg(m_n));
        }
        if (!m_sentBefore && gse.setrequest(m_n, IndicatorRequest::PRT, m_bytes, m_copies))
            m_sentBefore = indicator.ticketsSent;
        return false;
    }

private:
    int m_n;
    QByteArray m_bytes;
    int m_copies;
    std::optional<Milliseconds> m_deadline, m_confirmationDeadline;
    std::optional<int> m_sentBefore; ///< the station's count of queued tickets when the request was posted
};

} // namespace

void sendToParallelPort(const QString& port, const QByteArray& bytes, const Job::Task& task)
{
    const auto write = [device = deviceOfPort(port), bytes] { writeToDevice(device, bytes, printerPatience); };
    queueTicket(port, task, [write, writing = std::optional<BackgroundOutcome>()]() mutable {
        if (!writing)
            runInBackground(write, writing.emplace().receiver());
        return writing->hasEnded();
    });
}

void sendToSerialPort(int number, const QString& settings, const QByteArray& bytes, int copies, const Job::Task& task)
{
    makeComPort(number, settings); // Raises for settings with which the port would never open.
    prt.serialTickets.push_back({.TicketSerial = bytes,
                                 .TicketSerialAant = copies,
                                 .CommPort = number,
                                 .Settings = settings,
                                 .owner = std::make_shared<const Job::Task>(task)});
    showNotice(gse.Commcent ? translated("Sending Ticket")
                            : translated("Het ticket wacht tot het communicatiecentrum open is"));
}

void withdrawSerialTickets()
{
    for (SerialTicket& ticket : prt.serialTickets) {
        // Every owner is made above. The line drops a ticket without copies at its next turn, also one whose block is
        // on its way, and its bookkeeping stays whole.
        const auto& task = *std::static_pointer_cast<const Job::Task>(ticket.owner);
        if (ticket.sent == 0 && ticket.TicketSerialAant > 0 && task.isWithdrawn()) {
            task.noteFailure(translated("Het ticket werd niet afgedrukt"));
            ticket.TicketSerialAant = 0;
        }
    }
}

void sendToIndicator(int number, const QByteArray& bytes, int copies, const Job::Task& task)
{
    queueTicket("GSE" + QString::number(number), task, IndicatorDelivery(number, bytes, copies));
}

} // namespace quendral
