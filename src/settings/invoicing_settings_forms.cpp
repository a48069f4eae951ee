/*
 * Lays out two settings forms, one for the invoicing side in general and one for invoicing
 * weighings. The controls edit the live settings, while SettingsForm takes care of storing them or
 * putting them back. Both forms build recurring parts, such as VAT rates, firm data and ledger
 * accounts, through an InvoicingPages member, and some settings appear in both forms or on two
 * pages of one. Registration also tells which values five of the settings can take, for code that
 * sets them without a form.
 */
#include "settings/invoicing_settings_forms.h"
#include "invoicing/form_names.h"
#include "lib/appl/appl.h"
#include "lib/appl/code_lists.h"
#include "lib/settings/setting_values.h"
#include "platform/db/data.h"
#include "printing/setup/printer_setup.h"
#include "schema/dbpx.h"
#include "schema/f_artpg.h"
#include "schema/f_grpx.h"
#include "schema/f_werk.h"
#include "schema/klpx.h"
#include "schema/ktpx.h"
#include "settings/form_names.h"
#include "settings/pages/invoicing_pages.h"

namespace quendral {
namespace {

// The upper limit for the default number of invoice copies; the lower one is 1.
constexpr int mostCopies = 100;
// Limits the increases on the pass-on page. Their mask, 999.99, has three digits before the point,
// so typing stops just short of it.
constexpr int highestPercentage = 1000;
/// Where the arrows of a setting without bounds stop: beyond anything that its mask lets be typed.
constexpr int unboundedLimit = 999999999;

/// The article groups in capitals, in the order of their names.
Choices articleGroups()
{
    // The code is stored as it is and only the caption is tidied: a group "01" named " Zand "
    // shows as "ZAND" and stores "01".
    Choices groups;
    for (const F_grpx& group : Cursor(F_grpx::oms))
        groups.emplace_back(group.gr_cod, group.gr_oms.trimmed().toUpper());
    return groups;
}

/// The financial journals, by abbreviation.
Choices financialJournals()
{
    Choices journals;
    // The letter is the value of JournalType::Financial. The abbreviation serves as both value and
    // caption, so it is what the setting stores.
    for (const Dbpx& journal : Cursor<Dbpx>().where(col(&Dbpx::db_typ) == "F"))
        journals.emplace_back(journal.db_afk, journal.db_afk);
    return journals;
}

/// `systeem`: the settings of the invoicing side, from VAT rates to pass-on invoicing. Its pages hold one column: two
/// beside each other are wider than the room beside the stations' dock.
class systeem final : public SettingsForm {
public:
    systeem() : SettingsForm("Systeeminstellingen") { withCancel(); }

private:
    Layout layout() override
    {
        // Settings can appear on more than one page. The pages that pass this handler refresh the
        // form when they are shown, so that they display what was changed elsewhere: ms_princl and
        // ms_btwber, for example, are used by both the price page and the invoicing data page.
        const auto refresh = [this] { refreshform(); };
        return Pages{
            Page{"&BTW %", invoicing.vatRates(0.50_d)},
            Page{"&Kostprijzen & barcodes", costsAndBarcodes()},
            Page{"&Prijs inst", prices()}.onShown(refresh),
            Page{"K&walificaties", hourKinds()},
            Page{"&Imputatie Nummers", ledger()}.onShown(refresh),
            Page{"&Firma gegevens", invoicing.firm(false)},
            Page{"Fa&cturatie gegevens", invoicingData()},
            Page{"A&lgemene inst", general()},
            Page{"P&rojectbeheer", projects()},
            Page{"S&tandaard", defaults()},
            Page{"Ka&ssa", cashRegister()}.onShown(refresh),
            Page{"&Doorfact.", passOn()}.onShown(refresh),
        }
            .scrollingTabs()
            .named("pgfSysteem");
    }

