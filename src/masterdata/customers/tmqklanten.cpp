/*
 * Builds and runs the form for customer records: its pages, its menu actions and the steps around
 * creating, copying, saving and deleting a customer. layout() first loads the options of the
 * installation, because they decide which pages are built. After that record_selected() fills what
 * is kept beside the record r, such as the opening hours, the history and the turnover, and
 * beforesave() packs the opening hours back into r. Addresses, contacts, visits and prices live in
 * line lists of their own, which the pages edit and the save and copy steps read. An identity card
 * can start a new customer, through m_cardHolder.
 */
#include "masterdata/customers/tmqklanten.h"

#include "lib/appl/appl.h"
#include "lib/appl/code_lists.h"
#include "lib/checks/party_checks.h"
#include "lib/customers/customer_prices.h"
#include "lib/files/files.h"
#include "lib/interaction/messages.h"
#include "lib/parties/identity_card.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "masterdata/codes/codes.h"
#include "masterdata/form_names.h"
#include "masterdata/parties/bank_rules.h"
#include "masterdata/parties/party_fields.h"
#include "masterdata/parties/party_files.h"
#include "masterdata/parties/party_options.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "schema/agpx.h"
#include "schema/bwpx.h"
#include "schema/codes/parties.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/klant_bestanden.h"
#include "schema/ktpx.h"
#include "schema/log_controle_btwnummers.h"
#include "schema/lwpx.h"
#include "schema/mntpx.h"
#include "schema/rkpx.h"
#include "schema/rtpx.h"
#include "schema/sector.h"
#include "schema/titels.h"
#include "ui/data_forms.h"
#include "ui/dialogs/selection_dialogs.h"
#include "ui/form/form_registry.h"

#include "platform/base/background.h"
#include "platform/io/formats/spreadsheet.h"

