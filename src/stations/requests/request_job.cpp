/*
 * Chooses the job for the request in an indicator's slot and holds what the jobs share: answering,
 * freeing the slot and reading numbers from its data. Short requests are handled here by
 * SimpleJob, the longer ones by jobs made elsewhere. A job works from its own copy of the request
 * and writes to the slot only while the serials still match.
 */
#include "stations/requests/request_job.h"

namespace quendral {
namespace {

/// What a station does otherwise for one kind of indicator.
struct Dialect {
    /// A stable weight may come from the legal memory.
    bool legalMemory = true;
    /// Texts that others post for the display reach it.
    bool displayRequests = true;
};

const Dialect& dialectOf(int n)
{
    static const Dialect serial;
    static const Dialect tcp{.legalMemory = false, .displayRequests = false};
    return tSlave[n].prot == IndicatorProtocol::Tcp ? tcp : serial;
}

/// The requests that are done in one go.
class SimpleJob final : public RequestJob {
public:
    using RequestJob::RequestJob;

    void step() override
    {
        if (request.code == IndicatorRequest::DSP) {
            const int line = numberIn(request.data2);
            if (dialectOf(link.n).displayRequests)
                link.display(request.data1.toString().trimmed(), line == 3 || line == 4 ? line : 2);
            freeSlot();
        } else if (request.code == IndicatorRequest::OKI || request.code == IndicatorRequest::OKU) {
            station.lane.release(request.code == IndicatorRequest::OKI);
            freeSlot();
        }
    }

    void coilsRead() override
    {
        // Without a readable weight nothing is answered, and the next poll of the coils tries
        // again.
        if (request.code == IndicatorRequest::FCL)
            answer(gse.fotocells(link.n, numberIn(request.data1)));
        else if (const auto weight = station.readableWeight(); weight && request.code == IndicatorRequest::RGW)
            answer(*weight);
    }
};

bool usesLegalMemory(const Aanduid& map)
{
    return map.ad_alibi && map.ad_calibiweging > 0 && !map.ad_volgdisplay;
}

} // namespace

std::unique_ptr<RequestJob> RequestJob::create(PolledStation& station)
{
    using enum IndicatorRequest;
    switch (gse[station.link.n].Requests.code) {
    case RBD:
    case RPR:
    case ROR:
    case RAN: return keypadJob(station);
    case RGA:
    case RRG: return registerJob(station);
    case PRT: return ticketJob(station);
    case RGW:
        if (usesLegalMemory(station.link.map) && dialectOf(station.link.n).legalMemory)
            return legalMemoryJob(station);
        // RGW without a usable legal memory is answered by SimpleJob from the live weight.
        [[fallthrough]];
    default: return std::make_unique<SimpleJob>(station);
    }
}

// The request is copied through link, which must therefore stay declared before it.
RequestJob::RequestJob(PolledStation& station) : station(station), link(station.link), request(gse[link.n].Requests) {}

void RequestJob::answer(const Value& value, const Value& data1, const Value& data2)
{
    // Set before the check, so that a job whose request was withdrawn ends too, without touching
    // the slot of the next one.
    m_finished = true;
    if (isWithdrawn())
        return;
    RequestSlot& slot = gse[link.n].Requests;
    slot.data1 = data1;
    slot.data2 = data2;
    slot.stay = gse[link.n].Bridge.stay;
    slot.answerWith(value);
}

void RequestJob::freeSlot()
{
    m_finished = true;
    if (!isWithdrawn())
        gse.clearrequest(link.n);
}

int numberIn(const Value& data)
{
    // Text that is not a whole number gives 0, as does an empty one.
    return data.toString().toInt();
}

} // namespace quendral