    Layout costsAndBarcodes()
    {
        // Masks limit what can be typed in the cost fields, while the spinners limit whole numbers
        // by their range: the warmth goes from 1 to 15 and so cannot be 0, and the barcode length
        // goes from 0 to 99. The percentage has 100 as its limit, but its mask holds two digits
        // before the point.
        return Column{
            Group{"KOSTPRIJZEN", field("Netto uurkost", ms_uurkost).mask("999999.9999"),
                  percentage("% vaste kost", ms_vastekost, 100, "99.99"),
                  field("Kilometerkost", ms_kmkost).mask("9999.9999"), check("Kostprijs via kwalificaties", ms_kpkwal)},
            Group{"BARCODES", invoicing.currency("Munt 2", sysvar.barmunt2, sysvar.barmunt2afk),
                  invoicing.currency("Munt 3", sysvar.barmunt3, sysvar.barmunt3afk),
                  spinner("Warmte", sysvar.barcodewarmte, 1, 15).width(3), check("Afdruk met lint", sysvar.barcodelint),
                  check("Werken met barcodes", ms_barcode),
                  check("Werken met barcode scanner bij ingave bons", sysvar.bcscanner),
                  check("Testen of de barcode lengte even is", sysvar.evenbarcode),
                  spinner("Lengte barcode", sysvar.lenbarcode, 0, 99).width(3)},
        };
    }

    Layout prices()
    {
        // The check on ms_princl names ms_btwber as its counterpart, and invoicingData() has the
        // same pair the other way round; a change to one call has to fit the other. The rounding
        // also accepts negative numbers, down to -2. The button for the discount matrix opens a
        // form of its own and does not depend on the check beside it.
        return Column{
            Column{invoicing.decimals(true), spinner("Afrondingen prijsherekening", ms_herrekdec, -2, 9).width(3),
                   field("Inputmask prijzen in standaard munt", ms_prmaskstmunt).width(15),
                   field("Inputmask prijzen in vreemde munt", ms_prmaskvrmunt).width(15)},
            Column{invoicing.exclusiveCheck("Prijzen in art.bestand zijn incl. BTW", ms_princl, ms_btwber),
                   check("Verrekenen hoeveelheden in prijs", ms_aant),
                   check("Update laatst ingebrachte prijs in klantprijsfiche", ms_zelfdeprijs),
                   check("Verrekenfactor Akp gebruiken", ms_conversie),
                   check("Akp samengest. artikels berekenen", ms_bereksam),
                   check("AKP niet tonen bij consult. prijzen", ms_geenakp),
                   check("Prijzen in doc incl BTW", ms_fakinc),
                   Across{check("Werken met kortingsmatrix", sysvar.kortmatrix),
                          button("Instellen", [] { runForm(forms::kortmatrix); }).named("btKortingsmatrix")}},
        };
    }

    Layout hourKinds()
    {
        Column kinds;
        // Numbered from 1, so that the caption and the index agree: "Uursoort 3" edits ms_urN[3].
        // The series must have at least as many elements as the loop has turns.
        for (int kind = 1; kind <= 5; ++kind)
            kinds.add(field(QString("Uursoort %1").arg(kind), ms_urN[kind]));
        return Group{"Kwalificaties", kinds};
    }

    Layout ledger()
    {
        // The sales account is kept in m_sales so that a switch on another page can refresh it.
        // The journals are passed as a function and not as a list, which leaves reading the table
        // to the control.
        return Group{
            "Algemene rekeningen",
            Column{Column{invoicing.transferAccounts("BTW op VKKN"), invoicing.account("Leveranciers", ms_implev)},
                   Column{invoicing.account("Leeggoed", ms_lgimp),
                          invoicing.account("Verkopen", ms_imp).named("ms_imp").as(m_sales),
                          invoicing.account("Korting", ms_impkort), invoicing.account("Portkosten", ms_impport),
                          invoicing.account("Recupel", sysvar.imprecup)}},
            check("Automatisch boeken van de voldane facturen in het financieel dagboek", sysvar.autboek),
            choice("Dagboek", sysvar.findb, financialJournals).width(8)};
    }

