/*
 * Prints customers in four ways: a list, address labels, one customer's card, or a mailing file.
 * `rows()` looks at `lijst` and hands over to `list()`, `card()` or `mailing()`, then adds the
 * values that the reports read beside the rows. `list()` and `mailing()` both start from
 * `selected()`, which turns the fields of the selection screen into conditions, and test the
 * interests after it; the card goes by `klant` alone. `afdkp` decides in both whether contact
 * persons get rows of their own. A second, smaller form prints the label of a single customer on
 * the same label sheet.
 */
#include "lib/appl/code_lists.h"
#include "lib/customers/interests.h"
#include "lib/interaction/pacing.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "masterdata/codes/codes.h"
#include "masterdata/customers/customer_list.h"
#include "masterdata/form_names.h"
#include "masterdata/parties/parties.h"
#include "masterdata/parties/party_fields.h"
#include "printing/print_forms.h"
#include "schema/agpx.h"
#include "schema/bwpx.h"
#include "schema/codes/parties.h"
#include "schema/f_kapx.h"
#include "schema/f_kppx.h"
#include "schema/klpx.h"
#include "schema/ktpx.h"
#include "schema/ldpx.h"
#include "schema/sector.h"
#include "schema/titels.h"
#include "ui/dialogs/selection_dialogs.h"

namespace quendral {
namespace {

// The name under which `gather` stores the rows of the list, the labels, the short card and the
// single label. The detailed card and the mailing build tables with names of their own.
constexpr auto printedRows = "sqlKlt";
// Used by the labels of the customer print and by `CustomerLabel`, so that both print on one
// layout.
constexpr auto labelSheet = "LBKlant";

/// The title in a language, else in Dutch; empty for an unknown code.
std::pair<QString, QString> titleIn(const QString& code, const QString& language)
{
    // The first of the pair is the title, the second the greeting.
    const auto title = find(Titels::code, code);
    if (!title)
        return {};
    // Any language other than F, E or D takes the Dutch text, and so does a translation that is
    // empty. The choice is made for each text apart: with "E", an empty `ti_ome` and a filled
    // `ti_groete`, the result is a Dutch title with an English greeting.
    const auto pick = [&language](const QString& n, const QString& f, const QString& e, const QString& d) {
        const QString chosen = language == "F" ? f : language == "E" ? e : language == "D" ? d : n;
        return chosen.isEmpty() ? n : chosen;
    };
    return {pick(title->ti_omn, title->ti_omf, title->ti_ome, title->ti_omd),
            pick(title->ti_groetn, title->ti_groetf, title->ti_groete, title->ti_groetd)};
}

/// The name of a country in a language: a country that a new dossier has in translation, one that the site added as
/// typed.
QString countryName(const QString& code, const QString& language)
{
    // For an unknown code the name comes from a blank record, so the lookup needs no test of its
    // own.
    return shippedName(language, find(Ldpx::code, code).value_or(Ldpx()).ld_oms);
}

// The list gives the text that belongs to the code, and that text, not the code, is what gets
// translated.
QString dayName(const QString& day)
{
    return translated(textOf(lists::tdagen, day));
}

/// Prints the customers that a selection chooses as a list or labels, one customer's card (fiche), or a mailing file.
class tmqprtklt final : public tmqmultiprint {
public:
    tmqprtklt() : tmqmultiprint("Afdrukken klanten")
    {
        selectionCaption = "Afdrukselecties";
        lists = {{"Klantenlijst", "klanten"},
                 {"Etiketten klanten", labelSheet},
                 {"Klantfiche", "Klant"},
                 {"Mailingbestand", "klanten_mailing"}};
        // The order by country sorts within it by post code and then by town; the others have one
        // field. `Order` below counts on the places in this table.
        orders = {{"Klantnaam", {&Klpx::kl_nam}},
                  {"Code", {&Klpx::kl_cod}},
                  {"Land & postnummer", {&Klpx::kl_lnd, &Klpx::kl_pnr, &Klpx::kl_wpl}},
                  {"Vertegenwoordiger", {&Klpx::kl_agt}},
                  {"Type klant", {&Klpx::kl_typ}},
                  {"Opvraagnaam", {&Klpx::kl_opv}}};
    }

private:
    // The values are the places, from 1, of the entries in `lists`, with which `lijst` is
    // compared. An entry that is moved or put in between has to be moved here too.
    enum List { Listing = 1, Labels = 2, Card = 3, Mailing = 4 };
    // The sixth entry of `orders`, "Opvraagnaam"; `rows()` compares `Volgorde` with it.
    enum Order { ByLookupName = 6 };

