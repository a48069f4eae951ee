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

/// Waits for the indicator's request slot, and then for its station to have printed.
class IndicatorDelivery {
public:
    IndicatorDelivery(int n, QByteArray bytes, int copies) : m_n(n), m_bytes(std::move(bytes)), m_copies(copies) {}

    bool operator()()
    {
        const IndicatorState& indicator = gse[m_n];
        if (m_printedBefore && indicator.ticketsPrinted != *m_printedBefore)
            return true;

        const Milliseconds moment = Clock::current().monotonic();
        m_deadline = m_deadline.value_or(moment + printerPatience);
        const bool isInSlot = indicator.Requests.code == IndicatorRequest::PRT;
        if (indicator.OffLine || moment > *m_deadline || (m_printedBefore && !isInSlot)) {
            if (m_printedBefore && isInSlot)
                gse.clearrequest(m_n);
            throw Error(translated("Aanduider %1 heeft het ticket niet afgedrukt").arg(m_n));
        }
        if (!m_printedBefore && gse.setrequest(m_n, IndicatorRequest::PRT, m_bytes, m_copies))
            m_printedBefore = indicator.ticketsPrinted;
        return false;
    }

private:
    int m_n;
    QByteArray m_bytes;
    int m_copies;
    std::optional<Milliseconds> m_deadline;
    std::optional<int> m_printedBefore; ///< the station's count when the request was posted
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

void sendToIndicator(int number, const QByteArray& bytes, int copies, const Job::Task& task)
{
    queueTicket("GSE" + QString::number(number), task, IndicatorDelivery(number, bytes, copies));
}

} // namespace quendral