    Layout invoicingData()
    {
        // The default VAT rate and the rate for carriage are separate settings with the same code
        // list. Both are also in the table in registerInvoicingSettings(), so a change of list has
        // to be made in both places.
        return Column{
            Column{Group{"ALGEMEEN", invoicing.exclusiveCheck("BTW op bedrag - korting kontant", ms_btwber, ms_princl),
                         check("Korting kontante betaling", ms_korkont),
                         check("Opmaak factuur ook in 2de munt", ms_fk2munt),
                         check("Euro is de standaardmunt", ms_euro),
                         check("Ingave datum levering bij facturen", sysvar.levdat),
                         check("Ingave nummer zendnota bij facturen", sysvar.lvbnr),
                         check("Omschrijving document niet wijzigen", ms_nwoms),
                         check("Niet werken met artikelgroepen", ms_geengrc)},
                   Group{"ORDERS", check("Niets leveren bij orders", sysvar.nullev),
                         check("# in backorder = # besteld", sysvar.backisaant),
                         check("Bijhouden orderhistoriek", sysvar.ordhist)}},
            Group{"FACTUREN", choice("Standaard BTW-tarief", ms_btw, lists::tbtw).width(16),
                  invoicing.currency("Standaardmunt", ms_munt, ms_muntafk),
                  invoicing.currency("Prijzen ook tonen in munt", ms_munt2, ms_muntafk2),
                  choice("BTW-tarief portkosten", sysvar.btwport, lists::tbtw).width(16),
                  check("Ingave transportgegevens", sysvar.transgeg), check("Afdruk leveringsadres", sysvar.levadfak),
                  check("Aanspreektitels afdrukken op factuur", sysvar.aanspreek),
                  check("Werken met uitgebreide klantgegevens", sysvar.kltextra)},
        };
    }

    Layout general()
    {
        return Column{
            Column{check("Werken met vast imputatienr", ms_vastimp).changed([this] {
                       // The switch is on this page and the sales account is on the ledger page,
                       // so the account is refreshed explicitly. The test covers the time before
                       // ledger() has set the pointer.
                       if (m_sales)
                           m_sales->refresh();
                   }),
                   check("Werken met rubrieken in fakt/Vzn", ms_rub), check("Werken met intrastat", ms_intra),
                   check("Werken met fiscale vertegenwoordiging", sysvar.fiskvert),
                   check("Werken met leeggoed", ms_leeggoed), check("Werken met samengesteld artikels", ms_samart),
                   check("Werken met kommissie", ms_kommissie), check("Werken met gewichten & aantallen", ms_hoev)},
            Column{invoicing.codeHandling(), check("Prijskategories", ms_prysinst),
                   invoicing.noPrintCheck("Geen controle op afdruk facturen"),
                   check("Documenten afdrukken na creatie", ms_afdcrea),
                   check("Dossier max één maal openen per PC", ms_eendos),
                   check("GebruikersInstellingen objecten laden", ms_loadproperties),
                   field("Dir. boekhouding", ms_dirbh).width(40),
                   dateField("Eerste week jaar begint op", ms_eersteweek)},
        };
    }

    Layout projects()
    {
        // The location of the dossier data is shown through a function and cannot be typed; the
        // button beside it changes it and makes sure that it ends in a separator. The activity
        // list stores wt_cod and shows wt_oms.
        return Column{
            field("Communicatiepoort batchlezer", ms_commbatch).mask("9"),
            choice("Prestatie", ms_werk, rowsOf(&F_werk::wt_cod, &F_werk::wt_oms)).width(30),
            spinner("Max projecten aan te werken", ms_maxpj, 1, 6).width(3),
            field("Poort voor ticketprinter", ms_ticket).mask("!!!!"),
            Across{shown("Locatie dossierdata", [] { return sysvar.dosloc; }).width(40),
                   invoicing.folderButton(sysvar.dosloc, true)},
            check("Projecbeheer weegsystemen", sysvar.projectweeg),
        };
    }

    Layout defaults()
    {
        // Kind and type of customer may be left empty, whereas the group and price group choices
        // are not given that option. The folder for files can be typed as well as picked, unlike
        // the dossier location on the project page.
        return Column{
            Column{
                Group{"FACTUREN", spinner("Copies facturen", ms_klcop, 1, mostCopies).width(4)},
                Group{"ARTIKELS", choice("Groepscode art.", ms_stgr, articleGroups).width(30),
                      choice("Prijsgroep artikel", ms_artprgroep, rowsInStoredOrder(&F_artpg::ap_cod, &F_artpg::ap_oms))
                          .width(30),
                      percentage("Kommissie %", ms_kom, 99, "99.99")}},
            Group{"KLANTEN", choice("Prijsgroep klant", ms_klprgroep, lists::tpgk).width(20),
                  choice("Soort klant", sysvar.srtklt, lists::soort).allowEmpty().width(20),
                  choice("Type klant", sysvar.typklt, rowsInStoredOrder(&Ktpx::kt_cod, &Ktpx::kt_oms))
                      .allowEmpty()
                      .width(30),
                  invoicing.paymentTerms("Betalingsvw", sysvar.bvwklt, false),
                  Across{field("Opslag bestanden", sysvar.filepath).width(40),
                         invoicing.folderButton(sysvar.filepath, true)}},
        };
    }