    QString land, typeklant, typeklant2, agent, taal, gem, sector, intresses;
    // Unless the user changes it, prospects and other statuses stay out. Clearing the choice takes
    // customers of every status.
    QString soortklant = PartyStatus::Ordinary;
    // The mode in which `intresseSelect` matches the interests. Its options show for the list
    // only, and the mailing passes 1 whatever stands here.
    int intresses_selectie = 1;
    // `afdkp` lies behind three check boxes, one each for the list, the labels and the mailing, so
    // a tick made for one of them still holds after changing to another. The boxes need different
    // names for that reason.
    bool afdkp = false, mailingon = false, sel_titel = false;
    QString sel_tav;
    QString klant;
    bool sel_klantfiche_leveringsadressen = false, sel_klantfiche_kontactpersonen = false;
    QString sel_klantsoort, sel_sluitingsdag, sel_bezoekdag;

    /// A mailing is a file of its rows, for a word processor to merge.
    void listChosen() override
    {
        if (lijst == Mailing) {
            output_type = Output::File;
            sel_outputtype = FileType::FlatSheet;
        }
    }

    bool initvar() override
    {
        // A customer code as the first argument turns the print into that customer's card. Both
        // fields are set before the base class does its own preparation; without an argument
        // `lijst` is left alone.
        klant = parameter(1).toString();
        if (!klant.isEmpty())
            lijst = Card;
        return tmqmultiprint::initvar();
    }

