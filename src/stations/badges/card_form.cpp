/*
 * Provides the full badge card and the search list of cards. The kind of weighing, `bd_soort`,
 * steers the card: set_weegsoort() derives two display fields from it, and the visibility of the
 * party and site keys, the product list and the captions follow. Choosing a kind first empties the
 * presets that depend on it; selecting a record only derives the display again. Before a save the
 * card goes through checkCard(), and afterwards uploadDeliveryNote() compares it with what it was.
 * The search list colours each card by its state.
 */
#include "lib/appl/code_lists.h"
#include "lib/settings/sysvar.h"
#include "masterdata/form_names.h"
#include "platform/base/text.h"
#include "schema/badges.h"
#include "schema/bestem.h"
#include "schema/chauffeur.h"
#include "schema/codes/weighing.h"
#include "schema/containers.h"
#include "schema/grond.h"
#include "schema/herkomst.h"
#include "schema/info_bestand1.h"
#include "schema/info_bestand2.h"
#include "schema/klpx.h"
#include "schema/laadmax.h"
#include "schema/lvpx.h"
#include "schema/orders.h"
#include "schema/outputs.h"
#include "schema/praanv.h"
#include "schema/prttkt.h"
#include "schema/silo.h"
#include "schema/tarra.h"
#include "schema/tarra_oplegger.h"
#include "schema/tijdzone.h"
#include "schema/transp.h"
#include "schema/verwerker.h"
#include "stations/badges/badge_card.h"
#include "stations/badges/badge_forms.h"
#include "stations/badges/badge_places.h"
#include "stations/badges/card_form_base.h"
#include "stations/form_names.h"
#include "weighing/form_names.h"
#include "weighing/inputs/kind_inputs.h"
#include "weighing/rules/dispatch.h"

namespace quendral {
namespace {

/// The badge card (kaart): a standing order to weigh, bound to the number of one badge.
class BadgeCardForm final : public BadgeCardFormBase {
public:
    BadgeCardForm() : BadgeCardFormBase(Badges::lookup, {.afdform = forms::badgekaart_print}) {}

private:
    using Captions = Series<QString, 4>;

    /// The party key that is shown is the supplier's, not the customer's.
    bool m_showsSupplier = false;
    /// The kind whose product and site keys are shown.
    int m_keysOfSoort = Soort::Aanvoer;

    // A card whose kind is decided by the product borrows the captions, party and keys of Aanvoer;
    // every other kind stands for itself.
    int workingSoort() const { return r.bd_soort == Soort::ByProduct ? Soort::Aanvoer : r.bd_soort; }

    Layout layout() override
    {
        return Column{Across{masterKey("$_term.badgecode", r.bd_code), field("$_term.badge", r.bd_badgenr)},
                      Pages{Page{"Gegevens", soortChoice(), Columns{vehicle(), load()}},
                            Page{"Status & Controle", Columns{state(), access(), limits()}}}};
    }

    // Page "Gegevens"

    Layout soortChoice()
    {
        // The presets are emptied before the keys change. Going from Aanvoer to Afvoer hides the
        // origin; without the emptying, its old value would stay on the card where the user no
        // longer sees it.
        return options(
                   "", r.bd_soort,
                   {"$_term.aanvoer", "$_term.afvoer", "$_term.intern", "$_term.derden", "$_term.bepaald door produkt"})
            .changed([this] {
                set_weegsoort_init(r);
                set_weegsoort();
            });
    }

    Layout vehicle()
    {
        // For codes that need not exist in their table, such as the plate of a vehicle that comes
        // for the first time. The lookup still helps to choose a known one.
        const auto anyCode = [this](const char* caption, QString& code, const Lookup& lookup) -> tmqkeyinput& {
            return key(caption, code, lookup).mask(anyCodeMask).allowinvalidinput().withoutDescription();
        };
        return Column{
            choice("$_term.taal", r.bd_taal, lists::talen),
            choice("$_term.afdruk", r.bd_instprt, rowsOf(&Prttkt::pt_code, &Prttkt::pt_naam)).allowEmpty().width(20),
            anyCode("$_term.nrplaat", r.bd_nrplaat, Tarra::lookup).changed([this] { takeVehicle(); }),
            anyCode("$_term.chauffer", r.bd_chauffeur, Chauffeur::lookup).editOnCreate(),
            anyCode("$_term.oplegger", r.bd_nrplaat_oplegger, Tarra_oplegger::lookup).editOnCreate(),
            field("$_term.paswoord", pin()).named("bd_paswoord").maxLength(longestPin).password().noZoom(),
            check("Vaste Tarra", r.bd_vasttar),
            check("Opname Tarra", r.bd_opntar),
            check("Touchdisplay", r.bd_touchdisplay),
        };
    }

