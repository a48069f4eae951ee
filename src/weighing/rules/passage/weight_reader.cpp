/*
 * Asks an indicator for a weight through its request slot and collects the answer by repeated
 * polling. A poll either posts a request or looks for the reply, so the caller polls again until
 * it gets a weight. The serial number noted at posting tells whether the slot still holds this
 * reader's request.
 */
#include "weighing/rules/passage/weight_reader.h"

#include "devices/hubs/gse.h"
#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"

namespace quendral {
namespace {

/// After so many refusals the request that holds the slot counts as abandoned.
constexpr int mostRefusals = 3;

Weight weightIn(const RequestSlot& reply, const Aanduid& indicator)
{
    Weight weight = Weight::takenNow(reply.answer.number());
    weight.stay = reply.stay;
    if (indicator.ad_alibi && indicator.ad_calibiweging != 0) {
        weight.alibiNr = reply.data1.number().toInt64();
        weight.alibiInfo = reply.data2.text();
    }
    return weight;
}

} // namespace

bool isEmptyBridge(int indicator, Decimal kg)
{
    // With a limit of 20, readings of -15 and 20 count as empty and 21 does not.
    return kg.abs() <= gse.Regs(indicator).ad_nulgewicht;
}

std::optional<Weight> WeightReader::poll(int indicator)
{
    // Another indicator, or a request that was cleared or replaced, means posting anew; the weight
    // can come at a later poll at the earliest.
    if (m_asked != indicator || !WaitRequest()) {
        post(indicator);
        return {};
    }
    const std::optional<RequestSlot> reply = gse.getrequest(indicator);
    if (!reply)
        return {};
    return weightIn(*reply, gse.Regs(indicator));
}

void WeightReader::cancel()
{
    // Leaves the slot alone when it holds someone else's request.
    if (WaitRequest())
        gse.clearrequest(m_asked);
    m_request_rgw = 0;
}

void WeightReader::post(int indicator)
{
    if (WaitRequest())
        cancel();
    if (gse.setrequest(indicator, IndicatorRequest::RGW)) {
        m_asked = indicator;
        m_serial = gse[indicator].Requests.serial;
        m_request_rgw = 0;
    } else if (++m_request_rgw >= mostRefusals) {
        // The third refusal in a row frees the slot but posts nothing; the next poll does that.
        gse.clearrequest(indicator);
        showNotice(translated("Clearing request (timeout) ..."));
    }
}

/// The slot holds this reader's own request: anyone may have cleared that, and posted another.
bool WeightReader::WaitRequest() const
{
    return m_asked != 0 && gse[m_asked].Requests.serial == m_serial;
}

} // namespace quendral