    Layout cashRegister()
    {
        // Two customer settings with similar names meet here: ms_kasklt is the customer for
        // invoicing cash tickets, and ms_ksklt goes with the check for a fixed customer number.
        // The option groups are given texts without codes, so reordering the texts can change
        // which stored value belongs to which choice.
        return Column{
            Column{
                Group{"Facturatie kassatickets", key("Klant", ms_kasklt, Klpx::lookup).withoutDescription(),
                      invoicing.account("ImpNr", ms_kasimp).withoutDescription()},
                Group{"Instellingen kassatickets",
                      Across{check("Werken met vast klantnummer", ms_ksvstklt), key("", ms_ksklt, Klpx::lookup)},
                      check("Personeelscode niet laten wijzigen", ms_ksvstpers),
                      options("", ms_ksafdruk,
                              {"Vraagstelling voor afdruk ticket", "Ticket altijd afdrukken", "Ticket nooit afdrukken"})
                          .named("opgKsAfdruk")
                          .vertical(),
                      Across{check("Automatische kassa op com poort", ms_kskas), field("", ms_kspoort).mask("9")}}},
            Group{
                "Verwerking kassatickets",
                options("", ms_kkhistoriek,
                        {"Kassaticket met prijzen bewaren in historiek",
                         "Kassatickets zonder prijzen bewaren in historiek", "Geen historiek bewaren van kassatickets"})
                    .named("opgKkHistoriek")
                    .vertical(),
                check("Bijhouden van klantenkaart", ms_klantkaart),
                unbounded("Aantal aankopen per klantenkaart", ms_kkaankopen, "99999"),
                unbounded("kortings %", ms_kkkorting, "999.99"),
                check("Huidige aankoop verwerken bij klantkaart", ms_kkhuidigeak),
                check("Aanmaken kontante verkoopfactuur", ms_kkfactuur)},
        };
    }

    Layout passOn()
    {
        // The return type is written out because a lambda would otherwise deduce a plain
        // tmqspinner and drop the reference. The names given below must reach the control that the
        // form owns.
        const auto increase = [this](const QString& caption, Decimal& setting) -> tmqspinner& {
            return percentage(caption, setting, highestPercentage, "999.99").unit("%");
        };
        // Two of the increases have the same caption, so their control names tell them apart. All
        // three stay visible whichever method is chosen. The general increase goes through
        // unbounded() and may be negative, while these three start at 0.
        return Column{
            check("Gebruik maken van doorfacturatie", sysvar.doorfact),
            field("Klantnummer voor leveringsbon", sysvar.kldoorfact).mask("999999"),
            unbounded("Verhoging op akp voor doorfacturatie", sysvar.perdoorfact, "999.99").unit("%"),
            Group{"Bij doorverkoop artikel de aankoopprijs",
                  options("", sysvar.dvktype,
                          {"Methode \"berekende vkp\" behouden", "Aankoop en verkoopprijs verhogen met een vast %"})
                      .named("opgDvkType")
                      .vertical(),
                  increase("verhoging akp", sysvar.dvk1akpvh).named("dvk1akpvh"),
                  increase("verhoging akp", sysvar.dvk2akpvh).named("dvk2akpvh"),
                  increase("verhoging vkp", sysvar.dvk2vkpvh).named("dvk2vkpvh")},
        };
    }

    /// A percentage from 0 up to `highest`, typed with decimals; the arrows add or take one.
    tmqspinner& percentage(const QString& caption, Decimal& setting, int highest, const QString& mask)
    {
        // Leaves room for one character more than the mask: "99.99" gives a width of 6 and
        // "999.99" a width of 7.
        return spinner(caption, setting, 0, highest).mask(mask).width(int(mask.size()) + 1);
    }