    // One width for code and description keeps the keys of the load column in line. The overload
    // below is for keys without a caption of their own here.
    tmqkeyinput& alignedKey(const QString& caption, QString& code, const Lookup& lookup)
    {
        return key(caption, code, lookup).width(12).descriptionWidth(30);
    }
    tmqkeyinput& alignedKey(QString& code, const Lookup& lookup)
    {
        return key(code, lookup).width(12).descriptionWidth(30);
    }

    Layout load()
    {
        // Shows a site key for one kind only: the origin for Aanvoer, the destination for Afvoer,
        // and neither for other kinds. `soort` is captured by value because the condition is
        // evaluated after this lambda has returned. Choosing a site also fills its name on the
        // card.
        const auto site = [this](const QString& caption, QString& code, QString& name, const Lookup& lookup,
                                 int soort) {
            return Layout(alignedKey(caption, code, lookup).fills(name).visibleWhen([this, soort] {
                return m_keysOfSoort == soort;
            }));
        };
        // The customer and supplier keys test the same flag in opposite ways, so exactly one of
        // them is visible. The product key stays, but takes its list from `m_keysOfSoort`. The
        // last key is different: its `onlyIf` receives a plain value, worked out once while the
        // layout is built.
        return Column{
            alignedKey("$_term.grond", r.bd_grond, Grond::lookup).dataform(QernaGrond(true)),
            alignedKey(sysvar.weeg_scherm_klant, r.bd_klt, Klpx::lookup).fills(r.bd_klnam).visibleWhen([this] {
                return !m_showsSupplier;
            }),
            alignedKey(sysvar.weeg_scherm_leverancier, r.bd_lev, Lvpx::lookup).fills(r.bd_lvnam).visibleWhen([this] {
                return m_showsSupplier;
            }),
            alignedKey("$_term.transporteur", r.bd_trsp, Transp::lookup).fills(r.bd_trnam),
            alignedKey("$_term.produkt", r.bd_prod, Praanv::lookup).fills(r.bd_proms).switches([this] {
                return std::pair<Lookup, Binding>(productLookup(m_keysOfSoort), r.bd_prod);
            }),
            site(sysvar.weeg_scherm_herkomst, r.bd_herkomst, r.bd_hkwerf, Herkomst::lookup, Soort::Aanvoer),
            site(sysvar.weeg_scherm_bestemming, r.bd_bestem, r.bd_bswerf, Bestem::lookup, Soort::Afvoer),
            perSoort(field("", r.bd_info1), sysvar.weeg_scherm_N_info1),
            perSoort(field("", r.bd_info2), sysvar.weeg_scherm_N_info2),
            perSoort(field("", r.bd_info6), sysvar.weeg_scherm_N_info6),
            field("$_term.produktinfo", r.bd_info3),
            alignedKey(r.bd_container1, Containers::lookup),
            order(),
            alignedKey(r.bd_silo, Silo::lookup).dataform(forms::siloqerna),
            perSoort(alignedKey("", r.bd_info_code1, Info_bestand1::lookup), sysvar.weeg_scherm_N_infobestand1),
            perSoort(alignedKey("", r.bd_info_code2, Info_bestand2::lookup), sysvar.weeg_scherm_N_infobestand2),
            alignedKey(sysvar.weeg_veld_verwerker, r.bd_verwerker, Verwerker::lookup)
                .onlyIf(!isBlank(sysvar.weeg_veld_verwerker)),
        };
    }

    /// The site names it per kind of weighing; without a name it is not asked.
    template <class Input>
    Layout perSoort(Input& input, const Captions& captions)
    {
        // Worked out again at each call, so the caption follows the kind while the form is open.
        // The lambda outlives this function and holds `captions` by reference: pass a field of
        // `sysvar`, not a temporary.
        const auto caption = [this, &captions] { return captions.value(workingSoort()).trimmed(); };
        // If a site names the field for Afvoer only, choosing Aanvoer leaves an empty caption and
        // the input disappears.
        return input.captionFrom(caption).visibleWhen([caption] { return !caption().isEmpty(); });
    }