namespace quendral {
namespace {

/// Writes the online checks of a customer to a spreadsheet in the temporary folder, and opens it.
void writeVatCheckLog(const QString& customer, const std::vector<Log_controle_btwnummers>& rows)
{
    constexpr int messageLength = 250;
    // The customer code is part of the name, so logs of different customers do not overwrite each
    // other, while a second export for the same customer uses the same path again.
    const QString path = appl.tempdir + "controle_btwnummers_klant_" + customer + ".xls";
    // The task borrows path and rows by reference, so it must have ended before this function goes
    // on. FileOpen relies on that too, as it needs the finished file.
    awaitInBackground([&] {
        SpreadsheetWriter sheet(path);
        sheet.addRow(
            {{QString("klant")}, {QString("datum")}, {QString("door")}, {QString("resultaat")}, {QString("melding")}});
        for (const Log_controle_btwnummers& row : rows)
            sheet.addRow({{row.lcb_klant},
                          {row.lcb_datum},
                          {row.lcb_user},
                          {row.lcb_status},
                          {row.lcb_melding.left(messageLength)}});
        sheet.finish();
    });
    FileOpen(path);
}

/// Where invoicing runs in another program, that one keeps the name, the address and the terms.
bool isMaintainedHere()
{
    // This is asked again each time a control needs its state, and initvar() uses it as well to
    // take away the right to add customers.
    return !sysvar.facturatie_net;
}

/// The customer types of one main type; the main types themselves for an empty one.
ChoiceSource customerTypes(std::function<QString()> mainType)
{
    // The three arguments are the table that is read, the function that reads the types, and the
    // current main type as a value. The table and that value are all the list depends on. The main
    // type comes in as a function, so that it is read from the record at the moment of use and not
    // when the page is built.
    return readFromTables(
        {&Ktpx::staticTable()},
        [mainType] {
            Choices types;
            for (const Ktpx& kt : Cursor(Ktpx::ktoms).where(col(&Ktpx::kt_rvc1) == mainType()))
                types.emplace_back(kt.kt_cod, kt.kt_oms.toUpper());
            return types;
        },
        [mainType] { return Value(mainType()); });
}

/// The price groups that have a name.
ChoiceSource priceGroups()
{
    return [] {
        Choices groups;
        // The index in the table of names is the group itself, so groups without a name leave gaps
        // and do not shift the rest: names at 1 and 3 give the choices "1" and "3".
        for (int group = 1; group <= 9; ++group) {
            if (!ms_pgkomsN[group].trimmed().isEmpty())
                groups.emplace_back(QString::number(group), ms_pgkomsN[group].trimmed());
        }
        return groups;
    };
}

ChoiceSource agents()
{
    return inCapitals(rowsOf(&Agpx::ag_cod, &Agpx::ag_naam));
}

} // namespace

tmqklanten::tmqklanten()
    : tmqdataform("Beheer klanten", Klpx::lookup,
                  {.searching = {.navindex = &*Klpx::opv},
                   .actions = {.allowcopy = true, .allowprintfilter = true, .firstfieldfocus = "kl_opv"},
                   .printing = {.afdform = forms::prtklt2, .printdoc = true},
                   .direct_search = {.enable = true}})
{
    addActions();
    // A contact without a name counts as an empty line, whatever else was filled in.
    m_contacts.lastlinefilter([](const F_kppx& kp) { return kp.kp_nam.isEmpty(); });
    m_contacts.updaterecproc(
        [this](F_kppx& contact) {
            // std::exchange reads the mark and clears it in one go, so a later save without
            // changes keeps the old date and user. Without contacten_astmare the test stops before
            // that, as updkontakt() has then stamped the line already.
            if (contacten_astmare && std::exchange(contact.kp_gewijzigd, false)) {
                contact.kp_datw = now();
                contact.kp_userw = appl.user;
            }
        },
        [](const F_kppx& contact) { return contact.kp_gewijzigd; });
    // An address needs a name or a street to count; a line with only a town or a telephone number
    // is taken as empty.
    m_addresses.lastlinefilter([](const F_kapx& ka) { return ka.ka_nam.isEmpty() && ka.ka_str.isEmpty(); });
    m_visits.setkey([](Bezoeken& bz) { bz.bz_datum = today(); });
    m_prices.setkey([](F_oprpx& op) { op.op_dat = today(); });
    // A line with an article but without price, discount or commission counts as empty, since it
    // would change nothing in what the customer pays.
    m_prices.lastlinefilter([](const F_oprpx& op) {
        return op.op_prijs == Decimal() && op.op_kort == Decimal() && op.op_com == Decimal();
    });
}

bool tmqklanten::isOrdinaryUse() const
{
    // The accounting mode (appl.boek) and a program without appl.fact both fall outside ordinary
    // use, which hides the larger part of the actions.
    return !appl.boek && appl.fact;
}

void tmqklanten::addActions()
{
    const auto browsing = [this] { return status() == FormStatus::Browse; };
    // The condition is copied into the returned function, because that function is called long
    // after addActions() has ended. The status is read at each call, so an action follows the form
    // from browsing to editing and back.
    const auto browsingAnd = [this](std::function<bool()> also) {
        return [this, also] { return status() == FormStatus::Browse && also(); };
    };
    // The code is read when the action runs. Reading it here would fix the value that r has while
    // the form is still being constructed.
    const auto withCode = [this](const FormRef& form) { return [this, form] { runForm(form, {r.kl_cod}); }; };
    addAction(
        "Aanpassen Nummers", [] { runForm(forms::UpdKlt); }, browsingAnd([] { return appl.boek; }));
    addAction(
        "Aanpassen status",
        [this] {
            runForm(forms::klanten_updstatus);
            // The form that was opened can have changed the customer on screen, so the record is
            // read again before the user goes on with it.
            nvreread();
        },
        browsingAnd([] { return appl.boek; }));
    // Adds the test for ordinary use to the one for browsing. Without an argument the extra
    // condition is simply true.
    const auto ordinary = [this](std::function<bool()> also = [] { return true; }) {
        return [this, also] { return status() == FormStatus::Browse && isOrdinaryUse() && also(); };
    };
    // The documents of the order side are offered once the program has their forms.
    for (const auto& [caption, form] :
         {std::pair{"Orders", forms::DocOrd}, {"LevBons", forms::DocLvb}, {"Facturen", forms::DocFact}})
        addAction(caption, withCode(form), ordinary([form] { return isFormRegistered(form); }));
    addAction(
        "Aanpassen Intressecodes",
        [this] {
            runForm(forms::tmqintressesupd);
            nvreread();
        },
        ordinary([] { return sysvar.interesses; }));
    addAction("Update klantprijzen", withCode(forms::UpdKlPrz), ordinary([this] { return kltprijzen; }));
    // The discounts per customer give way when sysvar.kortmatrix is on; the data page then shows a
    // discount code instead.
    addAction("Beheer klantkortingen", withCode(forms::KltKor),
              ordinary([this] { return kltkortingen && !sysvar.kortmatrix; }));
    addAction("KlantenKaart", withCode(forms::KKaart), ordinary([] { return ms_klantkaart; }));
    addAction(
        "Export emailadressen", [] { runForm(forms::tmqexpemail); }, ordinary([this] { return allowExpEmail; }));
    addAction(
        "Interesses aanpassen", [] { runForm(forms::tmqintressesupdate); }, ordinary([] { return sysvar.interesses; }));
    // This one is not tied to ordinary use, so it is offered in accounting mode too, provided that
    // the language is "N".
    addAction(
        "Uitgebreid zoeken", [] { runForm(forms::tmqsearchtel); },
        [browsing] { return browsing() && appl.taal == "N"; });
}

// Ties the stored name of each option to the member that holds it. layout() loads through this
// list and properties() publishes it, so a new option has to be added here to take part in both.
// Changing a name cuts the link with values stored under the old one.
std::vector<StoredProperty> tmqklanten::options()
{
    return {{"KLTPRIJZEN", kltprijzen},
            {"KLTKORTINGEN", kltkortingen},
            {"ALLOWEXPEMAIL", allowExpEmail},
            {"PRINT_ETIKET", print_etiket},
            {"CONTACTEN_ASTMARE", contacten_astmare},
            {"OPENINGSUREN_DETAIL", openingsuren_detail},
            {"SHOW_DOSSIEROPTIES2", show_dossieropties2},
            {"SHOW_DOSSIEROPTIES3", show_dossieropties3},
            {"SHOW_TAB_SPECIALE_PRIJZEN", show_tab_speciale_prijzen},
            {"SHOW_TAB_BESTANDEN", show_tab_bestanden},
            {"SHOW_TAB_HISTORIEK", show_tab_historiek},
            {"SHOW_TAB_LOGGING", show_tab_logging},
            {"SHOW_TAAL_LEVERADRES", show_taal_leveradres}};
}

std::vector<StoredProperty> tmqklanten::properties()
{
    // The properties of the base form stay in front and the options of this form are added to
    // them, so none of the inherited ones is lost.
    auto all = tmqdataform::properties();
    const auto own = options();
    all.insert(all.end(), own.begin(), own.end());
    return all;
}

Layout tmqklanten::layout()
{
    // The pages that an installation switches on must be known before they are built.
    loadOptions(*this, options());
    const bool visits = sysvar.bezoekopv && !appl.boek;
    // The order of adding is the order of the tabs. An empty Layout stands for a page that is left
    // out. Because only the chosen side of each condition is evaluated, the function of a page
    // that is left out does not run, and a member it would set, such as m_files, keeps its initial
    // value.
    Pages pages{generalPage(), dataPage(), invoicingPage()};
    pages.add(appl.tolvenix ? Layout() : infoPage());
    pages.add(deliveryPage());
    pages.add(contactsPage());
    pages.add(Page{"&Nota", memo({}, r.kl_nota).lines(0)});
    pages.add(creditsPage());
    // dossierOptions() can be overridden, which lets a derived form put its own fields on this
    // page without touching the rest.
    pages.add(Page{"Dossier &opties", dossierOptions()});
    pages.add(visits ? visitsPage() : Layout());
    pages.add(show_dossieropties2 ? Page{"Dossier &opties2"} : Layout());
    pages.add(show_tab_speciale_prijzen && !appl.boek ? pricesPage() : Layout());
    pages.add(show_dossieropties3 ? Page{"Dossier opties 3"} : Layout());
    pages.add(openingsuren_detail ? openingHoursPage() : Layout());
    pages.add(show_tab_bestanden && !appl.boek ? filesPage() : Layout());
    pages.add(accountingPage());
    pages.add(show_tab_historiek ? historyPage() : Layout());
    pages.add(show_tab_logging && !appl.boek ? m_log.page() : Layout());
    return Column{heading(), pages};
}

Layout tmqklanten::heading()
{
    // Status 2 gives the good tone and 3 the bad one; other values stay neutral. The number label
    // and the square share this function, so they cannot show different colours for one customer.
    const auto vatTone = [this] { return r.kl_rvn2 == 2 ? Tone::Good : r.kl_rvn2 == 3 ? Tone::Bad : Tone::Normal; };
    // Read once while the form is built and copied into the label's function. A change of the
    // setting therefore shows only when the form is built again.
    const bool checksOnline = sysvar.optie_vatservice;
    return Across{
        masterKey("Klant", r.kl_cod).mask("999999"),
        label("KlantNummer").named("lblKlantNummer").bold().toneFrom([=] {
            return checksOnline ? vatTone() : Tone::Normal;
        }),
        label([this] { return r.kl_rvn2 == 2 || r.kl_rvn2 == 3 ? QString("■") : QString(); })
            .named("shapeVatService")
            .toneFrom(vatTone)
            .onlyIf(checksOnline),
        label([this] { return r.kl_nam; }).named("Klantnaam").bold().width(addressWidth).stretch(),
        button("Etiket",
               [this] {
                   runForm(forms::klanten_etiket_print, {r.kl_cod, true});
               })
            .named("btEtiket")
            .icon("document-print")
            .always()
            .tabStop(false)
            .visibleWhen([this] { return print_etiket; }),
        button("eID", [this] { readIdentityCard(); })
            .named("btEid")
            .icon("user-identity")
            .toolTip("Klant zoeken of aanmaken van een identiteitskaart")
            .always()
            .tabStop(false)
            .enabledWhen([this] { return status() == FormStatus::Browse; }),
    };
}

Layout tmqklanten::generalPage()
{
    tmqtextbox& street = field("Adres", r.kl_str).width(addressWidth);
    tmqtextbox& street2 = field("Adres 2", r.kl_str2).width(addressWidth);
    // Addresses are forced into capitals unless the setting allows lower case. This has to be set
    // on both street fields before they are placed in the column below.
    if (!sysvar.adreslower) {
        street.upper();
        street2.upper();
    }
    // The name block is locked as a whole when another program keeps it. A change of the name also
    // overwrites the extended name, even one that was typed by hand on the invoicing page.
    const Layout identity =
        Column{
            lookupNameField(*this, r.kl_opv, r.kl_nam),
            field(r.kl_nam).width(addressWidth).changed([this] { r.kl_namext = r.kl_nam; }),
            field(r.kl_nam2).width(addressWidth),
        }
            .enabledWhen(isMaintainedHere);
    // The whole block follows isMaintainedHere, and the country part of the VAT number has a
    // condition of its own besides, from sysvar.klanten_update_btw_land. The number is checked
    // together with that country part in checkVatNumber().
    const Layout address =
        Column{
            street,
            street2.onlyIf(sysvar.klant_straat2),
            postnr("Postnr", r.kl_pnr, r.kl_wpl),
            countryChoice(*this, r.kl_lnd, r.kl_eeg),
            choice(r.kl_t, lists::talen),
            Across{
                field("BTW Nr", r.kl_eeg).named("btwland").enabledWhen([] { return sysvar.klanten_update_btw_land; }),
                field({}, r.kl_nbtw).named("Btwnr").valid([this] { return checkVatNumber(); })},
            memo(r.kl_tel).lines(2),
            memo(r.kl_fax).lines(2),
        }
            .enabledWhen(isMaintainedHere);
    // The title, the mobile number and the website stand outside the locked blocks, so they can
    // still be changed here when invoicing runs elsewhere.
    const Column left{
        identity,
        choice(r.kl_titel, inCapitals(rowsOf(&Titels::ti_cod, &Titels::ti_omn))).allowEmpty(),
        address,
        field(r.kl_gsm),
        linkField("E-Mail", r.kl_email).width(addressWidth).enabledWhen(isMaintainedHere).changed([this] {
            // The address is proposed only where the one for reminders or invoices is still empty.
            // If both are empty, both get it; when the general address changes later, they keep
            // what they have.
            for (QString* mail : {&r.kl_email_rappels, &r.kl_email_facturen}) {
                if (mail->isEmpty())
                    *mail = r.kl_email;
            }
        }),
        linkField(r.kl_website).width(addressWidth),
    };
    // The dates and the user are read-only because code fills them in, among others
    // stampCustomer() and ondernemingsnummer_controleer(). The row for the VAT check exists only
    // with sysvar.optie_vatservice, and the log button in it needs its own setting as well.
    const Column right{
        choice(r.kl_mnt, rowsOf(&Mntpx::mt_cod, &Mntpx::mt_munt)).named("munt").enabledWhen(isMaintainedHere),
        field("Banknr", r.kl_bank),
        choice("Soort", r.kl_srt, lists::tKlantSoort).allowEmpty().enabledWhen(isMaintainedHere),
        field(r.kl_rvc4),
        key("Sector", r.kl_sector, Sector::lookup),
        statusChoice(*this, r.kl_klstatus, lists::tklstatus).enabledWhen(isMaintainedHere),
        field(r.kl_datc).readOnly(),
        Across{field("Wijziging", r.kl_datw).readOnly(), field({}, r.kl_userw).readOnly()},
        field("Verkoop", r.kl_datv).readOnly(),
        Across{choice("Status", r.kl_rvn2, lists::tStatusOndernemingsnummer)
                   .named("cbxStatusOndernemingsnummer")
                   .readOnly(),
               field({}, r.kl_rvdat2).readOnly(),
               button("Controleer", [this] { ondernemingsnummer_controleer(); })
                   .named("btnVatService")
                   .toolTip("Controleer ondernemingsnummer")
                   .always()
                   .tabStop(false),
               button("L", [this] { logOfVatChecks(); })
                   .named("btnVatLog")
                   .toolTip("Log controle btw-nummers")
                   .always()
                   .tabStop(false)
                   .onlyIf(sysvar.optie_vatservice_log)}
            .onlyIf(sysvar.optie_vatservice),
    };
    return Page{"&Gegevens", Columns{left, right}};
}

Layout tmqklanten::dataPage()
{
    constexpr int mostDiscountCode = 20;
    const Group discount{
        "Korting",
        field("% korting kontant", r.kl_kkon).mask("99.99"),
        field("% documentkorting", r.kl_kort).mask("99.99"),
        spinner(r.kl_kortcode, 0, mostDiscountCode).onlyIf(sysvar.kortmatrix),
    };
    const Group agent{
        "Vertegenwoordiger",
        choice(r.kl_agt, agents()).named("agent").allowEmpty().changed([this] {
            // Choosing an agent copies that agent's commission into the customer, where it can
            // still be changed. An unknown or empty code leaves the commission as it was.
            if (const auto found = find(Agpx::agcod, r.kl_agt))
                r.kl_kom = found->ag_rvn1;
        }),
        field("Kommissie", r.kl_kom).named("kommissie").mask("999.99"),
    };
    const Group terms{
        "Voorwaarden",
        choice(r.kl_lvw, deliveryTermChoices()).allowEmpty(),
        Across{choice(r.kl_bvw, paymentTermChoices()).allowEmpty().enabledWhen(isMaintainedHere),
               choice({}, r.kl_rvc5, paymentTermChoices()).allowEmpty().onlyIf(ms_twbet)},
        choice(r.kl_rvc6,
               [this] {
                   // The choices come from the lines of the delivery page, so both show the same
                   // addresses. all() gives a copy, which means that sorting by name here leaves
                   // the order on that page alone. The sort is stable, so addresses with equal
                   // names keep their mutual order.
                   std::vector<F_kapx> lines = m_addresses.all();
                   std::ranges::stable_sort(lines, {}, &F_kapx::ka_nam);
                   Choices addresses;
                   for (const F_kapx& ka : lines)
                       addresses.emplace_back(ka.ka_cod, ka.ka_nam + " | " + ka.ka_str + " | " + ka.ka_gem);
                   return addresses;
               })
            .allowEmpty(),
        check("Afdrukken formule 'Voor waar en echt ...'  ", r.kl_form),
        choice(r.kl_prijsgroep, priceGroups()).allowEmpty().onlyIf(!appl.tolvenix),
    };
    const Group kind{
        "Soort",
        choice(r.kl_typ, customerTypes([] { return QString(); })).named("cbxType").allowEmpty().changed([this] {
            // The second type belongs to the main type chosen before, so a new main type makes the
            // old one meaningless and it is emptied.
            r.kl_typ2.clear();
        }),
        choice(r.kl_typ2, customerTypes([this] { return r.kl_typ; })).named("cbxType2").allowEmpty(),
        field("Oud klantnr", r.kl_oudnr).onlyIf(!appl.tolvenix),
        field("Nr domiciliering", r.kl_rvc7),
        check("Geen klantenkaart bijhouden", r.kl_rvl1),
        check("Opmaak wisselbrieven", r.kl_wissel).onlyIf(!appl.tolvenix),
        check("Promotie ontvangen", r.kl_rvl4).onlyIf(!appl.tolvenix),
        // The interests belong to the record, so they are chosen while it is edited, as its fields are.
        make<tmqintressesbutton>(r.kl_intresses).named("btnInteresses").editableIn(FormStatus::Edit),
    };
    // Layout(agent) gives both sides of the condition the same type, so that the group can be
    // swapped for an empty layout.
    return Page{"&Data", Columns{Column{discount, appl.tolvenix ? Layout() : Layout(agent), terms}, kind}};
}

Layout tmqklanten::invoicingPage()
{
    constexpr int mostCopies = 100;
    const bool sibling = appl.tolvenix;
    // Fields marked with !sibling do not exist at all when appl.tolvenix is set, as onlyIf is
    // decided while the page is built. The number of copies runs from 1 to 100, so zero cannot be
    // chosen.
    const Column terms{
        choice(r.kl_fak, lists::fak).allowEmpty(),
        choice(r.kl_vznfak, lists::vznfak).allowEmpty(),
        choice(r.kl_vznpr, lists::vznpr).allowEmpty(),
        spinner(r.kl_cop, 1, mostCopies),
        check(r.kl_factuur_via_mail).onlyIf(!sibling),
        key(r.kl_postadres, Klpx::lookup).named("postadres").onlyIf(sysvar.postadres),
        field(r.kl_regie).onlyIf(!sibling),
        field(r.kl_km).onlyIf(!sibling),
    };
    const Column more{
        Group{"Info bij ingave order/factuur", field({}, r.kl_rvc9).upper(), field({}, r.kl_rvc10).upper()}.onlyIf(
            !sibling),
        Group{"Uitgebreide Facturatiegegevens", field({}, r.kl_namext).upper(), field({}, r.kl_nam2).upper(),
              field({}, r.kl_nam3).upper()}
            .onlyIf(sysvar.kltextra),
    };
    // Showing the page fills in the extended name. The handle m_invoicingPage lets
    // record_selected() do the same when the page is already in front and another customer
    // arrives.
    return Page{"&Fakturatie", Columns{terms, more}}.onShown([this] { fillExtendedName(); }).as(m_invoicingPage);
}

/// The extended name for invoices starts as the name, once the page that holds it is shown.
void tmqklanten::fillExtendedName()
{
    // Nothing is proposed while setfilter() gives true, and an extended name that is already there
    // is kept.
    if (!setfilter() && r.kl_namext.isEmpty())
        r.kl_namext = r.kl_nam;
}

Layout tmqklanten::infoPage()
{
    constexpr int mostDays = 999;
    // Both validations get the same five fields, gathered anew at each call, so the account number
    // and the IBAN are judged together with the country and the bank as they stand at that moment.
    const auto bank = [this] { return BankFields{r.kl_eeg, r.kl_bank, r.kl_iban, r.kl_swift, r.kl_bankgeg1}; };
    const Group general{
        "Algemene info",
        choice(r.kl_bezoek, lists::tdagen).allowEmpty(),
        Across{spinner("Regelmaat van bezoek: om de", r.kl_dagen, 0, mostDays), label("dagen")},
        choice(r.kl_gesloten, lists::tdagen).allowEmpty(),
        memo("Openingsuren", r.kl_infopen).lines(2),
        key(r.kl_routing, Rtpx::lookup),
        field(r.kl_rvc8),
    };
    const Group account{
        "Bankgegevens",
        field(r.kl_bank).named("txtRekeningnr").valid([bank] { return settleAccountNumber(bank()); }),
        field(r.kl_swift),
        field(r.kl_iban).named("txtIban").valid([bank] { return settleIban(bank()); }),
        field(r.kl_bankgeg1),
        field(r.kl_bank_houder),
    };
    const Group mandate{
        "Domiciliering",
        field(r.kl_dom_datum_mandaat).changed([this] {
            // Entering a mandate date proposes the customer code as mandate number, with the kind
            // "CORE". For customer 000123 without a number this gives mandate 000123. Once there
            // is a number, neither it nor the kind is touched.
            if (r.kl_dom_mandaat_nr.isEmpty()) {
                r.kl_dom_mandaat_nr = r.kl_cod;
                r.kl_dom_soort = "CORE";
            }
        }),
        field(r.kl_dom_datum_laatste),
        field(r.kl_dom_mandaat_nr),
        choice("Soort", r.kl_dom_soort, lists::tDomSoort).named("dom_soort").allowEmpty(),
    };
    return Page{"&Info", Columns{general, Column{account, mandate}}};
}

Layout tmqklanten::deliveryPage()
{
    // The fields work on the object that the list hands out, so what is typed goes into the
    // address chosen in the grid beside them.
    F_kapx& ka = *m_addresses;
    const Column fields{
        field(ka.ka_nam),
        field(ka.ka_str),
        postnr("Gemeente", ka.ka_pnr, ka.ka_gem),
        choice(ka.ka_lnd, countryChoices()),
        field(ka.ka_tel),
        field(ka.ka_fax),
        field(ka.ka_opm),
        choice(ka.ka_taal, lists::talen).allowEmpty().onlyIf(show_taal_leveradres),
        field(ka.ka_babelway).onlyIf(sysvar.babelway),
    };
    // Inserting between lines is off, and the buttons add and remove addresses under captions of
    // their own.
    return Page{"&Levering", detail(m_addresses, {column(&F_kapx::ka_nam).width(textRoom)}, fields)
                                 .sideBySide()
                                 .allowinsert(false)
                                 .buttonCaptions("Toevoegen", "Schrappen")
                                 .toolTips("Nieuw leveringsadres toevoegen (CTRL - PgUp)",
                                           "Schrap dit leveringsadres (CTRL - DEL)")};
}

Layout tmqklanten::contactsPage()
{
    constexpr int mailLength = 50;
    F_kppx& kp = *m_contacts;
    // The same function hangs on the fields below, so that an edit of a contact reaches
    // updkontakt(), which marks or stamps the line. A field added here without it would change the
    // contact without renewing its date and user.
    const auto stamp = [this] { updkontakt(); };
    const tmqpostnr town = postnr("Gemeente", kp.kp_pnr, kp.kp_gem);
    // The postcode and the town come as a pair of controls, so the function is attached to the
    // postcode part before the pair goes into the column.
    town.post.changed(stamp);
    // The check box for the mailing calls the same function through its validation on leaving. The
    // date of the last update and its user are read-only, since updkontakt() or the save of the
    // lines fills them.
    const Column fields{
        field(kp.kp_nam).changed(stamp),
        field(kp.kp_str).changed(stamp),
        town,
        choice(kp.kp_lnd, countryChoices()).changed(stamp),
        choice(kp.kp_taal, lists::talen).allowEmpty().changed(stamp),
        field(kp.kp_tel).changed(stamp),
        field(kp.kp_fax).changed(stamp),
        field(kp.kp_gsm).changed(stamp),
        field(kp.kp_funktie).changed(stamp),
        choice(kp.kp_titel, inCapitals(rowsOf(&Titels::ti_cod, &Titels::ti_omn))).allowEmpty().changed(stamp),
        linkField("Email", kp.kp_email).maxLength(mailLength).changed(stamp),
        // The interests sit beside the mailing, which a selection of them usually serves.
        Across{check(kp.kp_mailing).valid(onLeaving(stamp)),
               make<tmqintressesbutton>(kp.kp_interesse)
                   .named("btnKontaktInteresses")
                   .editableIn(FormStatus::Edit)
                   .enabledWhen([this] { return m_contacts.count() > 0; })},
        field(kp.kp_datmail).readOnly(),
        Across{field("Laatst bijgewerkt op", kp.kp_datw).readOnly(), field("door", kp.kp_userw).readOnly()},
        memo(kp.kp_opm).changed(stamp),
    };
    return Page{"&Kontakt",
                detail(m_contacts, {column(&F_kppx::kp_nam).width(textRoom)}, fields)
                    .sideBySide()
                    .allowinsert(false)
                    .buttonCaptions({}, {})
                    .toolTips("Nieuw kontaktadres toevoegen (CTRL - PgUp)", "Schrap dit kontaktadres (CTRL - DEL)")};
}

Layout tmqklanten::creditsPage()
{
    // Only the limit can be entered here; the other amounts are shown for information and cannot
    // be edited on this page.
    return Page{"Kredieten",
                Group{"Kredietverzekering", field(r.kl_limiet),
                      field("Openstaand bedrag boekhouding", r.kl_totop).readOnly(),
                      field("Bedrag vervallen facturen", r.kl_totvv).readOnly(), field(r.kl_totord).readOnly(),
                      field("Bedrag  leveringsbons - retourbons", r.kl_totlvb).readOnly(),
                      field("Bedrag facturen - creditnota's", r.kl_totfak).readOnly()}};
}

Layout tmqklanten::visitsPage()
{
    constexpr int mostDays = 999;
    Bezoeken& bz = *m_visits;
    // The line stores the code of the agent, and the name is looked up for each row. A code that
    // no longer exists shows the name of a default record instead of failing.
    const auto agentName = [](const Bezoeken& line) {
        return find(Agpx::agcod, line.bz_agent).value_or(Agpx()).ag_naam;
    };
    const Column fields{
        Across{field(bz.bz_datum), timeField(bz.bz_van), timeField(bz.bz_tot),
               choice(bz.bz_agent, agents()).allowEmpty()},
        memo(bz.bz_info).lines(3),
    };
    // The days between visits are the same field as on the info page. This control has its own
    // name, kl_dagen2, so that the two can be told apart.
    return Page{"&Bezoeken",
                Across{check("Geen bezoekopvolging bijhouden", r.kl_rvl5),
                       spinner("Regelmaat van bezoek: om de", r.kl_dagen, 0, mostDays).named("kl_dagen2"),
                       label("dagen")},
                detail(m_visits,
                       {column(&Bezoeken::bz_datum), column(&Bezoeken::bz_van), column(&Bezoeken::bz_tot),
                        column("Agent", agentName), column(&Bezoeken::bz_info).width(textRoom)},
                       fields)
                    .allowinsert(false)};
}

Layout tmqklanten::pricesPage()
{
    F_oprpx& op = *m_prices;
    // Refuses an article that another line already has. Group and article must both match, and
    // dates are not compared, so the same article cannot be entered twice for two periods. An
    // empty text means that there is no objection.
    const auto takenElsewhere = [this] {
        const auto lines = m_prices.all();
        const int current = m_prices.currentIndex();
        for (int at = 0; at < int(lines.size()); ++at) {
            if (at != current && lines[at].op_grc == m_prices->op_grc && lines[at].op_art == m_prices->op_art)
                return translated("Artikel komt reeds voor");
        }
        return QString();
    };
    // The article's group and the article with its description take a line each: side by side they would be wider
    // than the desk beside the stations.
    const Column fields{
        choice(op.op_grc, inCapitals(rowsOf(&F_grpx::gr_cod, &F_grpx::gr_oms))).allowEmpty().enabledWhen([this] {
            return m_prices->op_art.isEmpty();
        }),
        key(op.op_art, F_arpx::lookup).tablegroep(op.op_grc).retgroep().valid(takenElsewhere),
        Across{field(op.op_dat), field(op.op_einddatum)},
        Across{field(op.op_prijs).enabledWhen([this] { return m_prices->op_kort == Decimal(); }),
               field(op.op_kort).unit("%").enabledWhen([this] { return m_prices->op_prijs == Decimal(); }),
               field(op.op_com)},
    };
    // The description is looked up with the group padded to three characters and the article after
    // it: group "AB" and article "100" give "AB 100". Without the padding a short group would
    // shift the article within the key.
    return Page{
        "Speciale prijzen",
        detail(m_prices,
               {column(&F_oprpx::op_dat), column(&F_oprpx::op_art),
                column("Omschrijving",
                       [](const F_oprpx& line) { return getArtikel_Oms(line.op_grc.leftJustified(3) + line.op_art); }),
                column(&F_oprpx::op_prijs), column(&F_oprpx::op_kort), column(&F_oprpx::op_com),
                column(&F_oprpx::op_einddatum)},
               fields)
            .allowinsert(false)};
}

Layout tmqklanten::openingHoursPage()
{
    static const char* const days[] = {"Maandag", "Dinsdag", "Woensdag", "Donderdag", "Vrijdag", "Zaterdag", "Zondag"};
    Column rows;
    for (int day = 0; day < 7; ++day) {
        const auto box = [this, day](int slot) -> tmquur& {
            // The week lies in one row of times, four for each day. Wednesday is day 2, so its
            // last box, slot 3, is number 2 * 4 + 3 = 11, while its name counts from one:
            // tbxDag3Uur4.
            const int at = day * 4 + slot;
            // The check gets all the times and the place, not just one value, so it can weigh a
            // time against its neighbours.
            return timeField({}, m_hours[at])
                .named(QString("tbxDag%1Uur%2").arg(day + 1).arg(slot + 1))
                .valid([this, at] { return checkOpeningHour(m_hours, at); });
        };
        rows.add(Across{label(days[day]).width(10), box(0), label("-"), box(1), box(2), label("-"), box(3)});
    }
    return Page{"Openingsuren", Group{"Openingsuren", rows}};
}

Layout tmqklanten::accountingPage()
{
    Matrix turnover{{"KALENDERJAAR", "TOTAAL", "FACTUREN", "CREDITNOTAS", "% CN"}};
    for (int back = 0; back < int(m_turnover.size()); ++back) {
        // The functions below keep a reference to this element and are called after the loop has
        // ended. That holds because it refers to the member m_turnover and not to a local copy.
        // The numbers can thus be renewed in place for another customer, but the elements must not
        // move.
        const YearTurnover& year = m_turnover[back];
        turnover.add(Across{
            shown({}, [&year] { return Value(QString::number(year.year)); }).named(QString("jaar%1").arg(back + 1)),
            shown({}, [&year] { return Value(year.total); }).named(QString("totaal%1").arg(back + 1)),
            shown({}, [&year] { return Value(year.invoices); }), shown({}, [&year] { return Value(year.creditNotes); }),
            shown({}, [&year] { return Value(year.creditShare); }).named(QString("cn%1").arg(back + 1))});
    }
    // The two mail addresses are the fields that the general page fills in when they are empty;
    // here they can be given values of their own.
    return Page{"&Halvorn", Columns{Column{Group{"Algemeen", key(r.kl_imp, Rkpx::lookup), check(r.kl_rvl2)},
                                           Group{"Rappels", linkField(r.kl_email_rappels).width(addressWidth),
                                                 linkField(r.kl_email_facturen).width(addressWidth),
                                                 check("Geen rappel sturen", r.kl_geen_rappel).onlyIf(!appl.tolvenix)}},
                                    Group{"Omzetgegevens", turnover}}};
}

Layout tmqklanten::filesPage()
{
    const auto drop = [this](const QStringList& paths) {
        // Files are accepted only while browsing. During an edit the drop is refused with a
        // message and nothing is stored.
        if (status() != FormStatus::Browse) {
            Dsp_Message(translated("Er kunnen geen bestanden worden toegevoegd als het bestand wordt gewijzigd"));
            return;
        }
        // After a failure too, the files before it are kept.
        attempt([&] {
            for (const QString& path : paths)
                storeCustomerFile(r.kl_cod, path);
        });
        // Refreshing stands outside attempt(), so that the files stored before a failure appear in
        // the list as well.
        m_files->refreshgrid();
    };
    constexpr int descriptionRoom = 45;
    // The cursor is made in a function, so each reading of the grid uses the code of the customer
    // then on screen.
    return Page{"Bestanden",
                grid([this] { return Cursor(Klant_bestanden::klant).prefix(Key(r.kl_cod)); },
                     {column(&Klant_bestanden::kb_datum), column(&Klant_bestanden::kb_user),
                      column(&Klant_bestanden::kb_omschrijving).width(descriptionRoom)})
                    .named("grdBestanden")
                    .as(m_files)
                    .lines(12)
                    .onChosen([this] { openStoredFile(); })
                    .onFilesDropped(drop),
                Buttons{button("Openen", [this] { openStoredFile(); })
                            .named("btOpenKlantBestand")
                            .icon("document-open")
                            .toolTip("Open het gekoppelde bestand")
                            .always()
                            .enabledWhen([this] { return m_files && m_files->hasRow(); })}};
}

void tmqklanten::openStoredFile()
{
    // Without a current row there is no file, and a row without a file name has nothing to open;
    // in both cases nothing happens. The stored name goes through safeFileName before it is joined
    // to the customer's folder.
    if (const auto file = m_files->current<Klant_bestanden>(); file && !file->kb_bestand.isEmpty())
        FileOpen(bestand_path(customerLog, r.kl_cod) + '/' + safeFileName(file->kb_bestand));
}

Layout tmqklanten::historyPage()
{
    const auto documents = [this] {
        // The list starts with an empty choice, so that the user can go back from one document to
        // no choice of document.
        Choices shown{Choice(Value(QString()), QString())};
        for (const auto& [document, text] : historyDocuments(r.kl_cod))
            shown.emplace_back(Value(document), text);
        return shown;
    };
    const auto total = [this] {
        // Amounts are added in full and rounded at the end. Three lines of 1 piece at 1.234 give
        // 3.702 and so 3.70, where rounding each line first would give 3.69.
        Decimal sum;
        for (const F_fhpx& line : m_history)
            sum += line.fh_aan * historyNetPrice(line);
        return translated("Totaal: ") + sum.rounded(2).toString(2);
    };
    constexpr int descriptionRoom = 40;
    return Page{
        "Historiek",
        Across{choice("Factuur", sel_factuur, documents).named("cboFactuur").always().changed([this] {
                   load_historiek();
               }),
               field("Filter", sel_historiek_filter).named("txtFilter").always().changed([this] { load_historiek(); })},
        grid(m_history,
             {column("", &F_fhpx::fh_dok), column("FakNr", &F_fhpx::fh_nrf), column(&F_fhpx::fh_dat),
              column("Artikel", &F_fhpx::fh_art), column("Omschrijving", &F_fhpx::fh_oms).width(descriptionRoom),
              column("Aantal", &F_fhpx::fh_aan), column(&F_fhpx::fh_ehc),
              column("Prijs in euro", [](const F_fhpx& line) { return historyNetPrice(line); }).decimals(4)})
            .named("brwverkoop")
            .lines(12)
            .headerclick_sort(),
        label(total).named("lbtotaal").bold()};
}

void tmqklanten::load_historiek()
{
    // Without the history page the journal is not read, which spares a query for each customer
    // that is shown.
    if (show_tab_historiek)
        m_history = customerHistory(r.kl_cod, sel_factuur, sel_historiek_filter);
}

bool tmqklanten::initvar()
{
    // The right is only ever narrowed: a user who may not add customers does not gain it when the
    // records are maintained here.
    rights.allowadd &= isMaintainedHere();
    return true;
}

void tmqklanten::beforenew()
{
    // Drops a card holder left from an earlier attempt, so that an ordinary new customer does not
    // start with someone else's data.
    m_cardHolder.reset();
}

void tmqklanten::initvalues()
{
    // The defaults come first, so that the data of the card can replace them and not the reverse.
    setNewCustomerDefaults(r);
    if (m_cardHolder) {
        const auto capitals = [](const QString& text) { return text.trimmed().toUpper(); };
        // Search name and name get the same text, last name first and in capitals.
        r.kl_nam = r.kl_opv = capitals(m_cardHolder->LastName) + ' ' + capitals(m_cardHolder->FirstName);
        r.kl_str = capitals(m_cardHolder->StreetAndNumber);
        r.kl_pnr = m_cardHolder->Postcode.trimmed();
        r.kl_wpl = capitals(m_cardHolder->city);
        r.kl_rvc8 = m_cardHolder->NationalIdNumber.trimmed();
        // The holder is used once; kept any longer, it would fill the next new customer too.
        m_cardHolder.reset();
    }
}

void tmqklanten::record_selected()
{
    // Moving to another customer does not show the page anew when it is already in front, so the
    // extended name has to be filled in from here.
    if (m_invoicingPage.isInFront())
        fillExtendedName();
    m_hours = openingHoursOf(r.kl_openingsuren);
    // The document and the filter belong to the previous customer. They are emptied before the
    // history is read, or it would be narrowed by a choice made for someone else.
    sel_factuur.clear();
    sel_historiek_filter.clear();
    load_historiek();
    // Fifteen look-ups in the journal: once for each customer shown, not at each refresh.
    for (int back = 0; back < int(m_turnover.size()); ++back)
        m_turnover[back] = turnoverOf(r.kl_cod, today().year() - back);
}

QString tmqklanten::checkVatNumber()
{
    // A failed check gives alreadyTold in place of a text of its own, so the field is refused
    // without a second explanation here.
    return ControleBTW(r.kl_eeg, r.kl_nbtw, r.kl_cod) ? QString() : alreadyTold;
}

bool tmqklanten::beforesave()
{
    // The check is repeated at saving, since the number or its country part may not have passed
    // through the field's validation. On failure nothing has been stamped or packed yet.
    if (!ControleBTW(r.kl_eeg, r.kl_nbtw, r.kl_cod))
        return false;
    stampCustomer(r);
    // Without the page for opening hours the stored text is left as it is. With it, the times are
    // packed and then unpacked again, so that the boxes show what the record really holds.
    if (openingsuren_detail) {
        r.kl_openingsuren = storedOpeningHours(m_hours);
        m_hours = openingHoursOf(r.kl_openingsuren);
    }
    return true;
}

/// A visit later than the last one moves the date of the last visit.
void tmqklanten::eventsave()
{
    // Visits have no sections, so these are all of them; all() would copy each at every save.
    for (int line = 0; line < m_visits.count(); ++line) {
        // The stored date moves along with the loop, so the latest visit wins whatever the order:
        // with the last visit on day 10 and lines for days 5, 20 and 15, it ends at 20. The
        // catalogue choice is raised to the standard only when a newer visit is found, and a
        // higher one is kept.
        if (const Bezoeken& visit = m_visits[line]; visit.bz_datum > r.kl_bezocht) {
            r.kl_bezocht = visit.bz_datum;
            if (r.kl_catalogus_selectie < sysvar.standaard_catalogus_selectie)
                r.kl_catalogus_selectie = sysvar.standaard_catalogus_selectie;
        }
    }
}

QString tmqklanten::controledelete()
{
    // The answer is a reason in words, which the user can be shown; an empty text stands for no
    // reason to keep the customer.
    return reasonToKeepCustomer(r.kl_cod);
}

void tmqklanten::nvupddel(Stock)
{
    // The lines that hang on the customer code are removed along with the customer, or they would
    // remain without an owner.
    deleteCustomerLines(r.kl_cod);
}

void tmqklanten::nvcopy_update_record()
{
    // A copy is a new customer: it gets today as its creation date and a fresh stamp, and loses
    // the date of the last sale, which belongs to the original.
    r.kl_datc = today();
    stampCustomer(r);
    r.kl_datv = {};
}

void tmqklanten::nvcopyview(const QString&)
{
    // Addresses and contacts are taken over from the customer that was copied. Visits and special
    // prices are not copied here.
    m_addresses.copyFromMaster(sel_copyfromkey());
    m_contacts.copyFromMaster(sel_copyfromkey());
}

void tmqklanten::updkontakt()
{
    // Without contacts there is no current line to write to, so the function stops before it
    // touches m_contacts.
    if (m_contacts.count() == 0)
        return;
    if (contacten_astmare) {
        // Only a mark is set here; the date and the user follow when the line is saved, in the
        // function given to updaterecproc. Otherwise they are filled in at once, at the change
        // itself.
        m_contacts->kp_gewijzigd = true;
    } else {
        m_contacts->kp_datw = now();
        m_contacts->kp_userw = appl.user;
    }
}

void tmqklanten::ondernemingsnummer_controleer()
{
    if (!sysvar.optie_vatservice)
        return;
    const VatCheck check = CheckVatService(r.kl_eeg, r.kl_nbtw, r.kl_cod, true);
    const QString caption = translated("Controle ondernemingsnummer");
    // A valid number gives an ordinary message; one that could not be checked, or any answer from
    // Invalid upwards, gives an error. Other answers pass without a message.
    if (check.status == VatAnswer::Valid)
        Dsp_Message(check.text, MessageKind::Information, caption);
    else if (check.status == VatAnswer::Unchecked || check.status >= VatAnswer::Invalid)
        Dsp_Message(check.text, MessageKind::Error, caption);
    // The outcome goes into the record only while it is being edited; when browsing, the user sees
    // just the message. Answers beyond Invalid are stored as Invalid, so the field keeps to the
    // statuses that the form can show.
    if (status() == FormStatus::Edit) {
        r.kl_rvn2 = std::min(check.status, VatAnswer::Invalid);
        r.kl_rvdat2 = today();
    }
}

void tmqklanten::logOfVatChecks()
{
    // The rows are read completely before the export starts, so the background task works on
    // records in memory and needs no cursor.
    const std::vector<Log_controle_btwnummers> rows = Cursor(Log_controle_btwnummers::klant).range(r.kl_cod).all();
    if (rows.empty()) {
        Dsp_Message(translated("Geen gegevens gevonden"));
        return;
    }
    writeVatCheckLog(r.kl_cod, rows);
}

void tmqklanten::readIdentityCard()
{
    const std::optional<CardHolder> holder = readCardHolder();
    // Without a card, or when reading it gives nothing, the form stays as it is.
    if (!holder)
        return;
    showNotice(translated("Bezig met zoeken id ..."));
    // A holder who is already a customer is shown and not entered again, which prevents a
    // duplicate.
    if (const QString code = customerOf(*holder); !code.isEmpty()) {
        goTo(code);
        return;
    }
    nvnew();
    // The holder is kept only after nvnew(), because beforenew() empties m_cardHolder. From there
    // initvalues() takes the data over into the new record.
    m_cardHolder = holder;
}

} // namespace quendral