    /// A number that may be anything, negative too.
    tmqspinner& unbounded(const QString& caption, Binding setting, const QString& mask)
    {
        // The range is the same on both sides of zero, and the limit fits in an int with either
        // sign. In practice the mask decides how much can be typed. The binding is moved because
        // it is not used again here.
        return spinner(caption, std::move(setting), -unboundedLimit, unboundedLimit)
            .mask(mask)
            .width(int(mask.size()) + 1);
    }

    // Gets the form while it is still being constructed, which works for the base class part, as
    // that is complete before members are initialised. It is a member so that it lives as long as
    // the controls that it builds.
    InvoicingPages invoicing{*this};
    // Set by ledger() and used by the handler in general(); null until then.
    tmqkeyinput* m_sales = nullptr;
};

/// `syswg`: the settings of invoicing weighings, with the printing and numbering of invoices and credit notes.
class syswg final : public SettingsForm {
public:
    syswg() : SettingsForm("Systeeminstellingen") { withCancel(); }

private:
    Layout layout() override
    {
        // Invoices and credit notes share document() and differ in their code, printer and text.
        // The account page refreshes when it is shown because the last page edits the same sales
        // account. The currency field is enabled by a function, so appl.tmq is read when the
        // control asks for it and not fixed here.
        return Pages{
            Page{"&Instellingen", invoicing.codeHandling(),
                 field("Munt", sysvar.munt).enabledWhen([] { return appl.tmq; })},
            Page{"&Firrma gegevens", invoicing.firm(true)},
            Page{"&BTW %", invoicing.vatRates(0)},
            Page{"Facturatie", invoicingWeighings()},
            Page{"Fa&cturen", document("FAK", invoicePrinter, invoiceText)},
            Page{"Kredietnotas", document("KDN", creditNotePrinter, creditNoteText)},
            Page{"Rekeningnrs", accounts()}.onShown([this] { refreshform(); }),
            Page{"Diverse", lastNumberField("Laatst gebruikte CMR-nummer", [] { return "WCE"; }).named("nrWCE")},
            Page{"Halvorn", transfer()},
        }
            .named("pgfSyswg");
    }

    // The switches go below the fields: beside them, their long captions make the form wider than the room beside the
    // stations' dock.
    Layout invoicingWeighings()
    {
        // Three fields belong together: the minimum total, the extra cost and its text. By its
        // caption the cost is for totals below the minimum, so with a minimum of 50 it concerns
        // 49.99 but not 50. The firm and the way of grouping may be left empty. The firms are
        // passed as a function, which leaves reading them to the control.
        return Column{
            Column{choice("Facturatie enkel voor klanten van firma", sysvar.facturatie_klanten_firma, firmChoices)
                       .allowEmpty()
                       .width(30),
                   choice("Standaard btw %", sysvar.stfactbtw, lists::tbtw).width(16),
                   invoicing.currency("Standaardmunt", ms_munt, ms_muntafk), invoicing.decimals(false),
                   field("Extra kost indien totaal bedrag kleiner dan", sysvar.factmin),
                   field("Extra kost", sysvar.factadminkost), field("Tekst voor extra kost", sysvar.factadmintekst),
                   invoicing.paymentTerms("$_term.betaling", sysvar.facturatie_klant_bvw, true),
                   choice("Groeperen weeggegevens op factuur", sysvar.facturatie_standaard_type, lists::tFacturatieType)
                       .allowEmpty()
                       .width(30)},
            Column{check("Nulprijzen laten aanpassen", sysvar.factupdprz),
                   check("Facturatie per klant, werf en produkt (Sorgenvalde, prijs = prijs produkt)", sysvar.factwerf),
                   check("Facturatie per klant, produkt en prijs (Gandrum, prijs = prijs weging)", sysvar.factgandrum),
                   check("Prijzen vastleggen op niveau van weging (Gandrum, nulprijzen niet overschrijven)",
                         sysvar.wgprijsnupd),
                   check("Volledig klantenscherm", sysvar.klvolledig),
                   check("Nieuw facturatiescherm", sysvar.facturatie_nieuw),
                   check("Prijzen bepalen op moment van facturatie", sysvar.facturatie_prijs_bij_facturatie),
                   check("Mogelijkheid om leverbonnen aan te maken", sysvar.facturatie_levering).enabledWhen([] {
                       // The same condition as for the currency field on the first page: without
                       // it the check is visible but cannot be changed.
                       return appl.tmq;
                   }),
                   check("Info1 tonen in facturatieinfo", sysvar.facturatie_info1_factinfo),
                   check("Aantal wegingen en periode tonen bij groepering", sysvar.facturatie_groep_detail)},
        };
    }

