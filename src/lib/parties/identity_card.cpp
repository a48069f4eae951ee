/*
 * Reads a Belgian identity card, and finds or creates the customer that belongs to it.
 * readCardHolder asks the current CardReaders first for the state and then for the data, and shows
 * a message when either fails. Its result goes to customerOf, which searches on the national
 * number, or to createCustomer. The latter does not look for an existing customer, so callers need
 * to ask customerOf first.
 */
#include "lib/parties/identity_card.h"

#include "lib/interaction/messages.h"
#include "lib/numbering/counters.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/background.h"
#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/db/data.h"
#include "schema/codes/parties.h"
#include "schema/klpx.h"

namespace quendral {

namespace {

CardReaders realReaders;
CardReaders* cardReaders = &realReaders;

// Returns an empty optional, so that readCardHolder can report a reason and stop in one statement.
std::nullopt_t failure(const QString& reason)
{
    Dsp_Message(translated(reason));
    return std::nullopt;
}

// Fills everything but the code, which createCustomer draws. What the card does not tell comes
// from fixed values and from the dossier's settings.
Klpx customerFrom(const CardHolder& holder)
{
    Klpx kl;
    kl.kl_nam = kl.kl_opv = UT(holder.LastName) + u' ' + UT(holder.FirstName);
    kl.kl_str = UT(holder.StreetAndNumber);
    kl.kl_pnr = holder.Postcode.trimmed();
    kl.kl_wpl = UT(holder.city);
    // Trimmed just as customerOf trims the number it searches for; the two must stay alike, or the
    // customer is not found again.
    kl.kl_rvc8 = holder.NationalIdNumber.trimmed();
    kl.kl_datc = kl.kl_datw = today();
    kl.kl_mnt = ms_munt;
    kl.kl_lnd = Country::Belgium;
    kl.kl_eeg = "BE";
    kl.kl_t = "N";
    kl.kl_prijsgroep = ms_klprgroep;
    kl.kl_cop = ms_klcop;
    kl.kl_klstatus = PartyStatus::Ordinary;
    kl.kl_srt = sysvar.srtklt;
    kl.kl_typ = sysvar.typklt;
    kl.kl_bvw = sysvar.bvwklt;
    kl.kl_agt = sysvar.klant_agent;
    return kl;
}

} // namespace

CardState CardReaders::state()
{
    CardState found = CardState::NoService;
    // The work writes into a local variable, so the result can be read only after this call has
    // returned.
    awaitInBackground([&] { found = smartCardState(); });
    return found;
}

std::optional<CardHolder> CardReaders::read()
{
    try {
        CardHolder holder;
        awaitInBackground([&] { talkToSmartCard([&](const CardChannel& card) { holder = readBelgianId(card); }); });
        return holder;
    } catch (const Error& error) {
        // The cause goes to the log only; the user gets the general message from readCardHolder.
        logError(error.message());
        return std::nullopt;
    }
}

void setCardReaders(CardReaders* readers)
{
    // Only the pointer is kept, so the object must live until another one is set. Null brings back
    // the real readers.
    cardReaders = readers ? readers : &realReaders;
}

std::optional<CardHolder> readCardHolder()
{
    // The state is asked before reading, so that each cause gets its own message.
    switch (cardReaders->state()) {
    case CardState::NoService: return failure("Framework RoadByte is niet geinstalleerd");
    case CardState::NoReader: return failure("Geen kaartlezer gevonden");
    case CardState::NoCard: return failure("Geen kaart gevonden");
    case CardState::Present: break;
    }
    const std::optional<CardHolder> holder = cardReaders->read();
    // Without a number, it would be taken for any customer that has none.
    return holder && !holder->NationalIdNumber.trimmed().isEmpty() ? holder : failure("Probeer opnieuw");
}

QString customerOf(const CardHolder& holder)
{
    const auto found = Cursor<Klpx>().where(col(&Klpx::kl_rvc8) == holder.NationalIdNumber.trimmed()).firstRecord();
    return found ? found->kl_cod : QString();
}

QString createCustomer(const CardHolder& holder, const QString& counter)
{
    Klpx kl = customerFrom(holder);
    transaction([&] {
        // The width comes from the field itself, and codes already in use are skipped. Drawing and
        // inserting share one transaction, so a failed insert does not use up a number.
        kl.kl_cod = drawCode(counter, fieldOf(&Klpx::kl_cod).width,
                             [](const QString& code) { return exists(Klpx::code, code); });
        insert(kl);
    });
    return kl.kl_cod;
}

} // namespace quendral
