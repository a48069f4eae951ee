/*
 * Builds the customer form of the weighing program in two editions from a single class. A constant
 * table of traits says what each edition shows and does, and the layout, the defaults and the
 * checks consult it through the member `is`. The fields edit the bound record `r`, while prices,
 * lines to invoice, contacts, weighings and linked sites are separate members that follow its code
 * and supply their own pages or lists. The duplicate warning is worked out again when a record is
 * selected, when a new one is begun and when certain fields are left. registerCustomers() ties
 * each table of traits to a form name.
 */
#include "lib/appl/appl.h"
#include "lib/appl/code_lists.h"
#include "lib/checks/party_checks.h"
#include "lib/settings/sysvar.h"
#include "masterdata/customers/customer_rules.h"
#include "masterdata/customers/customer_weighings.h"
#include "masterdata/customers/lines_to_invoice.h"
#include "masterdata/form_names.h"
#include "masterdata/parties/firm_chooser.h"
#include "masterdata/parties/parties.h"
#include "masterdata/parties/party_fields.h"
#include "masterdata/products/special_prices.h"
#include "masterdata/sites/linked_sites.h"
#include "schema/f_kppx.h"
#include "schema/klant_korting.h"
#include "schema/klpx.h"
#include "schema/mntpx.h"
#include "ui/data_forms.h"
#include "weighing/form_names.h"

namespace quendral {
namespace {

/// With several firms that each number their own customers, a new customer asks for its firm.
bool hasFirmCounters()
{
    // The size is tested first, so first() is never called on an empty list. Only the first firm
    // is looked at, and it stands for the others.
    return appl.tFirma.size() > 1 && !appl.tFirma.first().klant_code.isEmpty();
}

/// What the customer form and its older version differ in.
struct CustomerFormTraits {
    /// Copying a customer, making a supplier of one, and the warning for one that seems to exist twice.
    bool copies, makesSupplier, warnsOfDuplicates;
    /// A fourth line of the name, and the tick for the touch display without a touch screen.
    bool fourthName, touchDisplayAlways;
    /// Kind, sector and internal customer; invoice type, discount, copies and the longer invoice name; the soil project
    /// of a line to invoice, in place of the date it was invoiced; the linked sites.
    bool classification, invoiceTerms, soilLines, linkedSites;
    // Only the caption of the button differs; both editions open the same form with it.
    const char* vedizizuButton;
    /// Product keys without quick search, under a mask of ten characters.
    bool plainProductKeys;
    /// A new customer's invoice is split per weighing by default, in place of the default invoice type.
    bool splitsInvoicesByDefault;
};

// The initialisers must stay in the order of the fields. A flag that is added to the struct but
// not named here becomes false without any message, so set a new one in both tables.
constexpr CustomerFormTraits currentCustomers{.copies = true,
                                              .makesSupplier = true,
                                              .warnsOfDuplicates = true,
                                              .fourthName = false,
                                              .touchDisplayAlways = false,
                                              .classification = true,
                                              .invoiceTerms = true,
                                              .soilLines = true,
                                              .linkedSites = true,
                                              .vedizizuButton = "Fosplus gegevens",
                                              .plainProductKeys = false,
                                              .splitsInvoicesByDefault = false};

// Every flag is the opposite of the one in the current form. A feature that both editions share
// therefore needs no trait.
constexpr CustomerFormTraits olderCustomers{.copies = false,
                                            .makesSupplier = false,
                                            .warnsOfDuplicates = false,
                                            .fourthName = true,
                                            .touchDisplayAlways = true,
                                            .classification = false,
                                            .invoiceTerms = false,
                                            .soilLines = false,
                                            .linkedSites = false,
                                            .vedizizuButton = "Herkomsten",
                                            .plainProductKeys = true,
                                            .splitsInvoicesByDefault = true};

/// The customers (klanten) of the weighing program, in the current form or the older one.
class CustomerForm final : public tmqdataform {
public:
    // The traits are kept by reference, so they must outlive the form, as the two constants do; a
    // temporary would not. With firm counters, numbering names the form in which the user picks a
    // firm; otherwise it gets an empty reference.
    explicit CustomerForm(const CustomerFormTraits& traits)
        : tmqdataform("Klanten", Klpx::lookup,
                      // A long caption on two lines leaves the data page its two columns beside the dock.
                      {.windowing = {.captionWidth = 12},
                       .numbering = {.dbform = hasFirmCounters() ? forms::klweeg_nummering : FormRef(),
                                     .counterOf = firmCounter(&Firm::klant_code)},
                       .actions = {.allowcopy = traits.copies},
                       .printing = {.afdform = forms::prtkltwg},
                       .direct_search = {.enable = true}}),
          is(traits)
    {
        // The action is open only while browsing a table that has rows, so `r` then holds an
        // existing customer and not one half entered.
        addAction(
            "$Klant.Aanmaak leverancier", [this] { maak_leverancier(); },
            [this] { return is.makesSupplier && status() == FormStatus::Browse && !nvtableempty(); });
        contacts.lastlinefilter([](const F_kppx& kp) { return kp.kp_nam.isEmpty(); });
    }

private:
    // The order of these members matters, as they are initialised from top to bottom. The helpers
    // below use `is` and `r` in their initialisers, so both must come before them.
    const CustomerFormTraits& is;
    Klpx& r = bind<Klpx>();
    SpecialPrices prices{*this, r.kl_cod};
    // The last argument is the reverse of soilLines: the older form asks for the invoice date of a
    // line, and the current one gets the soil project in its place.
    LinesToInvoice toInvoice{*this, r.kl_cod, !is.soilLines};
    Lines<F_kppx> contacts{&F_kppx::kp_ref, r.kl_cod, &F_kppx::kp_cod};
    CustomerWeighings weighings{*this, r.kl_cod};
    // Made in both editions, though only the current one gives it a page.
    LinkedSites sites{*this, Party::Customer, r.kl_cod};
    QString warning;

