/*
 * Keeps the commands and replies of one device, each in a queue with a single exclusive slot
 * beside it. Users post() commands and the line takes them out; the line files replies and
 * takeReply() hands them on. OffLine stops the commands, and the first reply filed ends the doubt
 * that putBackOnLine() leaves.
 */
#include "devices/hubs/mailbox.h"

namespace quendral {
namespace {

/// Replies pile up only when nobody reads them.
constexpr size_t mostReplies = 500;

QByteArray takeFirst(std::deque<QByteArray>& queue)
{
    if (queue.empty())
        return {};
    QByteArray first = std::move(queue.front());
    queue.pop_front();
    return first;
}

} // namespace

void DeviceMailbox::post(const QByteArray& command, bool exclusive)
{
    if (OffLine)
        return;
    // A second exclusive command overwrites one that was not yet taken; queued ones keep their
    // order.
    if (exclusive)
        tCommands = command;
    else
        CommandBuffer.push_back(command);
}

QByteArray DeviceMailbox::takeQueued()
{
    if (OffLine)
        dropCommands();
    return takeFirst(CommandBuffer);
}

QByteArray DeviceMailbox::takeExclusiveOrQueued()
{
    // When off-line, takeQueued() empties the exclusive slot as well.
    return OffLine || tCommands.isEmpty() ? takeQueued() : std::exchange(tCommands, {});
}

QByteArray DeviceMailbox::takeReply()
{
    return Exclusive ? std::exchange(tReceived, {}) : takeFirst(ResponseBuffer);
}

void DeviceMailbox::file(const QByteArray& reply)
{
    Unheard = false;
    if (Exclusive) {
        tReceived = reply;
        return;
    }
    // At 500 replies the oldest makes room, so the newest is kept.
    if (ResponseBuffer.size() == mostReplies)
        ResponseBuffer.pop_front();
    ResponseBuffer.push_back(reply);
}

void DeviceMailbox::putBackOnLine()
{
    // A second call finds OffLine already false; keeping the old Unheard stops it from passing a
    // silent device as heard.
    Unheard = Unheard || OffLine;
    OffLine = false;
}

void DeviceMailbox::goOffLine()
{
    dropCommands();
    OffLine = true;
}

void DeviceMailbox::clear()
{
    dropCommands();
    ResponseBuffer.clear();
    tReceived.clear();
}

void DeviceMailbox::dropCommands()
{
    CommandBuffer.clear();
    tCommands.clear();
}

} // namespace quendral