    Layout order()
    {
        // The same test as in usesDeliveryNotes(). With the extension the key is bound to
        // `bd_deliverynote` and `bd_order` is not on the form; without it, the reverse. Both fill
        // `bd_odoms`.
        const auto* deliveryNote = extension(places::badgeDeliveryNote);
        if (!deliveryNote)
            return alignedKey("$_term.order", r.bd_order, Orders::lookup).dataform(forms::orders).fills(r.bd_odoms);
        return key("$_term.order", r.bd_deliverynote, *deliveryNote).upper().fills(r.bd_odoms);
    }

    // Page "Status & Controle"

    Layout flag(const QString& caption, bool& value) { return check(caption, value).tabStop(false); }
    // Flags are left out of the tab order, so the keyboard moves past them to the other inputs.
    Layout flag(bool& value) { return check(value).tabStop(false); }

    Layout state()
    {
        // The spinner accepts 0, but checkCard() refuses a card in state Counted unless its number
        // of weighings is at least 1.
        return Column{
            options("$_term.status", r.bd_toestand, {"Vrij", "Wegen", "Continu", "x wegen"}).vertical(),
            spinner("Aantal wegingen", r.bd_toestand_wegingen, 0, 999),
            flag(r.bd_waitok),
            Across{field(r.bd_weegdat), timeField("", r.bd_weeguur).withSeconds()},
            field(r.bd_volgnr),
            field(r.bd_laatste_melding).upper().width(20),
            choice("Sturen coils & outputs", r.bd_outputs, rowsOf(&Outputs::op_code, &Outputs::op_naam))
                .allowEmpty()
                .width(18),
            Group{"Koppeling extern systeem", field("$_term.id", r.bd_identificatie).upper()},
        };
    }

    Layout access()
    {
        return Column{
            Group{"$_term.toegangscontrole",
                  choice("$_term.Toegang", r.bd_groep, rowsOf(&Tijdzone::tz_code, &Tijdzone::tz_oms))
                      .allowEmpty()
                      .width(18),
                  flag(r.bd_tcopterrein), flag(r.bd_tcweging),
                  flag("controle \"op terrein\"", r.bd_tccontroleopterrein),
                  flag("volledige weging verplicht", r.bd_tccontroleweginguitgevoerd),
                  flag("weging moet afgewerkt worden", r.bd_tccontrolewegingafgewerkt),
                  flag("Controle laatste melding bij verlaten terrein", r.bd_controle_laatste_melding),
                  flag(r.bd_taginfo_niet_gebruiken)},
            Group{"$_term.diverse", flag(r.bd_registratie), flag(r.bd_extern)},
        };
    }

    // Choosing a load class copies its limits into the three weight fields, where they can still
    // be changed for this one card.
    Layout limits()
    {
        const auto weight = [this](const char* caption, Decimal& kg) {
            return Layout(field(caption, kg).mask("99999"));
        };
        return Column{
            Group{"Controle gewichten",
                  key(r.bd_landlaad, Laadmax::lookup).withoutDescription().changed([this] { takeLoadLimits(); }),
                  weight("Max. bruto kg", r.bd_maxbrut), weight("Max. net kg", r.bd_maxnet),
                  weight("Max. tar kg", r.bd_maxtar), flag("Overgewicht : \"Lossen\"", r.bd_overladen)},
            Group{"Bevestig gewicht operator", flag("1st weging", r.bd_controlewg1),
                  flag("2de weging", r.bd_controlewg2), flag(r.bd_controle_overschreden)},
        };
    }

    // What follows from a choice

    /// A kind or a setting that says nothing leaves the keys as they were.
    void set_weegsoort()
    {
        // Works on the kind that workingSoort() gives, so a card by product is always a known kind
        // here.
        const int soort = workingSoort();
        const bool isKnown = soort >= Soort::Aanvoer && soort <= Soort::Derden;
        // The range test comes first because the setting is indexed by the kind. A kind outside
        // the range counts as "K" and shows the customer.
        const QString party = isKnown ? sysvar.weeg_scherm_N_klantleverancier[soort].trimmed() : "K";
        // "L" shows the supplier and "K" the customer. Any other text, an empty one included,
        // leaves the flag as it was, so the party shown can be that of the previous kind or
        // record.
        if (party == "K" || party == "L")
            m_showsSupplier = party == "L";
        // Outside the range the last known kind stays, and with it the product list and the
        // visible site key.
        if (isKnown)
            m_keysOfSoort = soort;
    }

