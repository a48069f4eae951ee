#include "lib/appl/code_lists.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "masterdata/form_names.h"
#include "schema/bestem.h"
#include "schema/codes/badges.h"
#include "schema/codes/weighing.h"
#include "schema/grond.h"
#include "schema/herkomst.h"
#include "schema/klpx.h"
#include "schema/laadmax.h"
#include "schema/lvpx.h"
#include "schema/orders.h"
#include "schema/praanv.h"
#include "schema/produkt.h"
#include "schema/prttkt.h"
#include "schema/tarra.h"
#include "schema/transp.h"
#include "stations/badges/badge_card.h"
#include "stations/badges/badge_forms.h"
#include "stations/badges/card_form_base.h"
#include "stations/form_names.h"
#include "weighing/form_names.h"
#include "weighing/inputs/kind_inputs.h"
#include "weighing/rules/access/badges.h"
#include "weighing/rules/dispatch.h"

namespace quendral {
namespace {

/// What sets the complete older card apart from the reduced one of loading sites.
struct OlderCardTraits {
    /// A new card draws its code from the counter and takes it as its number; else the user types both.
    bool drawsCode;
    /// The state of a new card; 0 for that of the settings.
    int newState;
    const FormRef& customerForm;
    /// A product key per kind of weighing, hidden for other kinds; else one key on the products.
    bool productPerKind;
    /// Origin and destination, soil project and order.
    bool sitesAndOrder;
    /// The PIN, the print set-up, the firm, the count of second tickets, the access-control flags and those of the
    /// terminals.
    bool accessAndPrinting;
    /// The container on the card, a net load to take with the load maximum, and blanking after the second weighing.
    bool loading;
    const char* info0Caption;
};

const OlderCardTraits completeCard{.drawsCode = true,
                                   .newState = 0,
                                   .customerForm = forms::klweeg,
                                   .productPerKind = true,
                                   .sitesAndOrder = true,
                                   .accessAndPrinting = true,
                                   .loading = false,
                                   .info0Caption = "Infolijn 0"};

const OlderCardTraits loadingCard{.drawsCode = false,
                                  .newState = Toestand::Continuous,
                                  .customerForm = forms::klanten,
                                  .productPerKind = false,
                                  .sitesAndOrder = false,
                                  .accessAndPrinting = false,
                                  .loading = true,
                                  .info0Caption = "Laadreferentie"};

/// Codes of a card that are typed, not drawn.
Lookup typedCodes()
{
    Lookup lookup = Badges::lookup;
    lookup.bestandscode.clear();
    return lookup;
}

/// The older single-page badge cards (kaart: card): the complete one, and the reduced one of loading sites.
class OlderBadgeCardForm final : public BadgeCardFormBase {
public:
    explicit OlderBadgeCardForm(const OlderCardTraits& traits)
        : BadgeCardFormBase(traits.drawsCode ? Badges::lookup : typedCodes(), {.afdform = forms::prtbadges}), is(traits)
    {
    }

private:
    static constexpr int infoWidth = 30;

    const OlderCardTraits& is;

    bool hasProductOfKind() const { return r.bd_soort >= Soort::Aanvoer && r.bd_soort <= Soort::Derden; }

    Layout layout() override
    {
        return Column{Across{masterKey("$_term.badgecode", r.bd_code), field("$_term.badge", r.bd_badgenr)},
                      Columns{load(), vehicle(), progress()}};
    }

    Layout load()
    {
        return Column{
            options("", r.bd_soort, {"Aanvoer", "Afvoer", "Intern", "Derden", "Bep. door prod."}).vertical(2),
            key(r.bd_klt, Klpx::lookup).dataform(is.customerForm).fills(r.bd_klnam),
            key(r.bd_lev, Lvpx::lookup).fills(r.bd_lvnam),
            key(r.bd_trsp, Transp::lookup).fills(r.bd_trnam),
            product(),
            Column{key(r.bd_herkomst, Herkomst::lookup).fills(r.bd_hkwerf),
                   key(r.bd_bestem, Bestem::lookup).fills(r.bd_bswerf),
                   key(r.bd_grond, Grond::lookup).dataform(QernaGrond(true)),
                   key(r.bd_order, Orders::lookup).dataform(forms::orders).fills(r.bd_odoms)}
                .onlyIf(is.sitesAndOrder),
            field(is.info0Caption, r.bd_info0).width(infoWidth),
            field("Infolijn 1", r.bd_info1).width(infoWidth),
            field("Infolijn 2", r.bd_info2).width(infoWidth),
        };
    }

