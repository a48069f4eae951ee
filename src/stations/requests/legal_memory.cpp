// A weight from the legal ("alibi") memory: the indicator stores the weighing, and we read back what it stored.

#include "stations/requests/request_job.h"

namespace quendral {
namespace {

class LegalMemoryJob final : public RequestJob {
public:
    using RequestJob::RequestJob;

    void coilsRead() override
    {
        const bool coilIsOn = link.isOn(m_map.ad_calibiweging);
        switch (alibi_status) {
        case Status::Idle: askToStore(coilIsOn); break;
        case Status::AwaitNumber: awaitRecord(coilIsOn); break;
        case Status::AwaitRelease:
            if (coilIsOn)
                link.switchCoil(m_map.ad_calibiweging, false);
            else
                handOver();
            break;
        }
    }

    void take(const DeCodeFunc& reply) override
    {
        m_storingConfirmed |= reply.echoes(link.code.SCL(m_map.ad_calibiweging));
    }

    void abandon() override
    {
        if (alibi_status != Status::Idle)
            link.switchCoil(m_map.ad_calibiweging, false);
    }

private:
    enum class Status { Idle = 0, AwaitNumber = 1, AwaitRelease = 2 };

    void askToStore(bool coilIsOn)
    {
        // Left on by a reading that was broken off: the record behind it may be another vehicle's.
        if (coilIsOn) {
            link.switchCoil(m_map.ad_calibiweging, false);
            return;
        }
        if (!station.view.weight)
            return;
        if (m_rtu)
            link.switchCoil(m_map.ad_calibiweging_wis, true);
        link.switchCoil(m_map.ad_calibiweging, true);
        gse.registerclear(link.n);
        m_storingConfirmed = false;
        m_pollsWithoutRecord = 0;
        alibi_status = Status::AwaitNumber;
    }

    void awaitRecord(bool coilIsOn)
    {
        constexpr int mostPollsWithoutRecord = 40;
        m_pollsWithoutRecord = station.readableWeight() ? m_pollsWithoutRecord + 1 : 0;
        // An indicator that missed the command still holds the record of the vehicle before, and one that was switched
        // off meanwhile has forgotten it. Both are asked again.
        if (!m_storingConfirmed || m_pollsWithoutRecord > mostPollsWithoutRecord)
            alibi_status = Status::Idle;
        // An ASCII indicator holds the coil on while it has a record; an RTU one drops it once it has.
        else if (coilIsOn != m_rtu)
            askRecord();
    }

    /// The record is only complete once it has its number.
    void askRecord()
    {
        constexpr int momentLength = 16;
        if (stored(m_map.ad_ralibivolgnummer).isZero()) {
            link.send(link.code.RRG(m_map.ad_ralibivolgnummer));
            return;
        }
        link.markUnread(m_map.ad_ralibigewicht);
        link.send(link.code.RRG(m_map.ad_ralibigewicht));
        link.send(link.code.RAR(m_map.ad_ralibidatumuur, momentLength));
        link.switchCoil(m_map.ad_calibiweging, false);
        alibi_status = Status::AwaitRelease;
    }

    void handOver()
    {
        alibi_status = Status::Idle;
        // A read that was refused or lost must not pass for 0 kg; the next poll starts over.
        if (!link.wasRead(m_map.ad_ralibigewicht))
            return;
        answer(storedWeight(), stored(m_map.ad_ralibivolgnummer),
               gse.register_value(link.n, m_map.ad_ralibidatumuur, "Chr16").text());
    }

    Decimal storedWeight() const
    {
        const qint64 raw = stored(m_map.ad_ralibigewicht).toInt64();
        if (!m_rtu)
            return static_cast<qint32>(raw);
        // All 16 bits count, but an empty bridge that is a little below zero does not weigh 65 tonnes.
        const Decimal withSign = Decimal(static_cast<qint16>(raw)) * m_map.ad_schaal;
        return withSign.abs() <= m_map.ad_nulgewicht ? withSign : Decimal(raw) * m_map.ad_schaal;
    }

    Decimal stored(int first) const { return gse.register_value(link.n, first, m_rtu ? "Int16" : "Int32").number(); }

    const Aanduid& m_map = link.map;
    const bool m_rtu = tSlave[link.n].prot == IndicatorProtocol::Rtu;
    Status alibi_status = Status::Idle;
    bool m_storingConfirmed = false;
    /// Only those count that had a weight to store.
    int m_pollsWithoutRecord = 0;
};

} // namespace

std::unique_ptr<RequestJob> legalMemoryJob(PolledStation& station)
{
    return std::make_unique<LegalMemoryJob>(station);
}

} // namespace quendral