    Layout layout() override
    {
        // The pages are added in the order of the tabs. Linked sites come last, so leaving them
        // out does not shift the others.
        Pages pages{dataPage(),      Page{"$_term.prijzen", prices.layout()},
                    invoicingPage(), toInvoice.page(),
                    contactsPage(),  weighings.page()};
        if (is.linkedSites)
            pages.add(Page{"$_term.herkbest", sites.layout()});
        return Column{Across{masterKey("Code", r.kl_cod).mask("999999"),
                             label([this] { return r.kl_nam; }).named("lblNaam").bold().width(addressWidth),
                             label([this] { return warning; })
                                 .named("lblMelding")
                                 .tone(Tone::Bad)
                                 .stretch()
                                 .onlyIf(is.warnsOfDuplicates)},
                      pages};
    }

    /// Two columns, which stand side by side beside the stations' dock on the smallest screen: who the customer is
    /// and where, then how he is reached and what his weighings take.
    Layout dataPage()
    {
        return Page{"$_term.gegevens", Columns{Column{nameAndAddress(), memo("$_term.opmerking", r.kl_nota).lines(0)},
                                               Column{contactAndNumbers(), weighing()}}};
    }

    Layout nameAndAddress()
    {
        // Attached to the look-up name, the first name line and the VAT number, so that the
        // duplicate warning follows what was just typed. It sets the text beside the customer's
        // name and refuses nothing.
        const Check warn = onLeaving([this] { controle_klant(); });
        return Column{
            lookupNameField(*this, r.kl_opv, r.kl_nam).valid(warn),
            field("$_term.naam", r.kl_nam).width(addressWidth).valid(warn),
            field(" ", r.kl_nam2).width(addressWidth),
            field(" ", r.kl_nam3).width(addressWidth),
            field(" ", r.kl_nam4).width(addressWidth).onlyIf(is.fourthName),
            field("$_term.adres", r.kl_str).upper().width(addressWidth),
            postnr("$_term.gemeente", r.kl_pnr, r.kl_wpl),
            countryChoice(*this, r.kl_lnd, r.kl_eeg),
            choice("$_term.taal", r.kl_t, lists::talen),
            Across{field("$_term.btwnr", r.kl_eeg).readOnly(),
                   field({}, r.kl_nbtw).valid([this] { return checkVatNumber(); }).valid(warn)},
            choice("Soort", r.kl_srt, lists::tKlantSoort).allowEmpty().onlyIf(is.classification),
            choice(r.kl_klstatus, lists::tklstatus),
            regionKey(*this, r.kl_sector).onlyIf(is.classification),
            // The firms' names are long; beside the dock the list shows their start.
            choice("$_term.firma", r.kl_firma, firmChoices).width(addressWidth).narrowsTo(20),
            field("Ext. klantnr", r.kl_extnr),
        };
    }

