/*
 * Provides the forms for origins and destinations from one class, together with their searches.
 * The shared fields are reached through the SiteKind of the form, and those that only origins have
 * are added after a check on the table. A site can also be copied to the other kind, either at
 * once with a button or automatically when a new record has been created. registerSites() supplies
 * the texts, lookups and search columns for both.
 */
#include "lib/settings/sysvar.h"
#include "masterdata/codes/codes.h"
#include "masterdata/form_names.h"
#include "masterdata/parties/party_fields.h"
#include "masterdata/sites/site_kind.h"
#include "masterdata/sites/sites.h"
#include "schema/bestem.h"
#include "schema/herkomst.h"
#include "ui/data_forms.h"
#include "weighing/form_names.h"

namespace quendral {
namespace {

/// What the forms of origins and destinations differ in.
struct SiteFormTraits {
    // `kind` is what the form edits, `other` is what a copy becomes. The two registrations pass
    // the same pair in opposite order.
    SiteKind kind, other;
    QString caption;
    // A reference to a setting, not a copy: the setting must outlive the traits, and the form
    // reads it while being constructed.
    const QString& editionCaption;
    FormRef afdform;
    QString copyButton, copyCheck;
};

/// A site (werf) that goods come from or go to. It can be copied into a site of the other kind.
class SiteForm final : public tmqdataform {
public:
    explicit SiteForm(const SiteFormTraits& traits)
        : tmqdataform(traits.caption, traits.kind.lookup,
                      {.printing = {.afdform = traits.afdform}, .direct_search = {.enable = true}}),
          m_traits(traits)
    {
        takeEditionCaption(*this, traits.editionCaption);
    }

private:
    // `site` further down refers into this member, so the traits must be declared, and thus
    // initialised, before it.
    SiteFormTraits m_traits;
    Row& r = bindRow();
    // Belongs to the form and not to the record; it holds the tick only until the copy is made or
    // another record is selected.
    bool m_copyWhenCreated = false;

    /// The fields that both kinds have.
    const SiteKind& site = m_traits.kind;

    // SiteKind points to the fields of its own table, so passing the name on binds the right
    // column for either kind.
    Binding bound(const Field* common) { return {r, common->name}; }

    Layout layout() override
    {
        Column all{masterKey("Code", bound(site.code)).mask("999999"),
                   field("Naam werf", bound(site.werf)),
                   field("Straat", bound(site.straat)),
                   postnr("Gemeente", bound(site.pnr), bound(site.wpl)),
                   choice("Land", bound(site.lnd), countryChoices()).norequery(),
                   field("Informatie", bound(site.info))};
        // The table itself decides this, which guards the bindings to Herkomst members below. A
        // destination record has no such fields.
        const bool isOrigin = table().isLike(Herkomst::staticTable());
        if (isOrigin) {
            all.add(field("Informatie 2", {r, &Herkomst::hk_info2}));
            all.add(field("Vedizizucode", {r, &Herkomst::hk_vedizizu}));
        }
        all.add(check("Leverancier", bound(site.leverancier)).onlyIf(sysvar.qerna_touchscreen_zedra));
        all.add(check("Tonen op touchdisplay", bound(site.touchdisplay)));
        // A second test on the same condition, because this check belongs below the ones that both
        // kinds have.
        if (isOrigin) {
            all.add(check("Melding \"Slechte betaler\" bij uitvoeren manuele weging",
                          {r, &Herkomst::hk_melding_slechte_betaler}));
        }
        return all.add(copyControls());
    }

    Layout copyControls()
    {
        // Control names follow the kind that is created: on the destination form they are
        // "herkomst_aanmaken" for the button and "sel_herkomst_aanmaken" for the check.
        const QString operation = m_traits.other.noun + "_aanmaken";
        // Only one of the two controls is visible at a time. During creation there is no finished
        // record to copy, so the user can only tick the wish in advance; afterwards the button
        // takes over, enabled while the table has records.
        return Column{
            check(m_traits.copyCheck, m_copyWhenCreated).named("sel_" + operation).visibleWhen([this] {
                return creatie();
            }),
            button(m_traits.copyButton, [this] { copyOnRequest(); })
                .named(operation)
                .icon("edit-copy")
                .editableIn(FormStatus::Browse)
                .enabledWhen([this] { return !nvtableempty(); })
                .visibleWhen([this] { return !creatie(); }),
        };
    }

    void copyOnRequest()
    {
        // Declining the question ends here, with nothing copied.
        if (!confirm(KiesTaal("_systeem.werf kopieren ?")))
            return;
        copySite(r, m_traits.kind, m_traits.other);
        Dsp_Message(KiesTaal("_systeem.werf aangemaakt"));
    }

    // A tick must not carry over to another record, where it would cause a copy that nobody asked
    // for.
    void record_selected() override { m_copyWhenCreated = false; }

    void aftercreate() override
    {
        // The exchange reads the tick and clears it in one step, so one tick leads to one copy.
        // Creating the next site copies nothing unless the check is ticked again.
        if (std::exchange(m_copyWhenCreated, false))
            copySite(r, m_traits.kind, m_traits.other);
    }
};

/// The site's declarations are read when its form or search is first made.
void registerSite(DeclaredLookupOf lookup, const FormRef& linkSearch, SiteFormTraits (*traits)(),
                  ColumnSearch (*search)())
{
    // `traits` is a function pointer, called for each form that is made, so settings and lookups
    // are not touched at registration.
    registerForm(lookup.dataform(), [traits] { return std::make_unique<SiteForm>(traits()); });
    registerSearch(lookup.opzform(), search);
    // The same search is available under a second name, so that a caller can refer to it apart
    // from the search of the lookup itself.
    registerSearch(linkSearch, search);
}

} // namespace

void registerSites()
{
    registerSite(
        Herkomst::lookup, forms::herkomst_search,
        [] {
            return SiteFormTraits{origins(),
                                  destinations(),
                                  "Herkomst",
                                  sysvar.weeg_scherm_herkomst,
                                  forms::prtherk,
                                  "Bestemming aanmaken",
                                  "Automatisch nieuw bestemming aanmaken"};
        },
        [] {
            // The window starts in code order. Name and town can be sorted through their own
            // indexes; the street column has none.
            return ColumnSearch{.caption = "Opzoeken herkomsten",
                                .index = Herkomst::code,
                                .regfrm = "SERHERK",
                                .columns = {column(Herkomst::lookup), column(&Herkomst::hk_werf).order(Herkomst::naam),
                                            column(&Herkomst::hk_wpl).order(Herkomst::wpl),
                                            column(&Herkomst::hk_straat)}};
        });
    registerSite(
        Bestem::lookup, forms::bestemming_search,
        [] {
            return SiteFormTraits{
                destinations(),   origins(),           "Bestemming",       sysvar.weeg_scherm_bestemming,
                forms::prtbestem, "Herkomst aanmaken", "Herkomst aanmaken"};
        },
        [] {
            return ColumnSearch{.caption = "Opzoeken bestemming",
                                .index = Bestem::code,
                                .regfrm = "SRBST",
                                .columns = {column(Bestem::lookup), column(&Bestem::bs_werf).order(Bestem::naam),
                                            column("Straatnaam", &Bestem::bs_straat),
                                            column("Woonplaats", &Bestem::bs_wpl).order(Bestem::wpl)}};
        });
}

} // namespace quendral
