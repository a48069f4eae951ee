// A text or a number from any register.

#include "lib/interaction/messages.h"
#include "stations/requests/request_job.h"

namespace quendral {
namespace {

// step() puts the question and take() picks up the reply; a question that stays without a usable
// reply is put again.
class RegisterJob final : public RequestJob {
public:
    using RequestJob::RequestJob;

    void step() override
    {
        constexpr int mostAttempts = 3;
        if (link.waiting() == IndicatorLink::Wait::Request)
            return;
        // Counted before the test: three questions go out, and the fourth turn answers -1 instead,
        // as text for RGA and as a number for RRG.
        if (++m_attempts > mostAttempts) {
            showNotice("TIMEOUT");
            answer(m_isText ? Value(QString::number(timedOutAnswer)) : Value(timedOutAnswer));
            return;
        }
        const int first = numberIn(request.data1);
        link.clearbuffer();
        link.askAtOnce(m_isText ? link.code.RAR(first, numberIn(request.data2)) : link.code.RRG(first));
    }

    void take(const DeCodeFunc& reply) override
    {
        // Replies that arrive while no request is awaited, or that carry no register value, are
        // passed over. For a text, data2 is its length.
        if (link.waiting() == IndicatorLink::Wait::Request && reply.RG())
            answer(m_isText ? Value(*reply.AIP(numberIn(request.data2))) : Value(*reply.RG()));
    }

private:
    const bool m_isText = request.code == IndicatorRequest::RGA;
    int m_attempts = 0;
};

} // namespace

std::unique_ptr<RequestJob> registerJob(PolledStation& station)
{
    return std::make_unique<RegisterJob>(station);
}

} // namespace quendral