    Layout contactAndNumbers()
    {
        return Column{
            memo("$_term.telefoon", r.kl_tel).lines(2),
            memo("$_term.fax", r.kl_fax).lines(2),
            field("$_term.gsm", r.kl_gsm),
            field("$_term.email", r.kl_email).width(addressWidth),
            field(r.kl_init),
            field(r.kl_goedknr),
            Across{
                field("Vedizizunr", r.kl_vedizizu).mask("9999999999"),
                button(is.vedizizuButton, [this] { runForm(forms::vedizizu_klant, {r.kl_cod}); }).named("btVedizizu")},
        };
    }

    Layout weighing()
    {
        // The tick for the touch display appears in the current form only when the settings have a
        // touch screen, and in the older form in any case.
        return Group{
            "Weging",
            check("Melding \"Slechte betaler\" bij uitvoeren manuele weging", r.kl_rvl1),
            check("Wegingen van deze klant exporteren", r.kl_export),
            check("Automatische cyclus blokkeren voor deze klant", r.kl_blokautocyclus),
            check(r.kl_touchdisplay).onlyIf(is.touchDisplayAlways || sysvar.touchscreen),
            check(r.kl_geen_afdruk).onlyIf(is.classification),
            memo("$_term.info", r.kl_weeginfo).lines(0),
        };
    }

    Layout invoicingPage()
    {
        constexpr int mostCopies = 100;
        // The invoice type is offered only in the current form, the same edition for which
        // initvalues() fills it; kl_wggroep is shown in both.
        const Column terms{
            choice("$_term.btw", r.kl_wgbtw, lists::tbtw).allowEmpty(),
            choice("$_term.facturatietype", r.kl_facturatietype, lists::tFacturatieType)
                .allowEmpty()
                .onlyIf(is.invoiceTerms),
            check(r.kl_wggroep),
            choice("$_term.munt", r.kl_mnt, rowsOf(&Mntpx::mt_cod, &Mntpx::mt_munt)),
            choice("$_term.betaling", r.kl_bvw, paymentTermChoices()).allowEmpty(),
            choice("$_term.korting", r.kl_korting, rowsOf(&Klant_korting::kk_code, &Klant_korting::kk_code))
                .allowEmpty()
                .onlyIf(is.invoiceTerms),
            spinner(r.kl_cop, 0, mostCopies).arrows(1, mostCopies).onlyIf(is.invoiceTerms),
            check("Afdrukken formule 'Voor waar en echt ...'", r.kl_form),
            check("Geen facturatie voor deze klant", r.kl_geenfact),
            Group{"Uitgebreide Facturatiegegevens", field("$_term.naam", r.kl_namext), field(" ", r.kl_nam2),
                  field(" ", r.kl_nam3)}
                .onlyIf(is.invoiceTerms && sysvar.kltextra),
        };
        return Page{"$_term.facturatie", Columns{terms, memo("$_term.facturatie info", r.kl_factinfo).lines(0)}};
    }

