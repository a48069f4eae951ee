/*
 * Finds a smart card through PC/SC and lets a caller exchange commands with it. smartCardState()
 * only looks, from the service to the readers to the card, and tells the first that is missing.
 * talkToSmartCard() connects to the first reader found with a card and lends the callback a
 * channel for one transaction. Each opens a Service of its own, whose context is released with it.
 */
#include "platform/io/cards/smart_card.h"

#include "platform/base/error.h"
#include "platform/base/os/deferred.h"

#include <QScopeGuard>

#include <winscard.h>

namespace quendral {
namespace {

QUENDRAL_DEFERRED(SCardBeginTransaction);
QUENDRAL_DEFERRED(SCardConnect);
QUENDRAL_DEFERRED(SCardDisconnect);
QUENDRAL_DEFERRED(SCardEndTransaction);
QUENDRAL_DEFERRED(SCardEstablishContext);
QUENDRAL_DEFERRED(SCardGetStatusChange);
QUENDRAL_DEFERRED(SCardListReaders);
QUENDRAL_DEFERRED(SCardReleaseContext);
QUENDRAL_DEFERRED(SCardTransmit);
QUENDRAL_DEFERRED(pcsc_stringify_error);

void check(LONG result)
{
    if (result != SCARD_S_SUCCESS)
        throw Error(QString("Fout van de kaartlezer\n") + pcsc_stringify_error(result));
}

/// A connection to the service that runs the readers.
class Service {
public:
    Service() { check(SCardEstablishContext(SCARD_SCOPE_SYSTEM, nullptr, nullptr, &context)); }
    // A copy would release the same context a second time.
    Service(const Service&) = delete;
    ~Service() { SCardReleaseContext(context); }

    QByteArrayList readers() const
    {
        QByteArray names(PCSCLITE_MAX_READERS_CONTEXTS * MAX_READERNAME + 1, '\0');
        DWORD length = names.size();
        // Having no readers is an ordinary answer here and gives an empty list. Otherwise the
        // names come one after another, each ended by a zero byte, and the empty pieces left by
        // the split are dropped.
        if (const LONG result = SCardListReaders(context, nullptr, names.data(), &length);
            result != SCARD_E_NO_READERS_AVAILABLE)
            check(result);
        QByteArrayList readers = names.split('\0');
        readers.removeAll("");
        return readers;
    }

    /// Empty when none holds a card.
    QByteArray readerWithCard() const
    {
        for (const QByteArray& reader : readers()) {
            // Unaware, with a timeout of 0, makes the call report the present state at once
            // instead of waiting for a change.
            SCARD_READERSTATE state{.szReader = reader.constData(), .dwCurrentState = SCARD_STATE_UNAWARE};
            if (SCardGetStatusChange(context, 0, &state, 1) == SCARD_S_SUCCESS &&
                state.dwEventState & SCARD_STATE_PRESENT)
                return reader;
        }
        return {};
    }

    SCARDCONTEXT context = 0;
};

} // namespace

CardState smartCardState()
{
    std::optional<Service> service;
    try {
        service.emplace();
    } catch (const Error&) {
        return CardState::NoService;
    }
    // Outside the try, so a failure to list the readers is raised, not reported as a state.
    if (service->readers().isEmpty())
        return CardState::NoReader;
    return service->readerWithCard().isEmpty() ? CardState::NoCard : CardState::Present;
}

void talkToSmartCard(const std::function<void(const CardChannel&)>& talk)
{
    const Service service;
    SCARDHANDLE card = 0;
    SCARD_IO_REQUEST protocol{.cbPciLength = sizeof(SCARD_IO_REQUEST)};
    // Fills in the protocol agreed with the card, which each transmission below has to name.
    check(SCardConnect(service.context, service.readerWithCard().constData(), SCARD_SHARE_SHARED, SCARD_PROTOCOL_ANY,
                       &card, &protocol.dwProtocol));
    const auto disconnect = qScopeGuard([card] { SCardDisconnect(card, SCARD_LEAVE_CARD); });
    // The connection is shared, so the transaction keeps other programs from selecting another
    // file between two commands of this talk.
    check(SCardBeginTransaction(card));
    // Guards run in reverse order, also when the talk throws: the transaction ends before the card
    // is disconnected.
    const auto release = qScopeGuard([card] { SCardEndTransaction(card, SCARD_LEAVE_CARD); });

    // The channel refers to local variables, so it must not be kept after the talk.
    talk([&](const QByteArray& command) {
        BYTE answer[MAX_BUFFER_SIZE];
        DWORD length = sizeof answer;
        check(SCardTransmit(card, &protocol, reinterpret_cast<const BYTE*>(command.constData()), command.size(),
                            nullptr, answer, &length));
        return QByteArray(reinterpret_cast<const char*>(answer), qsizetype(length));
    });
}

} // namespace quendral
