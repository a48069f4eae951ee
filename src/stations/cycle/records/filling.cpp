/*
 * Fills a weighing from the badge, the soil project, the driver's entries and the master tables.
 * Later sources replace earlier ones, so the order of steps decides which value remains. A first
 * weighing takes the badge through cyclus_save_badgevars, a second through updateweeg2 or the more
 * reserved updateweeg2_blanks. cyclus_save_inputvars lays the driver's answers over that, and
 * cyclus_save_correct needs the final codes to set names and price.
 */
#include "stations/cycle/records/filling.h"

#include "lib/settings/sysvar.h"
#include "platform/db/data.h"
#include "schema/codes/orders.h"
#include "schema/codes/weighing.h"
#include "schema/grond.h"
#include "schema/klpx.h"
#include "schema/silo.h"
#include "schema/transp.h"
#include "stations/cycle/passage.h"
#include "weighing/rules/passage/defaults.h"
#include "weighing/rules/products/prices.h"

namespace quendral {
namespace {

using Copy = std::pair<QString Weeg::*, QString Badges::*>;

/// What a badge gives to either weighing, where that has nothing yet.
const std::vector<Copy> supplements{
    {&Weeg::wg_nrplaat, &Badges::bd_nrplaat},   {&Weeg::wg_nrplaat_oplegger, &Badges::bd_nrplaat_oplegger},
    {&Weeg::wg_taal, &Badges::bd_taal},         {&Weeg::wg_cmr, &Badges::bd_cmrnr},
    {&Weeg::wg_info0, &Badges::bd_info0},       {&Weeg::wg_info1, &Badges::bd_info1},
    {&Weeg::wg_info2, &Badges::bd_info2},       {&Weeg::wg_info3, &Badges::bd_info3},
    {&Weeg::wg_info4, &Badges::bd_info4},       {&Weeg::wg_info5, &Badges::bd_info5},
    {&Weeg::wg_info6, &Badges::bd_info6},       {&Weeg::wg_info7, &Badges::bd_info7},
    {&Weeg::wg_info8, &Badges::bd_info8},       {&Weeg::wg_info9, &Badges::bd_info9},
    {&Weeg::wg_infocod3, &Badges::bd_infocod3},
};

/// What it gives to a first weighing only, over what the soil project gave.
const std::vector<Copy> presets{
    {&Weeg::wg_info1, &Badges::bd_info1},
    {&Weeg::wg_info2, &Badges::bd_info2},
    {&Weeg::wg_info4, &Badges::bd_info4},
    {&Weeg::wg_transfafd, &Badges::bd_transfafd},
    {&Weeg::wg_laad, &Badges::bd_laad},
    {&Weeg::wg_verwerker, &Badges::bd_verwerker},
    {&Weeg::wg_info_code1, &Badges::bd_info_code1},
    {&Weeg::wg_info_code2, &Badges::bd_info_code2},
    {&Weeg::wg_afkomst, &Badges::bd_afkomst},
    {&Weeg::wg_kwal, &Badges::bd_kwal},
    {&Weeg::wg_keuze, &Badges::bd_keuze},
    {&Weeg::wg_afd, &Badges::bd_afd},
    {&Weeg::wg_container1, &Badges::bd_container1},
    {&Weeg::wg_container3, &Badges::bd_container1},
};

/// A code with the copy of its name.
void take(QString& code, QString& name, const QString& newCode, const QString& newName)
{
    // Writes without looking at what is there, even when the new code is blank. A caller that
    // wants to keep the old code must test first.
    code = newCode;
    name = newName;
}

void takeProject(Weeg& wg, const Grond& project, int soort)
{
    take(wg.wg_grond, wg.wg_grwerf, project.gr_code, project.gr_oms);
    if (QernaVersieVar(soort, Party::Supplier))
        take(wg.wg_lev, wg.wg_lvnam, project.gr_lev, project.gr_lvnam);
    if (QernaVersieVar(soort, Party::Customer))
        wg.wg_klt = project.gr_klt;
    if (soort == Soort::Aanvoer) {
        take(wg.wg_herkomst, wg.wg_hkwerf, project.gr_herkomst, project.gr_hkwerf);
        take(wg.wg_prod, wg.wg_prnam, project.gr_praanv, project.gr_pravoms);
    } else if (soort == Soort::Afvoer) {
        take(wg.wg_bestem, wg.wg_bswerf, project.gr_bestem, project.gr_bswerf);
        take(wg.wg_prod, wg.wg_prnam, project.gr_prafv, project.gr_prafoms);
        wg.wg_locatie = project.gr_locatie;
    }
    // Taken even when blank; takeBadge can then still fill in the badge's transporter.
    take(wg.wg_trsp, wg.wg_trnam, project.gr_transp, project.gr_trnam);
    takeIfFilled(wg.wg_info1, project.gr_avinfo1);
    takeIfFilled(wg.wg_info2, project.gr_avinfo2);
    // Goes to the same field as the line above, so gr_gtv wins when both are filled.
    takeIfFilled(wg.wg_info2, project.gr_gtv);
    takeIfFilled(wg.wg_info4, project.gr_prinfoav);
}

/// What both weighings do with a badge.
void takeBadge(Weeg& wg, const Badges& card, int soort)
{
    // A weighing that already has a project does not take it again, so a second weighing keeps
    // what has changed since the first.
    const bool takesProject = wg.wg_grond.isEmpty() && !card.bd_grond.isEmpty();
    if (const auto project = takesProject ? find(Grond::code, card.bd_grond) : std::nullopt)
        takeProject(wg, *project, soort);

    // The badge's own codes come after the project, and replace its customer, supplier, site and
    // product where the badge has them.
    takeIfFilled(wg.wg_klt, card.bd_klt);
    if (!card.bd_lev.isEmpty())
        take(wg.wg_lev, wg.wg_lvnam, card.bd_lev, card.bd_lvnam);
    if (soort == Soort::Aanvoer && !card.bd_herkomst.isEmpty())
        take(wg.wg_herkomst, wg.wg_hkwerf, card.bd_herkomst, card.bd_hkwerf);
    if (soort == Soort::Afvoer && !card.bd_bestem.isEmpty())
        take(wg.wg_bestem, wg.wg_bswerf, card.bd_bestem, card.bd_bswerf);
    if (!card.bd_prod.isEmpty())
        take(wg.wg_prod, wg.wg_prnam, card.bd_prod, card.bd_proms);
    // The other way round from the codes above: a transporter that is already there stays.
    if (wg.wg_trsp.isEmpty())
        take(wg.wg_trsp, wg.wg_trnam, card.bd_trsp, card.bd_trnam);
    for (const auto& [field, source] : supplements) {
        if ((wg.*field).isEmpty())
            wg.*field = card.*source;
    }
    // Comes after the supplements, so a delivery note replaces the bd_info9 they may have put
    // there.
    takeIfFilled(wg.wg_info9, card.bd_deliverynote);
}

void takeSite(Weeg& wg, int soort, const QString& code)
{
    // An unknown code leaves the weighing as it was. Since siteName finds names only for incoming
    // and outgoing goods, a name in the last branch means a destination.
    const auto name = code.isEmpty() ? std::nullopt : siteName(soort, code);
    if (name && soort == Soort::Aanvoer)
        take(wg.wg_herkomst, wg.wg_hkwerf, code, *name);
    else if (name)
        take(wg.wg_bestem, wg.wg_bswerf, code, *name);
}

void takeContainers(QString& first, QString& second, const QString& typed)
{
    if (typed.isEmpty())
        return;
    // "C12 C34" gives C12 and C34. "C12" alone blanks the second field, and so would two spaces
    // between the codes.
    first = typed.section(u' ', 0, 0);
    second = typed.section(u' ', 1, 1);
}

void takeTerminalEntries(Weeg& wg, const Passage& passage)
{
    using enum TerminalField;
    takeIfFilled(wg.wg_klt, passage.typed(Customer));
    takeIfFilled(wg.wg_silo, passage.typed(Silo));
    takeIfFilled(wg.wg_info1, passage.typed(Quantity));
    // Shares its field with the quantity and is written last, so that openWeighing can find the
    // container there.
    takeIfFilled(wg.wg_info1, passage.typed(TruckContainer));
    takeIfFilled(wg.wg_order, passage.typed(Order));
    if (const QString number = passage.typed(Cmr); !number.isEmpty())
        wg.wg_info3 = Decimal::leading(number).toString(0);
    // A code without a record is kept, with a blank name.
    if (const QString code = passage.typed(Transporter); !code.isEmpty())
        take(wg.wg_trsp, wg.wg_trnam, code, find(Transp::code, code).value_or(Transp()).tr_naam);
    takeContainers(wg.wg_container1, wg.wg_container2, passage.typed(FirstContainers));
    takeContainers(wg.wg_container3, wg.wg_container4, passage.typed(SecondContainers));
}

void takeSiteOwnEntries(Weeg& wg, const Passage& passage)
{
    for (const auto& [index, entry] : passage.entries.terminal) {
        // A built-in input has no target; takeTerminalEntries and cyclus_save_inputvars deal with
        // those.
        if (entry.target.isEmpty() || entry.result.isEmpty())
            continue;
        // The field's present value tells the type to read the text as. Text that does not fit it
        // blanks the field instead of leaving the old value.
        const ValueType type = wg.get(entry.target).type();
        wg.set(entry.target, Value::parse(type, entry.result).value_or(Value::blank(type)));
    }
}

} // namespace

void cyclus_save_badgevars(Weeg& wg, const Badges& card, int soort)
{
    take(wg.wg_printer2, wg.wg_layout2, sysvar.prtbadge2, sysvar.lybadge2);
    take(wg.wg_printer3, wg.wg_layout3, sysvar.prtbadge3, sysvar.lybadge3);
    wg.wg_firma = card.bd_firma;
    wg.wg_aanttick = card.bd_tickaant;
    wg.wg_tickaant2 = card.bd_tickaant2;
    takeBadge(wg, card, soort);
    // Has to follow takeBadge. With "A" from the project and "B" on the badge, the supplements
    // leave wg_info1 at "A", and this makes it "B".
    for (const auto& [field, source] : presets)
        takeIfFilled(wg.*field, card.*source);
    // The silo goes with the badge's customer: without a customer wg_silo is left alone, and with
    // one it is replaced even by a blank.
    if (!card.bd_klt.isEmpty())
        wg.wg_silo = card.bd_silo;
    if (card.bd_order != dummyOrder)
        wg.wg_order = card.bd_order;
    if (isKind(card.bd_soort))
        wg.wg_soort = card.bd_soort;
}

void updateweeg2(Weeg& wg, const Passage& passage)
{
    // Leaves out the presets, the firm and the ticket counts, which stay as the first weighing has
    // them.
    takeBadge(wg, passage.card, passage.row.soort);
}

void updateweeg2_blanks(Weeg& wg, const Passage& passage)
{
    const Badges& card = passage.card;
    // Nothing, only spaces and "0" count as blank, while "00" is kept as a code. The name changes
    // only together with its code. The result tells that the field was open, not that the badge
    // had something for it.
    const auto fill = [](QString& code, QString* name, const QString& newCode, const QString& newName) {
        const QString blank = code.trimmed();
        if (!blank.isEmpty() && blank != "0")
            return false;
        code = newCode;
        if (name)
            *name = newName;
        return true;
    };
    fill(wg.wg_prod, &wg.wg_prnam, card.bd_prod, card.bd_proms);
    fill(wg.wg_nrplaat, nullptr, card.bd_nrplaat, {});
    fill(wg.wg_taal, nullptr, card.bd_taal, {});
    if (isKind(card.bd_soort) && !passage.fromKiosk())
        wg.wg_soort = card.bd_soort;
    fill(wg.wg_info0, nullptr, card.bd_info0, {});
    // The second test is needed because fill also returns true when the badge has no customer. A
    // customer without a record leaves the name and external number as they were.
    if (fill(wg.wg_klt, nullptr, card.bd_klt, {}) && !wg.wg_klt.isEmpty()) {
        if (const auto customer = find(Klpx::code, wg.wg_klt))
            take(wg.wg_klnam, wg.wg_extklnr, customer->kl_nam, customer->kl_extnr);
    }
    fill(wg.wg_trsp, &wg.wg_trnam, card.bd_trsp, card.bd_trnam);
    fill(wg.wg_lev, nullptr, card.bd_lev, {});
    for (const auto& [field, source] : supplements) {
        // The trailer's plate and the CMR number are not filled in here. The plate, language and
        // wg_info0 come by again from the same source, which changes nothing.
        if (field != &Weeg::wg_nrplaat_oplegger && field != &Weeg::wg_cmr)
            fill(wg.*field, nullptr, card.*source, {});
    }
    fill(wg.wg_herkomst, &wg.wg_hkwerf, card.bd_herkomst, card.bd_hkwerf);
    fill(wg.wg_bestem, &wg.wg_bswerf, card.bd_bestem, card.bd_bswerf);
}

void cyclus_save_inputvars(Weeg& wg, const Passage& passage)
{
    const WeighingCycle& row = passage.row;
    const Entries& entries = passage.entries;
    // The container is only asked at the first weighing, and still weighs the same at the second.
    if (!row.containerWeight.isZero())
        wg.wg_wgcont = row.containerWeight;
    if (!passage.fromKiosk() && isKind(row.soort))
        wg.wg_soort = row.soort;

    // A typed site sets aside both the origin and the destination of the row, even when its code
    // turns out to be unknown.
    if (const QString site = passage.typed(TerminalField::Site); !site.isEmpty()) {
        takeSite(wg, row.soort, site);
    } else {
        takeSite(wg, Soort::Aanvoer, row.origin);
        takeSite(wg, Soort::Afvoer, row.destination);
    }
    QString code = row.product;
    // The product typed on the terminal goes before the one in the cycle's row.
    takeIfFilled(code, passage.typed(TerminalField::Product));
    if (!code.isEmpty()) {
        const Product product = productOf(row.soort, code);
        take(wg.wg_prod, wg.wg_prnam, product.av_code, product.av_oms);
    }

    takeTerminalEntries(wg, passage);
    // After the terminal's entries, so a customer from the keypad wins if there are two.
    takeIfFilled(wg.wg_klt, entries.customer);
    takeIfFilled(wg.wg_info2, entries.site);
    // The load's volume, which a price or a surcharge per m3 bills; it is asked only at a first weighing.
    if (!entries.volume.isEmpty())
        wg.wg_gwm3 = Decimal::leading(entries.volume);
    // Waits until here because the silo may only just have come from the terminal.
    if (const auto silo = wg.wg_silo.isEmpty() ? std::nullopt : find(Silo::code, wg.wg_silo))
        wg.wg_silonam = silo->sl_oms;
    // Last, so that a site's own input can replace any field filled above.
    takeSiteOwnEntries(wg, passage);
}

void cyclus_save_correct(Weeg& wg)
{
    if (!wg.wg_prod.isEmpty())
        wg.wg_prnam = productOf(wg).av_oms;
    if (!wg.wg_klt.isEmpty()) {
        // A customer that is not found blanks the name and external number, so that they cannot
        // belong to another code.
        const Klpx customer = find(Klpx::code, wg.wg_klt).value_or(Klpx());
        take(wg.wg_klnam, wg.wg_extklnr, customer.kl_nam, customer.kl_extnr);
    }
    // The price depends on the site at the far end: the origin of incoming goods, the destination
    // of outgoing ones, and none for other kinds.
    const QString site = wg.wg_soort == Soort::Aanvoer  ? wg.wg_herkomst
                         : wg.wg_soort == Soort::Afvoer ? wg.wg_bestem
                                                        : QString();
    const UnitPrice price = prodPrijs({wg.wg_soort, wg.wg_prod, wg.wg_klt, site}).goods;
    wg.wg_prijs = price.amount;
    wg.wg_eh = price.unit;
}

} // namespace quendral
