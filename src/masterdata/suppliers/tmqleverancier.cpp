/*
 * Shows and edits one supplier, held in `r`, over a set of pages, with its contacts as detail rows
 * tied to the supplier's code. layout() loads the stored options first and then joins the pages,
 * which separate methods build on the same record. A save passes through beforesave(), which
 * stamps the record; a deletion is first put to controledelete(), and nvupddel() takes the
 * contacts along. Where sysvar.facturatie_net is set, part of the fields is disabled and no
 * supplier can be added.
 */
#include "masterdata/suppliers/tmqleverancier.h"
#include "schema/lvpx.h"
#include "schema/rkpx.h"

#include "lib/appl/appl.h"
#include "lib/appl/code_lists.h"
#include "lib/settings/sysvar.h"
#include "masterdata/form_names.h"
#include "masterdata/parties/party_fields.h"
#include "masterdata/parties/party_options.h"
#include "masterdata/suppliers/supplier_rules.h"
#include "platform/base/clock.h"
#include "schema/btwak.h"
#include "schema/ltpx.h"
#include "schema/lwpx.h"
#include "schema/mntpx.h"
#include "ui/data_forms.h"

namespace quendral {
namespace {

/// Where invoicing runs in another program, that one keeps the name, the address and the terms.
bool isMaintainedHere()
{
    return !sysvar.facturatie_net;
}

} // namespace

tmqleverancier::tmqleverancier()
    : tmqdataform("Leveranciers", Lvpx::lookup,
                  {.searching = {.navindex = &*Lvpx::opv},
                   .printing = {.afdform = forms::prtlev, .printdoc = true},
                   .direct_search = {.enable = true}})
{
    // The status form runs on its own and can change the record shown here, so nvreread() fetches
    // it again afterwards. The action is offered only while browsing, when no edit is under way
    // that the reread could overwrite.
    addAction(
        "Aanpassen status",
        [this] {
            runForm(forms::leveranciers_updstatus);
            nvreread();
        },
        [this] { return appl.boek && status() == FormStatus::Browse; });
    // These two functions serve the contacts marked by updkontakt(): the second tells whether a
    // contact carries the mark, the first turns the mark into a date.
    m_contacts.updaterecproc(
        [](F_kplvpx& contact) {
            // std::exchange reads the mark and clears it in one step, so a contact gets one date
            // per change and a second pass leaves that date alone.
            if (std::exchange(contact.kp_gewijzigd, false))
                contact.kp_datw = now();
        },
        [](const F_kplvpx& contact) { return contact.kp_gewijzigd; });
}

Layout tmqleverancier::layout()
{
    // Whether the log page exists must be known before it is built.
    loadOptions(*this, {{"SHOW_TAB_LOGGING", show_tab_logging}});
    const Across heading{masterKey("Leverancier", r.lv_cod).mask("999999"),
                         label([this] { return r.lv_nam; }).named("lblNaam").bold().stretch(),
                         button("Etiket",
                                [this] {
                                    runForm(forms::leveran_etiket_print, {r.lv_cod, true});
                                })
                             .named("btEtiket")
                             .icon("document-print")
                             .shortcut(Qt::SHIFT | Qt::Key_F3)
                             .always()
                             .tabStop(false)
                             .visibleWhen([this] { return print_etiket; })};
    // The log page is built only when the option is on. Otherwise an empty Layout takes its place,
    // just as dossierPage() returns one unless a package overrides it.
    return Column{heading, Pages{Page{"&Gegevens", Columns{nameAndAddress(), standing()}}, paymentPage(),
                                 contactsPage(), Page{"&Nota", memo({}, r.lv_nota).lines(0)}, accountingPage(),
                                 show_tab_logging ? m_log.page() : Layout(), dossierPage()}};
}

Layout tmqleverancier::nameAndAddress()
{
    // The street is made ahead of the column because its upper case depends on a setting, which
    // cannot be put in the middle of the list below.
    tmqtextbox& street = field("$_term.straat", r.lv_str).width(addressWidth);
    if (!sysvar.adreslower)
        street.upper();
    // These fields are switched on or off as one block. The gsm number and the website are added
    // outside it, so they stay open for editing even where invoicing runs in another program.
    const Layout shared =
        Column{
            lookupNameField(*this, r.lv_opv, r.lv_nam),
            field("$_term.naam", r.lv_nam).width(addressWidth),
            field("$_term.naam2", r.lv_nam2).width(addressWidth),
            street,
            postnr("$_term.gemeente", r.lv_pnr, r.lv_wpl),
            countryChoice(*this, r.lv_lnd, r.lv_eeg),
            choice("$_term.taal", r.lv_t, lists::talen),
            Across{field("$_term.btwnr", r.lv_eeg).readOnly(), field({}, r.lv_nbtw)},
            memo("$_term.Telefoon", r.lv_tel).lines(2),
            memo("$_term.fax", r.lv_fax).lines(2),
            linkField("$_term.email", r.lv_email).width(addressWidth),
        }
            .enabledWhen(isMaintainedHere);
    return Column{shared, field("$_term.gsm", r.lv_gsm), linkField("$_term.website", r.lv_website).width(addressWidth)};
}

Layout tmqleverancier::standing()
{
    // Only the status and the currency follow isMaintainedHere() on this side. The type, the
    // remarks and a package's ownFields() can be edited in both situations.
    return Column{
        statusChoice(*this, r.lv_lvstatus, lists::tlvstatus).enabledWhen(isMaintainedHere),
        choice("$_term.type", r.lv_typ, rowsOf(&Ltpx::lt_cod, &Ltpx::lt_oms)),
        choice("$_term.munt", r.lv_mnt, rowsOf(&Mntpx::mt_cod, &Mntpx::mt_munt)).enabledWhen(isMaintainedHere),
        check(r.lv_prz),
        ownFields(),
        memo("$_term.info", r.lv_opm),
        field("$_term.creatie", r.lv_rvdat1).readOnly(),
        Across{field("$_term.wijzig", r.lv_rvdat2).readOnly(), field({}, r.lv_userw).readOnly()},
    };
}

Layout tmqleverancier::paymentPage()
{
    // Both the account number and the IBAN are checked through bankFieldsOf(r), which hands over
    // references to all five bank fields. Leaving one of the two inputs can therefore also fill in
    // others, on either side of this page.
    const Group terms{
        "Diversen",
        field(r.lv_bank).named("txtRekeningnr").valid([this] { return settleAccountNumber(bankFieldsOf(r)); }),
        choice(r.lv_bvw, paymentTermChoices()).enabledWhen(isMaintainedHere),
        field(r.lv_kortkon).unit("%").enabledWhen(isMaintainedHere),
        choice(r.lv_rvc4, deliveryTermChoices()).allowEmpty(),
    };
    const Group bank{
        "Bankgegevens",
        field(r.lv_swift),
        field(r.lv_iban).valid([this] { return settleIban(bankFieldsOf(r)); }),
        field(r.lv_bankgeg1),
        choice(r.lv_betwijze, lists::tbetwijze),
        choice(r.lv_kost, lists::tBetaling_kosten),
        choice(r.lv_betbalans, lists::tbetrubriek),
        check(r.lv_rvl1),
        check("Totaal > 50000€ NIET uitsplitsen", r.lv_rvl2),
    };
    return Page{"&Betaalinfo", terms, bank};
}

Layout tmqleverancier::contactsPage()
{
    constexpr int mailLength = 50;
    F_kplvpx& kp = *m_contacts;
    // One function for all the contact inputs, so that a change in one of them goes through
    // updkontakt(). A field that is added later needs .changed(stamp) too, or editing it leaves
    // the contact's date as it was.
    const auto stamp = [this] { updkontakt(); };
    // postnr() returns a control made of parts, so the stamp is attached to its `post` input here
    // instead of in the column below.
    const tmqpostnr town = postnr("Gemeente", kp.kp_pnr, kp.kp_gem);
    town.post.changed(stamp);
    const Column fields{
        field(kp.kp_nam).changed(stamp),
        field(kp.kp_funktie).changed(stamp),
        field(kp.kp_str).changed(stamp),
        town,
        linkField("Email", kp.kp_email).maxLength(mailLength).changed(stamp),
        field(kp.kp_tel).changed(stamp),
        field(kp.kp_fax).changed(stamp),
        field("Gsm", kp.kp_gsm).changed(stamp),
        memo(kp.kp_opm).changed(stamp),
        field("Laatst bijgewerkt op", kp.kp_datw).readOnly(),
    };
    return Page{"&Kontakt",
                detail(m_contacts, {column(&F_kplvpx::kp_nam).width(textRoom)}, fields)
                    .sideBySide()
                    .allowinsert(false)
                    .toolTips("Nieuw kontaktadres toevoegen (CTRL - PgUp)", "Schrap dit kontaktadres (CTRL - DEL)")};
}

Layout tmqleverancier::accountingPage()
{
    // Builds one account with its percentage, so that the three pairs look alike. The parameters
    // are references because the controls go on editing the fields of `r` after this function has
    // returned.
    const auto booking = [this](QString& account, Decimal& share) {
        return Across{key(account, Rkpx::lookup), field({}, share).unit("%")};
    };
    return Page{
        "Boek&houdinfo",
        booking(r.lv_imp1, r.lv_proc1),
        booking(r.lv_imp2, r.lv_proc2),
        booking(r.lv_imp3, r.lv_proc3),
        field("% gedeelte van BTW niet aftrekbaar", r.lv_aftbtw),
        key(r.lv_rvc2, Btwak::lookup),
        options(r.lv_rvn1, {"Natuurlijk persoon", "Rechtspersoon"}),
    };
}

bool tmqleverancier::initvar()
{
    // With &= the right can only be taken away: a user who may not add suppliers does not gain
    // that right where they are maintained here. An override in a package has to call this method
    // to keep the restriction.
    rights.allowadd &= isMaintainedHere();
    return true;
}

void tmqleverancier::initvalues()
{
    setSupplierDefaults(r);
}

bool tmqleverancier::beforesave()
{
    stampSupplier(r);
    return true;
}

QString tmqleverancier::controledelete()
{
    return reasonToKeepSupplier(r.lv_cod);
}

/// Only the contacts go with a supplier; its log and a package's own lines stay.
void tmqleverancier::nvupddel(Stock stock)
{
    m_contacts.deleteall(stock);
}

std::vector<StoredProperty> tmqleverancier::properties()
{
    // Starts from the base form's properties, so those remain stored as well. The name
    // SHOW_TAB_LOGGING has to stay equal to the one that layout() loads, since both refer to the
    // same option.
    auto all = tmqdataform::properties();
    all.insert(all.end(), {{"PRINT_ETIKET", print_etiket},
                           {"CONTACTEN_ASTMARE", contacten_astmare},
                           {"SHOW_TAB_LOGGING", show_tab_logging}});
    return all;
}

void tmqleverancier::updkontakt()
{
    // With contacten_astmare the change is only marked, and the date follows through the functions
    // given to updaterecproc() in the constructor. Without it the date is set at the first change,
    // and no mark is left to handle later.
    if (contacten_astmare)
        m_contacts->kp_gewijzigd = true;
    else
        m_contacts->kp_datw = now();
}

} // namespace quendral