    /// The printing and numbering of one kind of document on this workstation.
    Layout document(const QString& counter, tmqprtbstcode& printer, QString& text)
    {
        // The code picks the fixed text and the number counter and completes a control name, such
        // as nrFAK. The lambda copies it, because the parameter refers to a temporary that is gone
        // once layout() has returned; printer and text are references and must be members. The
        // number of originals is there for FAK only. The checks for main data and print order edit
        // one setting from both pages, so a change for invoices holds for credit notes too.
        return Group{"Afdruk opties",
                     printer.layout(),
                     check("Afdruk van hoofdgegevens", ms_hdfak),
                     field("# originelen", ms_factcopy).mask("99").onlyIf(counter == "FAK"),
                     check("Afdrukvolgorde : Copy 1 (blz 1,2,3)   Copy 2 (blz 1,2,3)", ms_percopie),
                     invoicing.fixedText(counter, text),
                     lastNumberField("Laatst gebruikte nummer", [counter] { return counter; }).named("nr" + counter)};
    }

    Layout accounts()
    {
        // These accounts are sysvar settings, separate from the ms_ accounts on the ledger page of
        // the other form: the sales account here is not ms_imp.
        return Column{
            invoicing.account("Algemene rekening klanten", sysvar.facturatie_rekening_klanten),
            invoicing.account("Algemene rekening btw", sysvar.facturatie_rekening_btw),
            invoicing.account("Algemene rekening verkopen", sysvar.facturatie_rekening_verkopen),
            invoicing.account("Rekening containers", sysvar.facturatie_rekening_containers),
        };
    }

    Layout transfer()
    {
        // The sales account is the one that accounts() shows, and the cash discount account is
        // ms_impkort, which the ledger page of the other form edits as well. A value entered here
        // therefore holds in those places too.
        return Group{"Algemene rekeningen",
                     invoicing.transferAccounts("BTW op VKN"),
                     invoicing.noPrintCheck("Geen controle op afdruk facturen bij overboeken"),
                     invoicing.account("Verkopen", sysvar.facturatie_rekening_verkopen),
                     invoicing.account("Transport", sysvar.facturatie_rekening_transport),
                     invoicing.account("Korting kontant", ms_impkort)};
    }

    InvoicingPages invoicing{*this};
    // A code as the second argument selects the constructor for this workstation's printer, whose
    // row stores a change at once and does not wait for Ok. The codes must match the ones that
    // layout() passes to document(), or a page would combine one document's printer with another's
    // numbering.
    tmqprtbstcode invoicePrinter{*this, "FAK"};
    tmqprtbstcode creditNotePrinter{*this, "KDN"};
    // Working texts for the two document pages, kept here because document() passes them on by
    // reference. They are not settings, so the copy that SettingsForm::Init() takes does not
    // include them.
    QString invoiceText;
    QString creditNoteText;
};

} // namespace

void registerInvoicingSettings()
{
    registerForm<systeem>(forms::systeem);
    registerForm<syswg>(forms::syswg);
    // Whoever sets these without the forms stores what their lists store.
    const std::pair<const void*, const CodeList*> listed[] = {
        {&ms_btw, &lists::tbtw},
        {&sysvar.btwport, &lists::tbtw},
        {&sysvar.stfactbtw, &lists::tbtw},
        {&sysvar.srtklt, &lists::soort},
        {&sysvar.facturatie_standaard_type, &lists::tFacturatieType}};
    for (const auto& [setting, list] : listed) {
        // The lambda copies the pointer to the list, not the table entry, since the table is gone
        // when this function returns. The values are built from the list when they are asked for.
        // The result of settingAt() is dereferenced, so an address in the table must belong to a
        // registered setting.
        offerValues(*settingAt(setting), [list] {
            std::vector<OfferedValue> values;
            // The code is the value to store and the text is what describes it, in the order of
            // the list.
            for (const Code& code : *list)
                values.push_back({code.code, code.text});
            return values;
        });
    }
}

} // namespace quendral