    Layout selectie() override
    {
        const ChoiceSource statuses = [] {
            Choices rows;
            for (const Code& status : lists::tklstatus)
                rows.emplace_back(status.code, status.text);
            // Not a status that customers carry but a choice of this screen, which `selected()`
            // translates into a set of statuses.
            rows.emplace_back(QString("2"), translated("Gewoon + Prospect"));
            return rows;
        };
        // A type whose `kt_rvc1` is filled is a sub type, and the field holds the code of its main
        // type. Without a main type chosen, the sub types of all of them are offered.
        const ChoiceSource subTypes = [this] {
            Choices types;
            Cursor<Ktpx> rows = Cursor(Ktpx::ktoms);
            rows.where(typeklant.isEmpty() ? col(&Ktpx::kt_rvc1) != "" : col(&Ktpx::kt_rvc1) == typeklant);
            for (const Ktpx& kt : rows)
                types.emplace_back(kt.kt_cod, kt.kt_oms.toUpper());
            return types;
        };
        // The main types are those with an empty `kt_rvc1`.
        const ChoiceSource mainTypes = [] {
            Choices types;
            for (const Ktpx& kt : Cursor(Ktpx::ktoms).where(col(&Ktpx::kt_rvc1) == ""))
                types.emplace_back(kt.kt_cod, kt.kt_oms.toUpper());
            return types;
        };
        // The selection itself goes by `postnr_`; the town's name in `gem` is no condition in
        // `selected()`.
        const tmqpostnr town = postnr("Woonplaats", postnr_, gem);
        town.post.named("postnr");
        const Layout selections =
            Column{
                choice("Land", land, countryChoices()).named("land").allowEmpty(),
                Across{choice("Type klant", typeklant, mainTypes).named("typeklant").allowEmpty().changed([this] {
                           // A sub type belongs to one main type. Kept after a change, it would be
                           // combined with the wrong main type in `selected()`, which asks for
                           // both at once.
                           typeklant2.clear();
                       }),
                       choice({}, typeklant2, subTypes).named("typeklant2").allowEmpty()},
                choice("Soort klant", soortklant, statuses).named("soortklant").allowEmpty(),
                choice("Agent", agent, inCapitals(rowsOf(&Agpx::ag_cod, &Agpx::ag_naam))).named("agent").allowEmpty(),
                choice("Code taal", taal, lists::talen).named("taal").allowEmpty(),
                town,
                key("Sector", sector, Sector::lookup).named("sector"),
                make<tmqintressesbutton>(intresses).named("intresses"),
                options("Selectie", intresses_selectie, {"OF", "EN", "NIET", "EXACTE"})
                    .named("intresses_selectie")
                    .onlyIf(sysvar.interesses)
                    .visibleWhen(onLists({Listing}))}
                .visibleWhen(onLists({Listing, Labels, Mailing}));
        const Layout forMailing = Column{check("Afdruk kontakpersonen", afdkp).named("afdkp_mailing"),
                                         check("Enkel mailing on", mailingon).named("mailingon")}
                                      .visibleWhen(onLists({Mailing}));
        const Layout card = Column{key("Klant", klant, Klpx::lookup).named("klant"),
                                   check("Leveringsadressen afdrukken", sel_klantfiche_leveringsadressen)
                                       .named("sel_klantfiche_leveringsadressen"),
                                   check("Kontaktpersonen afdrukken", sel_klantfiche_kontactpersonen)
                                       .named("sel_klantfiche_kontactpersonen")}
                                .visibleWhen(onLists({Card}));
        Layout printOptions =
            Group{"Afdrukopties",
                  check("Afdruk kontakpersonen", afdkp).named("afdkp").visibleWhen(onLists({Listing})),
                  check("Afdruk etiket per kontaktpersoon", afdkp).named("afdkp2").visibleWhen(onLists({Labels})),
                  check("Afdruk Aanspreektitels", sel_titel).named("sel_titel").visibleWhen(onLists({Labels})),
                  field("Vaste tekst 'TAV'", sel_tav).named("sel_tav").visibleWhen(onLists({Labels})),
                  button("Tellen", [this] { count(); }).named("btTellen").visibleWhen(onLists({Labels}))};
        // Each option in the group has its own condition as well; this one takes away the frame on
        // the lists that have no options.
        printOptions.visibleWhen(onLists({Listing, Labels}));
        return Column{selections, forMailing, card, printOptions};
    }

    QString postnr_;

    /// The customers that the selection chooses, before interests.
    Cursor<Klpx> selected() const
    {
        Cursor<Klpx> customers = Cursor(Klpx::code);
        // An empty choice adds no condition, so a selection left blank takes all customers of the
        // chosen status.
        for (const auto& [field, wanted] :
             {std::pair{&Klpx::kl_lnd, land}, std::pair{&Klpx::kl_typ, typeklant},
              std::pair{&Klpx::kl_typ2, typeklant2}, std::pair{&Klpx::kl_agt, agent}, std::pair{&Klpx::kl_t, taal}}) {
            if (!wanted.isEmpty())
                customers.where(col(field) == wanted);
        }
        // A customer with an empty status counts as an ordinary one, here and in the combined
        // choice "2". Any other status has to match exactly.
        if (soortklant == PartyStatus::Ordinary)
            customers.where(col(&Klpx::kl_klstatus).in({PartyStatus::Ordinary, ""}));
        else if (soortklant == "2")
            customers.where(col(&Klpx::kl_klstatus).in({PartyStatus::Ordinary, PartyStatus::Prospect, ""}));
        else if (!soortklant.isEmpty())
            customers.where(col(&Klpx::kl_klstatus) == soortklant);
        // Post code and sector compare only as far as the shorter of the two reaches.
        for (const auto& [field, wanted] : {std::pair{&Klpx::kl_pnr, postnr_}, std::pair{&Klpx::kl_sector, sector}}) {
            // The lambda holds copies of the field and the wanted text, since the cursor is read
            // after this loop has ended.
            if (!wanted.isEmpty())
                customers.where([field, wanted](const Klpx& kl) {
                    const QString& own = kl.*field;
                    // Wanted "20" finds "2000", as a prefix would, but wanted "2000" also finds a
                    // customer with just "20". With an empty field the length is 0 and two empty
                    // texts are compared, so a customer without a post code or sector passes.
                    const qsizetype shorter = std::min(own.size(), wanted.size());
                    return own.left(shorter) == wanted.left(shorter);
                });
        }
        return customers;
    }

