// An input on the indicator's keypad: a coil starts it, a status register says when it is done.

#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "stations/requests/request_job.h"

namespace quendral {
namespace {

/// The coil and the commands of one kind of input.
struct InputCommands {
    int startCoil;
    /// Empty when the result is not cleared first.
    QByteArray reset;
    QByteArray start;
    QByteArray read;
};

InputCommands commandsFor(const IndicatorLink& link, const RequestSlot& request)
{
    const Aanduid& map = link.map;
    const CodeFunc& code = link.code;
    switch (request.code) {
    case IndicatorRequest::RBD:
        return {map.ad_istinput, map.ad_alfainput ? QByteArray() : code.RBA(), code.RBD(), code.RBR()};
    case IndicatorRequest::RPR: return {map.ad_istprod, code.RPA(), code.RPD(), code.RPR()};
    case IndicatorRequest::ROR: return {map.ad_istoorsp, code.ROA(), code.ROS(), code.ROR()};
    default:
        const int coil = numberIn(request.data2);
        return {coil, {}, code.RAN(coil), code.RAR(numberIn(request.data3), numberIn(request.data4))};
    }
}

class KeypadJob final : public RequestJob {
public:
    using RequestJob::RequestJob;

    int keypadProgress() const override { return static_cast<int>(WaitBadge); }

    void step() override
    {
        switch (WaitBadge) {
        case Step::Begin:
            link.switchCoil(m_commands.startCoil, false);
            restartTimeOut();
            WaitBadge = m_commands.reset.isEmpty() ? Step::Start : Step::Reset;
            break;
        case Step::Reset:
            link.send(m_commands.reset);
            WaitBadge = Step::AwaitReset;
            break;
        case Step::Start: start(); break;
        case Step::AwaitReset:
        case Step::Typing: break;
        }
    }

    bool askInPlaceOfPoll() override
    {
        // Now and then the poll gets its turn: the reset input and a truck that leaves must be seen meanwhile.
        constexpr int turnsPerPoll = 4;
        if (WaitBadge != Step::Typing || ++m_turns % turnsPerPoll == 0)
            return false;
        RequestResult = false;
        link.ask(link.code.RSR(), IndicatorLink::Wait::Request);
        return true;
    }

    void take(const DeCodeFunc& reply) override
    {
        if (WaitBadge == Step::AwaitReset && reply.function() == modbus::Function::WriteRegisters)
            WaitBadge = Step::Start;
        if (link.waiting() != IndicatorLink::Wait::Request || !reply.IP())
            return;
        link.endWait();
        if (RequestResult) {
            finish(typedText(reply));
        } else if (*reply.IP() != 0) {
            RequestResult = true;
            link.askAtOnce(m_commands.read);
        }
    }

    void abandon() override
    {
        if (WaitBadge != Step::Begin)
            endInput();
    }

private:
    enum class Step { Begin = 0, Reset = 2, AwaitReset = 3, Start = 4, Typing = 5 };

    void start()
    {
        link.clearbuffer();
        gse.setcommand(m_commands.start, {.exclusive = true});
        link.display(request.data1.toString(), sysvar.dspinputvr);
        restartTimeOut();
        WaitBadge = Step::Typing;
    }

    QString typedText(const DeCodeFunc& reply) const
    {
        constexpr int badgeLength = 6;
        const QString number = QString::number(*reply.IP());
        if (request.code == IndicatorRequest::RAN)
            return reply.AIP(numberIn(request.data4))->replace(QChar::Null, u' ');
        if (request.code != IndicatorRequest::RBD)
            return number;
        // A number that is too long stays so: cut, it could be somebody else's badge.
        if (!link.map.ad_alfainput)
            return number.rightJustified(badgeLength, u'0');
        const QString text = reply.AIP()->replace(QChar::Null, u' ');
        return link.map.ad_badgeip ? text.trimmed().right(badgeLength).rightJustified(badgeLength, u'0') : text;
    }

    void finish(const QString& typed)
    {
        station.view.gseinput = request.code == IndicatorRequest::RBD ? "******" : typed.trimmed();
        answer(typed);
        endInput();
    }

    void endInput()
    {
        TimeoutKeyboard.stop();
        link.display({}, sysvar.dspinputvr);
        link.switchCoil(m_commands.startCoil, false);
    }

    void restartTimeOut()
    {
        if (sysvar.timeoutgsekeyboard > 0)
            TimeoutKeyboard.startOnce(std::chrono::seconds(sysvar.timeoutgsekeyboard));
    }

    /// The answer stays in the slot, so that the cycle can end by its own rule for a time-out.
    void timeOut()
    {
        showNotice("TIMEOUT");
        answer(QString::number(timedOutAnswer));
        link.switchCoil(m_commands.startCoil, false);
        station.releaseKeypad();
    }

    const InputCommands m_commands = commandsFor(link, request);
    Step WaitBadge = Step::Begin;
    int m_turns = 0;
    /// The question that is out is for the result, not the status.
    bool RequestResult = false;
    Timer TimeoutKeyboard{[this] { timeOut(); }};
};

} // namespace

std::unique_ptr<RequestJob> keypadJob(PolledStation& station)
{
    return std::make_unique<KeypadJob>(station);
}

} // namespace quendral