    /// The product's table follows the kind; for a kind without products the stored one stays, unseen.
    Layout product()
    {
        if (!is.productPerKind)
            return key(r.bd_prod, Produkt::lookup).width(12).descriptionWidth(24).fills(r.bd_proms);
        return key(r.bd_prod, Praanv::lookup)
            .width(12)
            .descriptionWidth(24)
            .fills(r.bd_proms)
            .switches([this] { return std::pair<Lookup, Binding>(productLookup(r.bd_soort), r.bd_prod); })
            .visibleWhen([this] { return hasProductOfKind(); });
    }

    Layout vehicle()
    {
        return Column{
            choice(r.bd_taal, lists::talen),
            key(r.bd_nrplaat, Tarra::lookup).mask(anyCodeMask).allowinvalidinput().withoutDescription().changed([this] {
                takeTransporter();
            }),
            Column{field("Paswoord", pin()).named("bd_paswoord").maxLength(longestPin).password().noZoom(),
                   choice(r.bd_instprt, rowsOf(&Prttkt::pt_code, &Prttkt::pt_naam)).allowEmpty().width(20),
                   choice(r.bd_firma, firmChoices).allowEmpty().width(20).visibleWhen([] { return !sysvar.prtwgtype; })}
                .onlyIf(is.accessAndPrinting),
            Across{field(r.bd_weegdat), timeField("", r.bd_weeguur).withSeconds()},
            check("Vaste Tarra", r.bd_vasttar),
            check("Opname Tarra", r.bd_opntar),
            Column{check("Tarra Code", r.bd_codtar),
                   options(r.bd_container, {"Klant", "Leverancier", "Transporteur"}).vertical()}
                .onlyIf(is.loading),
            Group{
                "Tickets", Across{check("1e", r.bd_tick1), check("2e", r.bd_tick2)},
                Across{field("Aantal", r.bd_tickaant), Layout(field("", r.bd_tickaant2)).onlyIf(is.accessAndPrinting)}},
        };
    }

    Layout progress()
    {
        return Column{
            options(r.bd_toestand, {"Vrij", "Wegen", "Continu"}).vertical(),
            options(r.bd_weging, {"1e", "2e", "einde"}),
            limits(),
            Group{"$_term.toegangscontrole", check(r.bd_tcopterrein), check(r.bd_tcweging),
                  check("controle \"op terrein\"", r.bd_tccontroleopterrein),
                  check("weging verplicht", r.bd_tccontroleweginguitgevoerd)}
                .onlyIf(is.accessAndPrinting),
            field(r.bd_volgnr),
            Column{check("Touchdisplay", r.bd_touchdisplay), check(r.bd_extern), check(r.bd_waitok)}.onlyIf(
                is.accessAndPrinting),
            check(r.bd_registratie),
            Layout(check(r.bd_blanco)).onlyIf(is.loading),
        };
    }

    Layout limits()
    {
        if (!is.loading)
            return field("Max. bruto gewicht", r.bd_maxbrut).mask("999999").unit("kg");
        return Column{field("Max. gewicht", r.bd_maxbrut).mask("999999").unit("kg"),
                      field("Te laden netto", r.bd_maxnet).mask("999999").unit("kg"),
                      key(r.bd_laad, Laadmax::lookup).descriptionWidth(14).dataform(forms::laadmax).changed([this] {
                          takeLoadLimit();
                      })};
    }

    /// Unlike the current card, the driver of the vehicle is not taken.
    void takeTransporter()
    {
        if (const auto vehicle = find(Tarra::code, r.bd_nrplaat); vehicle && r.bd_trsp.isEmpty())
            r.bd_trsp = vehicle->tar_trsp;
    }

    /// Only an empty maximum gross is filled in, and the net load to take is left as it is.
    void takeLoadLimit()
    {
        if (!r.bd_maxbrut.isZero() || isBlank(r.bd_laad))
            return;
        if (const auto limits = find(Laadmax::code, r.bd_laad))
            r.bd_maxbrut = limits->lm_max;
    }

    void initvalues() override
    {
        r.bd_toestand = is.newState;
        initBadge(r);
        if (!is.drawsCode)
            r.bd_badgenr.clear();
        // Without a default kind the user must choose one before the card can be saved.
        r.bd_soort = ms_weegsoort == Soort::ByProduct ? 0 : ms_weegsoort;
    }

    QString controledata() override { return checkOlderCard(r); }
};

} // namespace

void registerOlderBadgeCards()
{
    registerForm(forms::badgekaart, [] { return std::make_unique<OlderBadgeCardForm>(completeCard); }, {"000001"});
    registerForm(forms::badgekaart2, [] { return std::make_unique<OlderBadgeCardForm>(loadingCard); }, {"000001"});
}

} // namespace quendral