    bool passes(const QString& flags, int mode) const
    {
        // Without interests chosen everything passes, whatever the mode.
        return intresses.isEmpty() || intresseSelect(flags, intresses, mode);
    }

    ReportData rows() override
    {
        labels = lijst == Labels;
        ReportData data = lijst == Card ? card() : lijst == Mailing ? mailing() : ReportData(list());
        // Without contact persons the rows of `list()` have no contact columns, so a blank contact
        // record is supplied under the table's name.
        if (lijst != Mailing && !afdkp)
            data.with("f_kppx", F_kppx());
        // A report may show the look-up name beside the name when the list is in its order.
        return data.set("sel_kp", afdkp)
            .set("sel_titel", sel_titel)
            .set("sel_tav", sel_tav)
            .set("by_lookup_name", Volgorde == ByLookupName);
    }

    MemoryTable list() const
    {
        Query customers = describedCustomers(query(selected()));
        // One row for each customer, with the title of the customer itself. The other way,
        // `customersByContact` joins the titles of the contacts and tests the interests on its
        // own, which is why neither is done before this branch.
        if (!afdkp) {
            if (!intresses.isEmpty())
                customers.where(
                    [this](const Record& kl) { return passes(kl.get("kl_intresses").text(), intresses_selectie); });
            return gather(customers.leftJoin(Titels::code, {"kl_titel"}, {"ti_omn", "ti_omf", "ti_ome", "ti_omd"}),
                          printedRows);
        }
        return customersByContact(customers, intresses, intresses_selectie,
                                  [](const Query& pairs) { return gather(pairs, printedRows); });
    }

    ReportData card()
    {
        // An unknown code leaves the three texts below empty instead of ending here, because the
        // short card can do without the record.
        const auto customer = find(Klpx::code, klant);
        sel_klantsoort = customer ? translated(textOf(lists::tKlantSoort, customer->kl_srt)) : QString();
        sel_sluitingsdag = customer ? dayName(customer->kl_gesloten) : QString();
        sel_bezoekdag = customer ? dayName(customer->kl_bezoek) : QString();
        // Both forms of the card show these texts, so both returns go through here.
        const auto withDays = [this](ReportData data) {
            return data.set("sel_klantsoort", sel_klantsoort)
                .set("sel_sluitingsdag", sel_sluitingsdag)
                .set("sel_bezoekdag", sel_bezoekdag);
        };
        // The short card has a row for each contact of the customer, and a single row with blank
        // contact columns when there are none.
        if (!sel_klantfiche_leveringsadressen && !sel_klantfiche_kontactpersonen) {
            rapport = "Klant";
            return withDays(
                ReportData(gather(describedCustomers(Query(Cursor(Klpx::code).where(col(&Klpx::kl_cod) == klant)))
                                      .leftJoin(F_kppx::klant, {"kl_cod"}),
                                  printedRows)));
        }
        rapport = "klant_fiche_detail";
        // Everything after this reads `customer` without testing it again, so only a code that was
        // found may come past.
        if (!customer) {
            Dsp_Message(translated("Klant niet gevonden : ") + klant);
            stopPrint();
        }
        // One table for two kinds of detail, told apart by `cur_type`: 1 is a delivery address, 2
        // a contact person, 0 a customer without either. The customer's own columns are repeated
        // on each row.
        MemoryTable details("curKlantDetail", R"(
  cur_type     integer(1)
  cur_naam     text(30)
  cur_straat   text(30)
  cur_pnr      text(5)
  cur_wpl      text(30)
  cur_opm      text(100)
  cur_tel      text(15)
  cur_functie  text(30)
  cur_email    text(50)
  kl_cod       text(6)
  kl_nam       text(30)
  kl_str       text(40)
  kl_pnr       text(10)
  kl_wpl       text(40)
  kl_tel       text(100)
  kl_email     text(100)
  kl_eeg       text(2)
  kl_nbtw      text(20))");
        // The values go in by position, so their order has to stay that of the columns declared
        // above: nine of the detail, then nine of the customer.
        const auto add = [&](int type, const QString& name, const QString& street, const QString& post,
                             const QString& town, const QString& remark, const QString& phone, const QString& function,
                             const QString& mail) {
            // An address typed in a hyperlink box may carry "mailto:", which a printed fiche does not show.
            details.add({type, name, street, post, town, remark, phone, function, Remove_Mailto(mail), customer->kl_cod,
                         customer->kl_nam, customer->kl_str, customer->kl_pnr, customer->kl_wpl, customer->kl_tel,
                         Remove_Mailto(customer->kl_email), customer->kl_eeg, customer->kl_nbtw});
        };
        bool any = false;
        if (sel_klantfiche_leveringsadressen) {
            for (const F_kapx& ka : Cursor(F_kapx::adres).range(klant)) {
                // A delivery address has no function, so that column stays empty.
                add(1, ka.ka_nam, ka.ka_str, ka.ka_pnr, ka.ka_gem, ka.ka_opm, ka.ka_tel, {}, ka.ka_email);
                any = true;
            }
        }
        if (sel_klantfiche_kontactpersonen) {
            for (const F_kppx& kp : Cursor(F_kppx::klant).range(klant)) {
                add(2, kp.kp_nam, kp.kp_str, kp.kp_pnr, kp.kp_gem, kp.kp_opm, kp.kp_tel, kp.kp_funktie, kp.kp_email);
                any = true;
            }
        }
        // The customer's data travel on the detail rows, so without any detail the card would have
        // nothing to print. The blank row of type 0 carries them.
        if (!any)
            add(0, {}, {}, {}, {}, {}, {}, {}, {});
        return withDays(ReportData(details));
    }

