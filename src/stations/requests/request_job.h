#pragma once

#include "stations/indicator/polled_station.h"

namespace quendral {

/// The answer to a keypad input or register read that was not finished in time.
constexpr int timedOutAnswer = -1;

/// The work on one request. It lives for as long as that request stands unanswered in the indicator's slot and the
/// indicator stays on-line, so nothing of it can reach the next request.
class RequestJob {
public:
    /// The job for the request in the station's slot.
    static std::unique_ptr<RequestJob> create(PolledStation& station);

    explicit RequestJob(PolledStation& station);
    virtual ~RequestJob() = default;

    /// After every reply.
    virtual void step() {}
    /// After every poll of the coils.
    virtual void coilsRead() {}
    /// A reply that is not the poll's, before step().
    virtual void take(const DeCodeFunc&) {}
    /// The station is about to poll; true when the job has asked something else.
    virtual bool askInPlaceOfPoll() { return false; }
    /// The line is taken for a ticket.
    virtual bool holdsPoll() const { return false; }
    /// The request was withdrawn or the indicator went off-line: undoes what was begun.
    virtual void abandon() {}

    bool isFinished() const { return m_finished; }
    /// How far a keypad input is, 0 for any other job.
    virtual int keypadProgress() const { return 0; }

protected:
    /// Both do nothing when the request has been withdrawn meanwhile.
    void answer(const Value& value, const Value& data1, const Value& data2);
    void answer(const Value& value) { answer(value, request.data1, request.data2); }
    /// Ends a request that has no answer.
    void freeSlot();
    bool isWithdrawn() const { return gse[link.n].Requests.serial != request.serial; }

    PolledStation& station;
    IndicatorLink& link;
    const RequestSlot request;

private:
    bool m_finished = false;
};

/// A coil, register or count in a request's data, given as a number or as digits.
int numberIn(const Value& data);

// The jobs that take more than a step; each has its file.

/// RGW with the legal memory.
std::unique_ptr<RequestJob> legalMemoryJob(PolledStation& station);
/// RBD, RPR, ROR and RAN.
std::unique_ptr<RequestJob> keypadJob(PolledStation& station);
/// RGA and RRG.
std::unique_ptr<RequestJob> registerJob(PolledStation& station);
/// PRT.
std::unique_ptr<RequestJob> ticketJob(PolledStation& station);

} // namespace quendral
