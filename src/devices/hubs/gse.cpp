/*
 * Routes each indicator command by its leading mark and by who serves the indicator: to the
 * server, to the internal coils or into that indicator's queue, where readcommand and
 * readcommandexclusive fetch it. Requests take a separate path through one slot per indicator:
 * setrequest fills it, and it stays taken until getrequest fetches the answer or clearrequest
 * wipes it.
 */
#include "devices/hubs/gse.h"

#include "devices/frames/modbus.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/text.h"

namespace quendral {
namespace {

constexpr size_t mostMessages = 500;

// A mark in front of a frame shifts the address by one: ":0103" and "#:0103" both give "01".
// Printer text and coil switches have the address right behind their first character, so they
// count as unmarked here. The command must not be empty.
QByteArray slaveOf(const QByteArray& command)
{
    using namespace commandMark;
    const bool marked = command[0] == enterExclusive || command[0] == leaveExclusive || command[0] == weightPoll;
    return command.mid(marked ? 2 : 1, 2);
}

bool belongsToExclusiveMode(const QByteArray& command)
{
    using namespace commandMark;
    return command.startsWith(enterExclusive) || command.startsWith(printerText) || command.startsWith(leaveExclusive);
}

QString mnemonic(IndicatorRequest code)
{
    // Indexed by the value of the code, so the order must follow IndicatorRequest.
    static const QStringList names{"",    "RGW", "FCL", "OKI", "OKU", "DSP", "PRT",
                                   "RBD", "RPR", "ROR", "RAN", "RGA", "RRG"};
    return names.at(static_cast<int>(code));
}

} // namespace

tmqgsecom gse;

Milliseconds tmqgsecom::polling(int n) const
{
    return Regs(n).ad_polling > 0 ? Milliseconds(Regs(n).ad_polling) : 500ms;
}

bool tmqgsecom::setcommand(const QByteArray& command, Queueing how)
{
    if (command.isEmpty())
        return false;
    // Such a command is reported as accepted, but it is neither queued nor sent.
    if (command.mid(1, 2) == "99")
        return true;

    const int n = GetAanduider(slaveOf(command));
    if (how.serverSupport && isNetworkClient()) {
        network.sendToServer(n, command);
        return true;
    }
    if (command.startsWith(commandMark::internalCoil)) {
        switchInternalCoil(n, command);
        return true;
    }
    if (!checkDeviceNumber(n, "Illegal Slave Address - SetCommand GSE ->" + fromWindows1252(command)))
        return false;
    // The indicator is the other workstation's to ask and to switch.
    if (!m_indicators[n].Bridge.servedBy.isEmpty())
        return false;
    if (how.serverSupport)
        publishWrittenRegisters(n, command);

    const bool isText = command.startsWith(commandMark::printerText);
    // The queue belongs to one indicator, so printer text loses its address but keeps its mark:
    // "$01ABC" is queued as "$ABC", which belongsToExclusiveMode still recognizes.
    m_indicators[n].post(isText ? commandMark::printerText + command.mid(3) : command, how.exclusive);
    return true;
}

void tmqgsecom::publishWrittenRegisters(int n, const QByteArray& command)
{
    const auto request = modbus::Message::fromAscii(command);
    if (!request || request->function != modbus::Function::WriteRegisters)
        return;
    // Published positions are one higher than the frame's address: writing 5 and 7 from address 9
    // publishes 5 at 10 and 7 at 11.
    int position = request->address();
    for (const int value : request->registers())
        network.writeregister(n, ++position, value);
}

void tmqgsecom::switchInternalCoil(int n, const QByteArray& command)
{
    // In "*01+70" the sign is at index 3 and the number starts at index 4. Coils up to
    // lastHardwareCoil are refused, because the indicator's own replies set those.
    const int coil = command.mid(4).toInt();
    if (!isDeviceNumber(n) || coil <= lastHardwareCoil)
        return;
    if (command[3] == '+')
        m_indicators[n].coils_intern.insert(coil);
    else if (command[3] == '-')
        m_indicators[n].coils_intern.erase(coil);
}

QByteArray tmqgsecom::readcommand(int n)
{
    return m_indicators[n].takeQueued();
}

QByteArray tmqgsecom::readcommandexclusive(int n)
{
    if (m_indicators[n].OffLine)
        return readcommand(n);
    auto& queue = m_indicators[n].CommandBuffer;
    // Ordinary commands ahead of the match stay queued, in their order.
    const auto found = std::find_if(queue.begin(), queue.end(), belongsToExclusiveMode);
    if (found == queue.end())
        return {};
    QByteArray command = *found;
    queue.erase(found);
    return command;
}

QByteArray tmqgsecom::getresponse(int n)
{
    return checkDeviceNumber(n, "Illegal Slave Address - GetResponse GSE") ? m_indicators[n].takeReply() : QByteArray();
}

int tmqgsecom::countcommands(int n) const
{
    return isNetworkClient() ? network.commandsForServer(n) : m_indicators[n].queued();
}

void tmqgsecom::clearbuffer(int n)
{
    // A queued ticket is already counted as printed, and only the command behind it gives the line back to the other
    // lanes.
    auto ticketCommands = m_indicators[n].CommandBuffer;
    std::erase_if(ticketCommands, std::not_fn(belongsToExclusiveMode));
    m_indicators[n].clear();
    m_indicators[n].CommandBuffer = std::move(ticketCommands);
    messageadd("GSE Clear buffer");
}

bool tmqgsecom::setoffline(int n)
{
    if (!checkDeviceNumber(n, "Ongeldige aanduider (SetOffline) " + QString::number(n)))
        return false;
    m_indicators[n].goOffLine();
    // Back on-line, the old weight must not pass for a stable one before the indicator has spoken.
    m_indicators[n].Weight.stable = false;
    return true;
}

bool tmqgsecom::setrequest(int n, IndicatorRequest code, const Value& data1, const Value& data2, const Value& data3,
                           const Value& data4)
{
    if (!checkDeviceNumber(n, "Ongeldige aanduider"))
        return false;
    RequestSlot& slot = m_indicators[n].Requests;
    // Looks at the code and not at the answer, so an answered request that nobody has fetched can
    // still block the slot.
    if (slot.code != IndicatorRequest::None) {
        showNotice(translated("Waiting for request %1").arg(mnemonic(slot.code)));
        return false;
    }
    slot = {.code = code, .data1 = data1, .data2 = data2, .data3 = data3, .data4 = data4};
    // Counted over all indicators, so two requests that use the same slot in turn have different
    // serials.
    slot.serial = ++m_requestsPosted;
    return true;
}

std::optional<RequestSlot> tmqgsecom::getrequest(int n)
{
    if (!m_indicators[n].Requests.answered)
        return {};
    return std::exchange(m_indicators[n].Requests, {});
}

void tmqgsecom::clearrequest(int n)
{
    m_indicators[n].Requests = {};
}

int tmqgsecom::aanttickman(int soort) const
{
    const QList copies{sysvar.ataanvoer, sysvar.atafvoer, sysvar.atintern, sysvar.atderden};
    // The kinds count from 1. value() gives 0 outside the list, so kind 7 falls back to the
    // general number, just as a kind set to 0 does.
    const int ofKind = copies.value(soort - 1);
    return ofKind != 0 ? ofKind : sysvar.aanttickets;
}

void tmqgsecom::messageadd(const QString& text)
{
    // A full log keeps its oldest texts and takes no new ones until it is emptied.
    if (Messages.size() < mostMessages)
        Messages.push_back({now(), text});
}

} // namespace quendral