    ReportData mailing()
    {
        // The columns for the mailing with contacts; the mailing without them builds another table
        // further down.
        MemoryTable rows("sqlMailing", R"(
  Klant    text(6)
  KltNaam  text(30)
  KpNaam   text(30)
  Straat   text(30)
  Pnr      text(15)
  Wpl      text(30)
  Land     text(30)
  Titel    text(30)
  Groet    text(30)
  Email    text(50))");
        // A mailing is a file, whatever output was chosen; its type is the user's.
        output_type = Output::File;
        // Printed from the customer form's filter search, the mailing is for the customers found.
        Cursor<Klpx> chosen = selected();
        applyPacedFilter(chosen, printfilter);
        if (afdkp) {
            for (const Klpx& kl : chosen) {
                // Becomes true only for a contact that was written, not for one that was skipped,
                // so a customer whose contacts all fail is treated like one without contacts.
                bool anyContact = false;
                for (const F_kppx& kp : Cursor(F_kppx::klant).range(kl.kl_cod)) {
                    // The contact's own interests count here, and with `mailingon` also its
                    // mailing mark.
                    if (!passes(kp.kp_interesse, 1) || (mailingon && !kp.kp_mailing))
                        continue;
                    // The street decides for the whole address: post code, town and country follow
                    // it, so that parts of two addresses never mix. A contact with a post code but
                    // no street gets the customer's address entirely.
                    const bool ownAddress = !kp.kp_str.isEmpty();
                    // The language serves the title, the greeting and the country name alike.
                    const QString language = kp.kp_taal.isEmpty() ? kl.kl_t : kp.kp_taal;
                    const auto [title, greeting] = titleIn(kp.kp_titel, language);
                    rows.add({kl.kl_cod, kl.kl_nam, kp.kp_nam, ownAddress ? kp.kp_str : kl.kl_str,
                              ownAddress ? kp.kp_pnr : kl.kl_pnr, ownAddress ? kp.kp_gem : kl.kl_wpl,
                              countryName(ownAddress ? kp.kp_lnd : kl.kl_lnd, language), title, greeting,
                              Remove_Mailto(kp.kp_email)});
                    anyContact = true;
                }
                // The customer takes the place of its contacts when its own interests pass, with
                // an empty contact name and its own title, language and address.
                if (!anyContact && passes(kl.kl_intresses, 1)) {
                    const auto [title, greeting] = titleIn(kl.kl_titel, kl.kl_t);
                    rows.add({kl.kl_cod, kl.kl_nam, QString(), kl.kl_str, kl.kl_pnr, kl.kl_wpl,
                              countryName(kl.kl_lnd, kl.kl_t), title, greeting, QString()});
                }
            }
            return ReportData(rows);
        }
        // A customer's own name lines and telephone, without a contact's columns.
        std::vector<Field> columns;
        // Type, width and caption are copied from the declarations, so the file follows the tables
        // when these change. The values added below must keep this order, with the e-mail last.
        for (const Field* field :
             {&fieldOf(&Klpx::kl_nam), &fieldOf(&Klpx::kl_nam2), &fieldOf(&Klpx::kl_str), &fieldOf(&Klpx::kl_pnr),
              &fieldOf(&Klpx::kl_wpl), &fieldOf(&Klpx::kl_tel), &fieldOf(&Ldpx::ld_oms), &fieldOf(&Titels::ti_omn)})
            columns.push_back({field->name, field->type, field->width, field->decimals, field->caption});
        columns.push_back({"email", FieldType::Text, fieldOf(&Klpx::kl_email).width});
        const MemoryTable customerRows("sqlMailing", columns);
        std::vector<Klpx> customers = chosen.all();
        // The sort is stable: customers of the same name stay in the order in which the cursor
        // gave them.
        std::ranges::stable_sort(customers, {}, &Klpx::kl_nam);
        for (const Klpx& kl : customers) {
            // The country is named in the customer's language, while "N" asks for the Dutch title,
            // to go with the `ti_omn` column.
            if (passes(kl.kl_intresses, 1))
                customerRows.add({kl.kl_nam, kl.kl_nam2, kl.kl_str, kl.kl_pnr, kl.kl_wpl, kl.kl_tel,
                                  countryName(kl.kl_lnd, kl.kl_t), titleIn(kl.kl_titel, "N").first,
                                  Remove_Mailto(kl.kl_email)});
        }
        // These columns differ from those of the mailing with contacts, so another report has to
        // print them, though both tables are called "sqlMailing".
        rapport = "klanten_mailing_klanten";
        return ReportData(customerRows);
    }