    void takeVehicle()
    {
        // A transporter that is already filled in blocks both copies, so a choice made by hand
        // survives a new plate. If it is empty, the driver is replaced as well, even when one was
        // typed. An unknown plate changes nothing.
        if (const auto vehicle = find(Tarra::code, r.bd_nrplaat); vehicle && r.bd_trsp.isEmpty()) {
            r.bd_trsp = vehicle->tar_trsp;
            r.bd_chauffeur = vehicle->tar_chauffeur_code;
        }
    }

    void takeLoadLimits()
    {
        // A code that is not in the table gives a default record, which goes through the same rule
        // as a found one.
        const Laadmax limits = find(Laadmax::code, r.bd_landlaad).value_or(Laadmax());
        // A limit of zero means that the class sets none. With 44000, 0 and 15000 in the class and
        // 40000, 25000 and 14000 on the card, the card ends with 44000, 25000 and 15000.
        const auto take = [](Decimal& own, Decimal limit) { own = limit.isZero() ? own : limit; };
        take(r.bd_maxbrut, limits.lm_max);
        take(r.bd_maxnet, limits.lm_maxnet);
        take(r.bd_maxtar, limits.lm_maxtar);
    }

    // The two display fields belong to the form and not to the record, so they must be derived
    // again for each record; otherwise the keys of the previous card would remain.
    void record_selected() override { set_weegsoort(); }

    void initvalues() override
    {
        // The default kind is set after initBadge(), so that it has the last word.
        initBadge(r);
        r.bd_soort = defaultBadgeSoort();
    }

    // checkCard() works on the bound record itself, so the filled-up number is what gets saved.
    QString controledata() override { return checkCard(r); }
    // Compared with an empty card, a delivery note is always a difference: a new card that has one
    // is announced at once.
    void aftercreate() override { uploadDeliveryNote(r, Badges()); }
    // The old record decides here, so saving a card with the same note and vehicle does not
    // announce it again.
    void aftersave() override { uploadDeliveryNote(r, recordold().as<Badges>()); }
};

/// Lists the cards, each in the colour of its state.
class BadgeSearch final : public tmqbrowsesearch {
public:
    BadgeSearch()
        : tmqbrowsesearch({.caption = "Opzoeken badgesystemen",
                           .index = Badges::code,
                           .regfrm = "SRBADGES",
                           .columns = {column(Badges::lookup),
                                       column("Badgecode", &Badges::bd_badgenr).order(Badges::badgenr).nullleadpos(6),
                                       column("Nr plaat", &Badges::bd_nrplaat).order(Badges::nrplaat).width(10),
                                       column("Klant", &Badges::bd_klnam).order(Badges::klnam).width(18),
                                       column("Leverancier", &Badges::bd_lvnam).order(Badges::lvnam).width(12),
                                       column("Touchdisplay", &Badges::bd_touchdisplay),
                                       column("Transporteur", &Badges::bd_trnam).order(Badges::trnam).width(14),
                                       column(&Badges::bd_chauffeur).order(Badges::chauffeur).width(9),
                                       column("Herkomst", &Badges::bd_hkwerf).order(Badges::herkomst).width(14),
                                       column("Bestemming", &Badges::bd_bswerf).order(Badges::bestem).width(14),
                                       column("Product", &Badges::bd_prod).width(11)}})
    {
        windowing.preferredSize = {1280, 480};
    }

private:
    Layout layout() override
    {
        // The base class builds its layout first; the colour rule is then set on its grid. The
        // rule reads the state from the record, as the list has no column for it.
        const Layout all = tmqbrowsesearch::layout();
        browse().textColour([](const Record& card) { return BadgeColor(card.get("bd_toestand").integer()); });
        return all;
    }
};

} // namespace

void registerBadgeCard()
{
    // Comes first, because the card form and its checks ask for these places.
    declareBadgePlaces();
    registerForm<BadgeCardForm>(forms::weeg_badgekaart, {"000001"});
    registerForm<BadgeSearch>(forms::serbadges);
}

} // namespace quendral