    Layout contactsPage()
    {
        // The fields edit the contact that is current in `contacts`, and the list beside them
        // shows the contacts by name.
        const Column fields{
            field("$_term.naam", contacts->kp_nam),
            field("$_term.straat", contacts->kp_str),
            postnr("$_term.gemeente", contacts->kp_pnr, contacts->kp_gem),
            field("$_term.telefoon", contacts->kp_tel),
            field("$_term.fax", contacts->kp_fax),
            field("$_term.gsm", contacts->kp_gsm),
            linkField("$_term.email", contacts->kp_email),
        };
        return Page{"$_term.kontactpersonen",
                    detail(contacts, {column("Kontactpersoon", &F_kppx::kp_nam)}, fields).sideBySide()};
    }

    bool initvar() override
    {
        takeEditionCaption(*this, sysvar.weeg_scherm_klant);
        // The controls are looked up by name and used at once, so all four must exist on the form
        // and be key inputs; a control of another type makes the cast throw std::bad_cast. Quick
        // search is switched off for the two product keys only, while the mask of ten characters
        // also goes on the other two.
        if (is.plainProductKeys) {
            for (const char* product : {"aanvoer_produkt", "afvoer_produkt"})
                dynamic_cast<tmqkeyinput&>(*control(product)).quickSearch({});
            for (const char* code : {"aanvoer_produkt", "afvoer_produkt", "kc_code", "kf_prod"})
                dynamic_cast<tmqkeyinput&>(*control(code)).mask("!!!!!!!!!!");
        }
        return true;
    }

    void initvalues() override
    {
        // The shared defaults come first, so that the setting of the edition below has the last
        // word. Each edition fills just one of the two fields: the older one the split per
        // weighing, the current one the invoice type.
        setCustomerDefaults(r, counter());
        if (is.splitsInvoicesByDefault)
            r.kl_wggroep = sysvar.klant_facturatie_uitsplitsen;
        else
            r.kl_facturatietype = sysvar.facturatie_standaard_type;
    }

    // Replaces the warning that was worked out for the record shown before.
    void afternew() override { controle_klant(); }

    void record_selected() override
    {
        // Drops the weighings of the customer shown before, which would otherwise stand under the
        // new one's name.
        weighings.clear();
        controle_klant();
    }

    /// Checks (controle) whether the customer seems to exist twice. It only warns.
    void controle_klant() { warning = is.warnsOfDuplicates ? duplicateWarning(r) : QString(); }

    // Tests the number together with the country prefix, since both are needed to judge it. An
    // empty text means that it passes; on failure `alreadyTold` is returned in place of a message.
    QString checkVatNumber() const { return ControleBTW(r.kl_eeg, r.kl_nbtw) ? QString() : alreadyTold; }

    // An empty text means there is no objection to the record.
    QString controledata() override { return initialsInUse(r) ? translated("Initialen reeds in gebruik") : QString(); }

    void nvcopyview(const QString& newKey) override
    {
        // Both copies start from the key of the customer that was copied. The delivery addresses
        // are told the new key, while the contacts already follow the code of the bound record.
        copyDeliveryAddresses(sel_copyfromkey(), newKey);
        contacts.copyFromMaster(sel_copyfromkey());
    }

    /// Makes (maak) a supplier of the customer, and opens it.
    void maak_leverancier()
    {
        // Nothing is made unless the user agrees. supplierFromCustomer() runs before the form
        // opens, and the code it returns selects the supplier to show.
        if (confirm(KiesTaal("Klant.Wenst u zeker een leverancier aan te maken ?")))
            DoForm(forms::leveran, {.code = supplierFromCustomer(r)});
    }
};

} // namespace

void registerCustomers()
{
    // Both names lead to the same class, and only the traits passed in differ. Each call of a
    // factory makes a form of its own, with its own record and helpers.
    registerForm(forms::klweeg, [] { return std::make_unique<CustomerForm>(currentCustomers); }, {"000001"});
    registerForm(forms::klweegold, [] { return std::make_unique<CustomerForm>(olderCustomers); }, {"000001"});
    // The first of these is the form that the constructor names for numbering when the firms have
    // their own counters.
    registerFirmChooser(forms::klweeg_nummering);
    registerFirmChooser(forms::factuur_nummering_facturen);
    registerFirmChooser(forms::factuur_nummering_kn);
}

} // namespace quendral
