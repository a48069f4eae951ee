#include "devices/hubs/badge.h"

#include "devices/frames/badge_frames.h"
#include "devices/hubs/gse.h"
#include "lib/settings/sysvar.h"
#include "platform/base/text.h"

namespace quendral {
namespace {

QByteArray frameFor(int n, const QByteArray& body)
{
    return terminal::frame(isDeviceNumber(n) ? tBadge[n].address : QString(), body);
}

} // namespace

tmqbadgecom badge;

void tmqbadgecom::setcommand(const QByteArray& frame, bool exclusive)
{
    const int n = GetBadge(frame.mid(1, 2));
    if (const QString complaint = "Illegal Slave Address - SetCommand Badge : " + fromWindows1252(frame);
        !checkDeviceNumber(n, complaint)) {
        gse.messageadd(complaint);
        return;
    }
    BadgeReaderState& reader = m_readers[n];
    if (reader.OffLine)
        return;
    reader.LastCommand = frame.startsWith('$') ? frame.mid(3) : frame;
    reader.lastWasExclusive = exclusive;
    reader.post(reader.LastCommand, exclusive);
}

void tmqbadgecom::send(int n, const QByteArray& body)
{
    setcommand(frameFor(n, body));
}

QByteArray tmqbadgecom::getresponse(int n)
{
    return checkDeviceNumber(n, "Illegal Slave Address") ? m_readers[n].takeReply() : QByteArray();
}

void tmqbadgecom::retry(int n)
{
    if (checkDeviceNumber(n, "Illegal Slave Address") && !m_readers[n].LastCommand.isEmpty())
        m_readers[n].post(m_readers[n].LastCommand, m_readers[n].lastWasExclusive);
}

void tmqbadgecom::setoffline(int n)
{
    if (checkDeviceNumber(n, "Ongeldige Badgeleze (SetOffline)"))
        m_readers[n].goOffLine();
}

bool tmqbadgecom::nocommands(int n) const
{
    return m_readers[n].CommandBuffer.empty() && m_readers[n].ResponseBuffer.empty();
}

bool tmqbadgecom::setrequest(int n, BadgeRequest code, const QString& text, const Value& value)
{
    if (!checkDeviceNumber(n, "Ongeldige Badgelezer (SetRequest)") || m_readers[n].Requests.code != BadgeRequest::None)
        return false;
    m_readers[n].Requests = {.code = code, .text = text, .value = value, .serial = ++m_requestsPosted};
    return true;
}

std::optional<QString> tmqbadgecom::getrequest(int n)
{
    if (!m_readers[n].Requests.answered)
        return {};
    const QString answer = m_readers[n].Requests.answer;
    clearrequests(n);
    return answer;
}

void tmqbadgecom::clearrequests(int n)
{
    BadgeRequestSlot& slot = m_readers[n].Requests;
    slot = {.text = slot.text, .value = slot.value};
}

bool tmqbadgecom::inputactive(int n, int input) const
{
    if (!isDeviceNumber(n) || input < 1 || input > 9)
        return false;
    // Input 1 stands just before the closing CR.
    const QString report = trimRight(fromWindows1252(m_readers[n].Inputs));
    return input < report.size() && report[report.size() - 1 - input] == u'1';
}

QByteArray tmqbadgecom::commanddravo(SiteAccessAction action, int n, const QString& text)
{
    using namespace terminal;
    using enum SiteAccessAction;
    using std::chrono::seconds;
    constexpr int output1 = 1, output2 = 2, output3 = 4;

    const auto hold = [this](int reader, int mask, Duration time) { send(reader, withBeep(outputs(mask, time))); };
    const auto pulse = [&](int reader, int mask) { hold(reader, mask, lasting(seconds(sysvar.timeoutpulse))); };
    const auto lights = [&](int reader, bool green) {
        hold(reader, green ? output2 : output1, Duration::Off);
        hold(reader, green ? output1 : output2, Duration::Unlimited);
    };

    switch (action) {
    case OPRT: pulse(sysvar.badgeoutport, output3); break;
    case OSL1: pulse(sysvar.badgeoutbarrier1, output1); break;
    case SSL1: pulse(sysvar.badgeoutbarrier1, output2); break;
    case OSL2: pulse(sysvar.badgeoutbarrier2, output1); break;
    case SSL2: pulse(sysvar.badgeoutbarrier2, output2); break;
    case LIGR: lights(sysvar.badgeoutlightsin, true); break;
    case LIRO: lights(sysvar.badgeoutlightsin, false); break;
    case LINT: hold(sysvar.badgeoutlightsin, output1 | output2, Duration::Off); break;
    case LUGR: lights(sysvar.badgeoutlightsout, true); break;
    case LURO: lights(sysvar.badgeoutlightsout, false); break;
    case TGOK: send(n, acceptBadge); break;
    case TNOK: send(n, refuseBadge); break;
    case ZRWG: send(sysvar.badgeoutzeroweight, outputs(output3, Duration::Unlimited)); break;
    case NZWG: send(sysvar.badgeoutzeroweight, outputs(output3, Duration::Off)); break;
    case DERR:
        if (!isBlank(text))
            send(n, display(text, lasting(seconds(sysvar.timeouterrbadge)), 2));
        break;
    case SLOS: hold(sysvar.badgeoutload, output2, Duration::Unlimited); break;
    case SLAD: hold(sysvar.badgeoutload, output1 | output2, Duration::Unlimited); break;
    case CLLU: hold(sysvar.badgeoutload, output1 | output2, Duration::Off); break;
    case IDSP: send(n, firmText(sysvar.dspfirma)); break;
    case INPT: return frameFor(n, askInputs);
    }
    return {};
}

} // namespace quendral
