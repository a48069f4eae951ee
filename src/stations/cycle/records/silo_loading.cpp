/*
 * Holds the badge of a truck that loads between its weighings, and lets it go again along one of
 * two ways. In the first, orderLoading() queues the badge after the commit and sends the loader
 * its order, and each report to releaseLoadedBadge() frees the badge at the head of that queue. In
 * the second, approveLoading() picks a waiting weighing for the silo, marks it in `wg_info9` and
 * switches the silo's coil, which endLoading() switches off. The queue lives in `appl`, the hold
 * on the badge record.
 */
#include "stations/cycle/records/silo_loading.h"

#include "lib/appl/appl.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/silo.h"
#include "stations/cycle/records/badge_progress.h"
#include "stations/cycle/records/bookings.h"
#include "stations/cycle/records/saving.h"
#include "stations/handover/hand_over.h"
#include "stations/indicator/indicator_link.h"
#include "weighing/rules/outside/camera.h"
#include "weighing/rules/tickets/print_settings.h"
#include "weighing/rules/tickets/spool.h"

namespace quendral {
namespace {

/// "Permission to load", in `wg_info9`.
constexpr auto approvalMark = "toelating laden";

void sendOrder(const Aanduid& map, const QString& siloCode, const QString& quantity)
{
    const auto silo = find(Silo::code, siloCode);
    // No order goes out for an unknown silo or one without a number, nor for one with a detection
    // coil.
    if (!silo || silo->sl_silonr == 0 || silo->sl_detectie_coil > 0 || !isDeviceNumber(map.ad_admorsenhovesilo))
        return;
    gse.setcommand(
        CodeFunc(map.ad_admorsenhovesilo).SRS(map.ad_admorsenhovegevraagd, {quantity.toLongLong(), silo->sl_silonr}));
}

// False when the badge is not found.
bool release(const QString& badge)
{
    return changeBadge(badge, [](Badges& card) { card.bd_waitok = false; });
}

/// The station may be weighing someone else by now, so all of this comes from the record.
void completeFilling(Weeg& wg, Decimal filled, int n)
{
    // The filled quantity serves as the second weight: on a first weight of 0, without a
    // container, 8000 filled gives gross 8000, tare 0 and net 8000. The deduction already on the
    // record is taken off unchanged.
    setWeight(wg, WeegType::Second, WeightPart::A, Weight::takenNow(filled));
    markComplete(wg);
    wg.wg_netto = (wg.wg_bruto - wg.wg_tarra).abs();
    wg.wg_netres = wg.wg_netto - wg.wg_netaft;
    checkSiloDifference(wg);
    chooseTicket(wg, gse.Regs(n));
    update(wg);
    updatesilo(wg);
    cyclus_save_after(wg, {wg.wg_badge});
    spoolTickets(wg, ticketsDue(wg.wg_instprt, wg),
                 {.indicator = n, .setting = wg.wg_instprt, .ask = askBeforePrinting()});
    // Photo and printing wait for the commit, so a weighing that could not be stored leaves
    // neither. They work on their own copy of the record.
    afterCommit([wg]() mutable {
        camera_foto_record(wg);
        printSpooled(wg, {.unattended = true, .isLastTry = true});
    });
}

bool isInTime(const Weeg& wg)
{
    // A moment that cannot be read counts as too late. The limit itself is still in time: weighed
    // at 10:00:00 with 30 minutes allowed, the truck may load until 10:30:00.
    const auto weighed = DateTime::fromIso(wg.wg_wg1adat.toIso() + ' ' + wg.wg_wg1auur);
    return !weighed.isEmpty() && now() - weighed <= std::chrono::minutes(sysvar.autocyclus_silotimeout);
}

void switchApproval(const IndicatorLink& link, const QString& code, bool on, const QString& text)
{
    link.switchCoil(find(Silo::code, code).value_or(Silo()).sl_toelating_coil, on);
    appl.set_screen_label(ScreenLine::Automatic, text.arg(code));
}

} // namespace

void orderLoading(const Passage& passage, const Weeg& wg)
{
    const SiloHold hold = passage.entries.hold;
    // The filled quantity is reset here so that the second weighing cannot take that of an earlier
    // load.
    const bool isHeld = hold != SiloHold::None && changeBadge(passage.row.badge, [hold](Badges& card) {
                            card.bd_waitok = true;
                            if (hold == SiloHold::UntilLoaded)
                                card.bd_vulcyclus_gevuld = 0;
                        });
    // A badge that is gone meanwhile would never be released: it is reported, and not queued.
    if (hold != SiloHold::None && !isHeld)
        afterCommit([badge = passage.row.badge] {
            showNotice("#" + translated("Error : badge niet gevonden : %1").arg(badge));
        });
    else if (hold == SiloHold::UntilLoaded)
        afterCommit([badge = passage.row.badge] { appl.morsenhove_badge_list << badge; });
    // Silo and quantity are copied, but the indicator's settings are held by reference and must
    // still exist when this runs.
    if (const QString quantity = passage.typed(TerminalField::Quantity); !quantity.isEmpty())
        afterCommit([&map = passage.map, silo = wg.wg_silo, quantity] { sendOrder(map, silo, quantity); });
}

void releaseLoadedBadge(int n, std::optional<Decimal> filled, const LoaderQueueTexts& texts)
{
    if (appl.morsenhove_badge_list.isEmpty())
        return showNotice((texts.emptyIsError ? "#" : "") + translated(texts.empty));
    // First in, first out: the badge is taken to be that of the oldest order. It leaves the queue
    // here, and a failure below does not put it back.
    const QString badge = appl.morsenhove_badge_list.takeFirst();
    try {
        transaction([&] {
            if (!release(badge))
                afterCommit([=] { showNotice("#" + translated(texts.releasedUnknown).arg(badge)); });
            // Only a weighing of today is completed, and only when the loader reports a weight. An
            // unknown badge gives a notice but does not stop this.
            if (auto open = filled ? find(Weeg2::badgedat, badge, today()) : std::nullopt)
                completeFilling(*open, *filled, n);
        });
    } catch (const Error& error) {
        if (!filled)
            throw;
        // The loader reports it only once: the operator and the log are all that is left of this weight.
        throw Error(translated("De vulling van badge %1 (%2 kg) is niet bewaard").arg(badge, filled->toString(0)) +
                    '\n' + errorText(error));
    }
}

void approveLoading(const IndicatorLink& link, const QString& silo)
{
    // Weighings that already carry the mark are left out, which is what makes an approval count
    // once.
    std::vector<Weeg2> waiting =
        Cursor(Weeg2::badgedat).where(col(&Weeg2::wg_silo) == silo && col(&Weeg2::wg_info9) != approvalMark).all();
    std::ranges::sort(waiting, {}, [](const Weeg& wg) { return std::pair(wg.wg_datum, wg.wg_wg1auur); });
    for (Weeg2& wg : waiting) {
        if (!isInTime(wg)) {
            // A late weighing is shown and passed over, so it does not block a younger one that is
            // still in time.
            appl.set_screen_label(ScreenLine::Automatic,
                                  translated("weging in timeout : %1 - %2").arg(wg.wg_nr, wg.wg_nrplaat));
            continue;
        }
        // Mark and release are stored together, and the coil is switched only after that: if the
        // update fails, the silo gets no permission. The return then leaves the other trucks
        // waiting for their own turn.
        transaction([&] {
            wg.wg_info9 = approvalMark;
            update(wg);
            release(wg.wg_badge);
        });
        return switchApproval(link, silo, true, translated("Goedkeuring silo %1"));
    }
}

void endLoading(const IndicatorLink& link, const QString& silo)
{
    // The mark in `wg_info9` stays, so the same weighing is not approved again.
    switchApproval(link, silo, false, translated("Laden be-eindigd silo %1"));
}

} // namespace quendral