    void count()
    {
        // Gathers the same rows as the print would and counts them, so the number follows each
        // condition of the selection, interests included.
        const qint64 total = Cursor<Row>(list().table()).count();
        Dsp_Message(translated("Totaal aantal klanten binnen deze selectie : ") + QString::number(total));
    }
};

/// Prints the address label of the customer whose code is the argument; at once, when true follows it.
class CustomerLabel final : public tmqmultiprint {
public:
    CustomerLabel()
    {
        lists = {{"Etiketten klanten", labelSheet}};
        labels = true;
        directcloseparameter = true;
    }

private:
    // The label sheet is shared with the customer print, which supplies a contact and label
    // options. Here they are given as blank or off, so that the label shows the customer alone.
    ReportData rows() override
    {
        return ReportData(gather(describedCustomers(
                                     Query(Cursor(Klpx::code).where(col(&Klpx::kl_cod) == parameter(1).toString())))
                                     .leftJoin(Titels::code, {"kl_titel"}, {"ti_omn"}),
                                 printedRows))
            .set("kp_nam", "")
            .set("sel_titel", false)
            .set("sel_tav", "");
    }
};

} // namespace

void registerCustomerPrints()
{
    // Two names open the same form; with a customer code as argument, either of them starts on the
    // card.
    registerForm<tmqprtklt>(forms::prtklt2, {"000001"});
    // The customer card of the invoicing side is the customer's fiche.
    registerForm<tmqprtklt>(forms::KKaart, {"000001"});
    registerForm<CustomerLabel>(forms::klanten_etiket_print, {"000001"});
}

} // namespace quendral
