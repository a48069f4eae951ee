/*
 * Builds one window of fourteen pages: thirteen edit a code table through a ListPage, which holds
 * the rows and the current one, and one edits the settings of the price categories. layout() loads
 * the tables, fills `m_pages` and binds the fields to the current rows. The drop-down, the access
 * keys and the pages themselves all meet in `m_page`, a position among the offered pages. Turning
 * a page, adding a row, a refresh, Ok and unloading each store all thirteen tables, not just the
 * one in front. The make-up group is shared with the variants window through chosenMakeUpGroup().
 */
#include "masterdata/codes/parameters/basic_parameters.h"
#include "lib/appl/appl.h"
#include "lib/appl/code_lists.h"
#include "lib/settings/ms_sys.h"
#include "lib/translation/translation.h"
#include "masterdata/codes/parameters/list_page.h"
#include "masterdata/codes/parameters/price_makeup.h"
#include "masterdata/codes/rate_dialog.h"
#include "masterdata/form_names.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "schema/agpx.h"
#include "schema/bwpx.h"
#include "schema/f_arpx.h"
#include "schema/f_artpg.h"
#include "schema/f_ehpx.h"
#include "schema/f_grpx.h"
#include "schema/f_proppx.h"
#include "schema/f_werk.h"
#include "schema/koersen.h"
#include "schema/ktpx.h"
#include "schema/ldpx.h"
#include "schema/ltpx.h"
#include "schema/lwpx.h"
#include "schema/mntpx.h"
#include "schema/rkpx.h"
#include "schema/taal.h"
#include "schema/titels.h"
#include "ui/forms.h"

#include <QKeyEvent>

namespace quendral {
namespace {

/// The list of a page's rows, in characters: narrow enough to leave the fields their room beside the stations.
constexpr int namesWidth = 22;

/// The article groups, by their name in capitals.
ChoiceSource articleGroups()
{
    // The table is read when the returned function is called, not when the layout is built, so a
    // later call picks up groups added meanwhile.
    return [] {
        // The list starts with an empty choice, so that a make-up group can be left without an
        // article group.
        Choices groups{{Value(QString()), QString()}};
        for (const F_grpx& group : Cursor(F_grpx::oms))
            groups.push_back({Value(group.gr_cod), group.gr_oms.toUpper()});
        return groups;
    };
}

/// The Dutch description of an article, empty when the group and code name none.
QString articleDescription(const QString& group, const QString& code)
{
    const auto article = find(F_arpx::arcod, group, code);
    return article ? article->ar_omn : QString();
}

/// The small code tables of the order and invoicing side, a page each (basisparameters: basic parameters). A page
/// stores a field as soon as it is left, and adds or deletes a row at once; "Ok" stores the settings of the price
/// categories.
class tmqbasisparam final : public tmqform {
public:
    // The form takes the same name as the one it is registered under at the end.
    tmqbasisparam() : tmqform("Basisparameters") { rename(forms::paramet); }

    /// The price make-up group that is current on its page; the variants window starts on it.
    F_proppx currentMakeUpGroup() { return makeUp.current().as<F_proppx>(); }

private:
    // The layout keeps references to these objects in its button, list and field actions. They are
    // members for that reason: a ListPage local to a page function would be gone before the first
    // click.
    ListPage countries{{.table = Ldpx::staticTable(), .code = fieldOf(&Ldpx::ld_cod), .shown = fieldOf(&Ldpx::ld_oms)}};
    ListPage customerTypes{{.table = Ktpx::staticTable(),
                            .code = fieldOf(&Ktpx::kt_cod),
                            .shown = fieldOf(&Ktpx::kt_oms),
                            .ordered = true}};
    ListPage paymentTerms{
        {.table = Bwpx::staticTable(), .code = fieldOf(&Bwpx::bw_cod), .shown = fieldOf(&Bwpx::bw_oms)}};
    ListPage deliveryTerms{
        {.table = Lwpx::staticTable(), .code = fieldOf(&Lwpx::lw_cod), .shown = fieldOf(&Lwpx::lw_oms)}};
    ListPage agents{{.table = Agpx::staticTable(), .code = fieldOf(&Agpx::ag_cod), .shown = fieldOf(&Agpx::ag_naam)}};
    ListPage titles{
        {.table = Titels::staticTable(), .code = fieldOf(&Titels::ti_cod), .shown = fieldOf(&Titels::ti_omn)}};
    ListPage currencies{
        {.table = Mntpx::staticTable(), .code = fieldOf(&Mntpx::mt_cod), .shown = fieldOf(&Mntpx::mt_munt)}};
    ListPage units{
        {.table = F_ehpx::staticTable(), .code = fieldOf(&F_ehpx::eh_code), .shown = fieldOf(&F_ehpx::eh_omn)}};
    // The only table here that passes a `setkey`: the function writes 1 into `wt_type` of the row
    // it is given, the field that servicesPage() offers as a choice of three.
    ListPage services{{.table = F_werk::staticTable(),
                       .code = fieldOf(&F_werk::wt_cod),
                       .shown = fieldOf(&F_werk::wt_oms),
                       .setkey = [](Row& row) { row.set(fieldOf(&F_werk::wt_type), 1); }}};
    ListPage priceGroups{
        {.table = F_artpg::staticTable(), .code = fieldOf(&F_artpg::ap_cod), .shown = fieldOf(&F_artpg::ap_oms)}};
    ListPage makeUp{
        {.table = F_proppx::staticTable(), .code = fieldOf(&F_proppx::pr_cod), .shown = fieldOf(&F_proppx::pr_oms)}};
    ListPage supplierTypes{
        {.table = Ltpx::staticTable(), .code = fieldOf(&Ltpx::lt_cod), .shown = fieldOf(&Ltpx::lt_oms)}};
    ListPage languages{{.table = Taal::staticTable(), .code = fieldOf(&Taal::tl_cod), .shown = fieldOf(&Taal::tl_oms)}};

    // Used wherever every table must be loaded or stored; a ListPage left out here would miss
    // both. The order counts as well, because pageNumber() computes from the position in this
    // vector.
    std::vector<ListPage*> all() const
    {
        // The method is const so that pageNumber() can call it, yet its callers need pages they
        // can change, hence the cast.
        auto* self = const_cast<tmqbasisparam*>(this);
        return {&self->countries, &self->customerTypes, &self->paymentTerms, &self->deliveryTerms, &self->agents,
                &self->titles,    &self->currencies,    &self->units,        &self->services,      &self->priceGroups,
                &self->makeUp,    &self->supplierTypes, &self->languages};
    }

    /// The page whose rows the keys for new and delete act on; none on the pages that do not take part.
    ListPage* m_pagecontrol = nullptr;
    /// A currency row that was added and has not yet been given a code of its own.
    RowId m_newCurrency = 0;
    // The grid of rates on the currency page, set while currenciesPage() builds it and null before
    // that.
    tmqbrowse* m_rates = nullptr;

    Layout layout() override
    {
        // The rows are loaded before anything is built, because the page functions below take each
        // table's current row for their fields.
        for (ListPage* page : all())
            page->requery();
        // With `boek` set, five pages drop out (Eenheid, Werk, Page10, Page11 and Page12) and nine
        // remain. The condition stands both in this table and in the `onlyIf` of the pages below,
        // and the two must agree: the table numbers the entries of the drop-down, while `onlyIf`
        // decides which pages exist.
        const bool boek = appl.boek;
        // Fourteen tabs would not fit beside each other: a list at the left turns the pages.
        m_pages = {{"Page1", "Landen", true},
                   {"Page2", "Klant types", true},
                   {"Page3", "Betalingsvw", true},
                   {"Page4", "Leveringsvw", true},
                   {"Page5", "Agenten", true},
                   {"Titels", "Aanspreek Titels", true},
                   {"Munten", "Munten", true},
                   {"Eenheid", "Eenheden", !boek},
                   {"Werk", "Prestaties", !boek},
                   {"Page10", "Prijsgroepen klanten", !boek},
                   {"Page11", "Prijsgroepen artikels", !boek},
                   {"Page12", "Prijsopmaak groepen", !boek},
                   {"Page13", "Leverancier types", true},
                   {"talen", "Talen", true}};
        // The titles keep the order of `m_pages` and leave out the same pages as turnPage() and
        // positionOf(), so that the n-th title belongs to the n-th offered page.
        QStringList pageTitles;
        for (const PageEntry& page : m_pages) {
            if (page.offered)
                pageTitles << page.title;
        }
        // Beside the stations a list of the pages would take the room of the fields: a drop-down above turns them.
        return Column{
            Across{choice("", m_page, pageTitles).named("lstPages").changed([this] { turnPage(); })},
            Pages{
                countriesPage().named("Page1").as(pageOf("Page1")).onShown(registering("Page1", &countries)),
                customerTypesPage().named("Page2").as(pageOf("Page2")).onShown(registering("Page2", &customerTypes)),
                paymentTermsPage().named("Page3").as(pageOf("Page3")).onShown(registering("Page3", &paymentTerms)),
                deliveryTermsPage().named("Page4").as(pageOf("Page4")).onShown(registering("Page4", &deliveryTerms)),
                agentsPage().named("Page5").as(pageOf("Page5")).onShown(registering("Page5", &agents)),
                titlesPage().named("Titels").as(pageOf("Titels")).onShown(registering("Titels", &titles)),
                currenciesPage().named("Munten").as(pageOf("Munten")).onShown(registering("Munten", &currencies)),
                unitsPage()
                    .named("Eenheid")
                    .as(pageOf("Eenheid"))
                    .onShown(registering("Eenheid", &units))
                    .onlyIf(!boek),
                servicesPage().named("Werk").as(pageOf("Werk")).onShown(registering("Werk", &services)).onlyIf(!boek),
                categoriesPage()
                    .named("Page10")
                    .as(pageOf("Page10"))
                    .onShown(registering("Page10", nullptr))
                    .onlyIf(!boek),
                priceGroupsPage()
                    .named("Page11")
                    .as(pageOf("Page11"))
                    .onShown(registering("Page11", nullptr))
                    .onlyIf(!boek),
                makeUpPage().named("Page12").as(pageOf("Page12")).onShown(registering("Page12", nullptr)).onlyIf(!boek),
                supplierTypesPage().named("Page13").as(pageOf("Page13")).onShown(registering("Page13", nullptr)),
                languagesPage().named("talen").as(pageOf("talen")).onShown(registering("talen", &languages))}
                .named("Data")
                .withoutTabs(),
            Buttons{button("&Ok", [this] { ok(); }).named("btOk").tabStop(false)}};
    }

    // One page of the window. The name ties the entry to the page built in layout(), so the text
    // in `m_pages`, in pageOf() and in registering() has to be the same, capitals included.
    struct PageEntry {
        QString name, title;
        bool offered = true;
        // Filled in through pageOf() while the layout is built; turnPage() shows the page by it.
        PageRef page = {};
    };
    // Must be filled before the pages are built, since pageOf() searches it. pageOf() also hands
    // out references to its elements, which end if the vector grows or is assigned anew.
    std::vector<PageEntry> m_pages;
    /// The page shown, from 1 among those offered.
    int m_page = 1;

    // The name must occur in `m_pages`, because the result of the search is used at once.
    PageRef& pageOf(const QString& name) { return std::ranges::find(m_pages, name, &PageEntry::name)->page; }

    void turnPage()
    {
        // Only offered pages are counted, as `&&` skips the increment for the others. With `boek`
        // set and `m_page` 8, the first seven pages count to 7, five are passed over and Page13 is
        // shown. Showing a page can run its registering() action, which sets `m_page` to the same
        // position, so the rest of the loop finds no second match.
        int position = 0;
        for (const PageEntry& page : m_pages) {
            if (page.offered && ++position == m_page)
                page.page.show();
        }
    }

    /// The position of a page among those offered, from 1.
    int positionOf(const QString& name) const
    {
        // The counterpart of turnPage(), with the same way of counting: "talen" is 14 normally and
        // 9 with `boek` set. A name that is unknown or not offered gives 0, which no page has.
        int position = 0;
        for (const PageEntry& page : m_pages) {
            if (page.offered) {
                ++position;
                if (page.name == name)
                    return position;
            }
        }
        return 0;
    }

    /// Whichever way a page came to the front, the list shows it and the new and delete keys act on its rows.
    Action registering(const QString& name, ListPage* page)
    {
        // Edits are stored before requery() reads the rows again, otherwise a change not yet
        // written would be missing from the list. A null `page` switches the new and delete keys
        // off while that page is in front, and there is then nothing to read again.
        return [this, name, page] {
            m_page = positionOf(name);
            storeAll();
            m_pagecontrol = page;
            if (page)
                page->requery();
        };
    }

    /// The list, the fields beside it and the buttons for a new row and a deleted one.
    Layout listPage(const QString& number, ListPage& page, Layout fields, const QString& added, const QString& removed,
                    bool deletes = true)
    {
        // `number` becomes the end of the control names: "4" gives `namen4`, `btDtNew4` and
        // `btDtDel4`. The actions hold `page` by reference, so it has to be one of the form's
        // members. With `deletes` false only the delete button is left out; the currencies use
        // that.
        return Columns{Column{listBox("", page.position, [&page] { return page.names(); })
                                  .width(namesWidth)
                                  .named("namen" + number)
                                  .changed([this, &page] { choose(page); }),
                              Buttons{button("", [this, &page] { add(page); })
                                          .icon("list-add")
                                          .toolTip(added)
                                          .named("btDtNew" + number)
                                          .tabStop(false),
                                      button("", [this, &page] { remove(page); })
                                          .icon("list-remove")
                                          .toolTip(removed)
                                          .named("btDtDel" + number)
                                          .tabStop(false)
                                          .onlyIf(deletes)}},
                       std::move(fields)};
    }

    /// Leaving the description shows it in the list at once.
    Hook listed(ListPage& page)
    {
        // Storing comes first: requery() reads the names from the table, so in the other order the
        // list would still show the old description.
        return [&page] {
            page.store();
            page.requery();
        };
    }

    // The pages with a list share this pattern: the fields bind to the row that current() refers
    // to, and the field shown in the list goes through listed(). The control name `naam1` is the
    // one that add() looks for to put the cursor in a new country.
    Layout countriesPage()
    {
        Row& r = countries.current();
        return Page{
            "Landen",
            listPage("1", countries,
                     Column{field("Landnaam", {r, &Ldpx::ld_oms}).named("naam1").changed(listed(countries)),
                            field({r, &Ldpx::ld_btw}), field("Buitenlands BTW %", {r, &Ldpx::ld_btwpc}).mask("99.99"),
                            key("Imp.nr buitenlandse BTW", {r, &Ldpx::ld_imp}, Rkpx::lookup),
                            Group{"Parameters fakturatie fiskale vertegenwoordiging",
                                  memo("Af te drukken faktuurtekst", {r, &Ldpx::ld_omfak}).lines(3)},
                            field({r, &Ldpx::ld_oud}), memo({r, &Ldpx::ld_eigend}).lines(3)},
                     "Nieuw land toevoegen (CTRL- PgUp)", "Schrap dit land (CTRL - DEL)")};
    }

    Layout customerTypesPage()
    {
        Row& r = customerTypes.current();
        return Page{"Klant types",
                    listPage("2", customerTypes,
                             Column{field({r, &Ktpx::kt_oms}).named("naam2").changed(listed(customerTypes)),
                                    field({r, &Ktpx::kt_oud})},
                             "Nieuw klanttype  toevoegen (CTRL - PgUp)", "Schrap dit klanttype (CTRL - DEL)")};
    }

    // Of the four descriptions only `bw_oms` is tied to listed(), because it is the one the list
    // shows.
    Layout paymentTermsPage()
    {
        Row& r = paymentTerms.current();
        return Page{"Betalingsvw",
                    listPage("3", paymentTerms,
                             Column{memo({r, &Bwpx::bw_oms}).named("naam3").lines(2).changed(listed(paymentTerms)),
                                    memo({r, &Bwpx::bw_omsf}).lines(2), memo({r, &Bwpx::bw_omse}).lines(2),
                                    memo({r, &Bwpx::bw_omsd}).lines(2), choice({r, &Bwpx::bw_periode}, lists::betaling),
                                    spinner({r, &Bwpx::bw_dagen}, 0, 999), spinner({r, &Bwpx::bw_rvn1}, 0, 999),
                                    field({r, &Bwpx::bw_oud})},
                             "Nieuw betalingsvoorwaarde toevoegen (CTRL - PgUp)",
                             "Schrap deze betalingsvoorwaarde (CTRL - DEL)")};
    }

    Layout deliveryTermsPage()
    {
        Row& r = deliveryTerms.current();
        return Page{"Leveringsvw",
                    listPage("4", deliveryTerms,
                             Column{field({r, &Lwpx::lw_oms}).named("naam4").changed(listed(deliveryTerms)),
                                    field({r, &Lwpx::lw_omsf}), field({r, &Lwpx::lw_omse}), field({r, &Lwpx::lw_omsd})},
                             "Nieuw leveringsvoorwaarde toevoegen (CTRL - PgUp)",
                             "Schrap deze leveringsvoorwaarde (CTRL - DEL)")};
    }

    Layout agentsPage()
    {
        Row& r = agents.current();
        return Page{"Agenten", listPage("5", agents,
                                        Column{field({r, &Agpx::ag_naam}).named("naam5").changed(listed(agents)),
                                               field("Straat", {r, &Agpx::ag_straat}),
                                               postnr("Gemeente", {r, &Agpx::ag_pnr}, {r, &Agpx::ag_wpl}),
                                               field({r, &Agpx::ag_oud}),
                                               Across{field("Commissie", {r, &Agpx::ag_rvn1}).mask("9999.99"),
                                                      label("%   (standaard voorstel bij klant)")},
                                               field("Email", {r, &Agpx::ag_email})},
                                        "Nieuwe agent toevoegen (CTRL - PgUp)", "Schrap deze agent (CTRL - DEL)")};
    }

    Layout titlesPage()
    {
        Row& r = titles.current();
        Column fields{field({r, &Titels::ti_omn}).named("naam6").changed(listed(titles)),
                      field("Frans", {r, &Titels::ti_omf}), field("Engels", {r, &Titels::ti_ome}),
                      field("Duits", {r, &Titels::ti_omd})};
        // The loop runs over pointers to members, so that the four greetings get the same
        // treatment: each is stored and the list read again as soon as the field is left.
        for (QString Titels::*greeting :
             {&Titels::ti_groetn, &Titels::ti_groetf, &Titels::ti_groete, &Titels::ti_groetd})
            fields.add(field({r, greeting}).changed(listed(titles)));
        return Page{"Aanspreek Titels", listPage("6", titles, fields, "Nieuwe titel  toevoegen (CTRL - PgUp)",
                                                 "Schrap deze titel (CTRL - DEL)")};
    }

    Layout currenciesPage()
    {
        Row& r = currencies.current();
        // The code is taken from the current row each time the grid asks for its rows. Fetching it
        // once, outside the function, would tie the grid to the currency that was current when the
        // window was built.
        const auto rates = [this] {
            return Cursor(Koersen::recent).range(currencies.current().get(fieldOf(&Mntpx::mt_cod)).text());
        };
        Layout ratesGrid = grid(rates, {column(&Koersen::ks_dat), column("Koers tov Eur", &Koersen::ks_coef2)})
                               .named("lstKoersen")
                               .tabStop(false)
                               .as(m_rates);
        return Page{
            "Munten",
            listPage(
                "7", currencies,
                Column{
                    field("Muntcode", {r, &Mntpx::mt_munt}).named("naam7").mask("!!!").changed([this] {
                        // This stands in for listed() on this page: the code is stored only once
                        // no other currency turns out to have it.
                        return checkCurrencyCode();
                    }),
                    field("Muntnaam", {r, &Mntpx::mt_oms}),
                    Group{"Koersen", ratesGrid,
                          Buttons{
                              button("Koers Toevoegen", [this] { addRate(); }).named("btKoersNew").tabStop(false),
                              button("Koers Schrappen", [this] { removeRate(); }).named("btKoersDel").tabStop(false)}}},
                "Nieuwe muntcode  toevoegen (CTRL - PgUp)", {}, false)};
    }

    Layout unitsPage()
    {
        Row& r = units.current();
        return Page{"Eenheden",
                    listPage("8", units,
                             Column{field({r, &F_ehpx::eh_omn}).named("naam8").mask("!!!!").changed(listed(units)),
                                    field({r, &F_ehpx::eh_omf}).mask("!!!!"), field({r, &F_ehpx::eh_ome}).mask("!!!!"),
                                    field({r, &F_ehpx::eh_omd}).mask("!!!!")},
                             "Nieuwe eenheid  toevoegen (CTRL - PgUp)", "Schrap deze eenheid (CTRL - DEL)")};
    }

    Layout servicesPage()
    {
        Row& r = services.current();
        return Page{"Prestaties",
                    listPage("9", services,
                             Column{field({r, &F_werk::wt_oms}).named("naam9").changed(listed(services)),
                                    options("", {r, &F_werk::wt_type},
                                            {"Gewerkte uren", "Vergoede, niet gewerkte uren", "Niet vergoede uren"})
                                        .named("wt_type")},
                             "Nieuw werktype  toevoegen (CTRL - PgUp)", "Schrap dit werktype (CTRL - DEL)")};
    }

    Layout categoriesPage()
    {
        // These nine categories are settings and not rows of a table, so there is no ListPage and
        // storeAll() passes them by. The fields write straight into the arrays, and saveMsSys() in
        // ok() is what stores them. The loop runs from 1, which leaves element 0 of both arrays
        // out of the form.
        Matrix rows{{"", "Verkorte oms.", "Omschrijving"}};
        for (int n = 1; n <= 9; ++n)
            rows.add(Across{label([n] { return translated("Prijscategorie") + ' ' + QString::number(n); }),
                            field("", ms_pgkvkomsN[n]).upper().named(QString("ms_pgkvkoms%1").arg(n)),
                            field("", ms_pgkomsN[n]).upper().named(QString("ms_pgkoms%1").arg(n))});
        return Page{"Prijsgroepen klanten", rows};
    }

    Layout priceGroupsPage()
    {
        Row& r = priceGroups.current();
        Matrix rows{{"Prijsgroep klant", "Verhoging", "formule"}};
        // The columns are addressed by a name put together from the number: for 3 they are
        // `ap_verh3` and `ap_for3`, which must exist in the table since the compiler cannot check
        // them. The label is a function that reads the category's description when called, so it
        // can follow a change made on the categories page.
        for (int n = 1; n <= 9; ++n)
            rows.add(Across{label([n] { return ms_pgkomsN[n]; }),
                            field("", {r, QString("ap_verh%1").arg(n)}).mask("999.99"),
                            choice("", {r, QString("ap_for%1").arg(n)}, lists::tformule)});
        return Page{
            "Prijsgroepen artikels",
            listPage(
                "11", priceGroups,
                Column{field({r, &F_artpg::ap_oms}).named("naam11").maxLength(18).upper().changed(listed(priceGroups)),
                       rows},
                "Nieuwe prijsgroep toevoegen (CTRL - PgUp)", "Schrap deze prijsgroep (CTRL - DEL)")};
    }

    Layout makeUpPage()
    {
        // The article is looked up within the group in `pr_grc`, so the group has to be chosen
        // before the article. Choosing an article also fills the description below it.
        Row& r = makeUp.current();
        return Page{"Prijsopmaak groepen",
                    listPage("12", makeUp,
                             Column{field({r, &F_proppx::pr_oms}).named("naam12").changed(listed(makeUp)),
                                    choice("Artikelgroep", {r, &F_proppx::pr_grc}, articleGroups()),
                                    key({r, &F_proppx::pr_art}, F_arpx::lookup)
                                        .tablegroep({r, &F_proppx::pr_grc})
                                        .named("artikel")
                                        .changed([this] { standardArticleChosen(); }),
                                    memo({r, &F_proppx::pr_artoms}).lines(3),
                                    button("Definitie varianten", [this] { openVariants(); }).named("btVarianten"),
                                    check({r, &F_proppx::pr_gprijs}), check({r, &F_proppx::pr_cummul})},
                             "Nieuwe prijsopmaakgroep toevoegen (CTRL - PgUp)",
                             "Schrap deze prijsopmaakgroep (CTRL - DEL)")};
    }

    Layout supplierTypesPage()
    {
        Row& r = supplierTypes.current();
        return Page{"Leverancier types",
                    listPage("13", supplierTypes,
                             Column{field({r, &Ltpx::lt_oms}).named("naam13").changed(listed(supplierTypes))},
                             "Nieuw leverancierstype toevoegen (CTRL - PgUp)",
                             "Schrap dit leverancierstype (CTRL - DEL)")};
    }

    // Numbered 14 although this is the thirteenth ListPage: the page of price categories takes a
    // number but has no ListPage.
    Layout languagesPage()
    {
        Row& r = languages.current();
        return Page{"Talen", listPage("14", languages,
                                      Column{field({r, &Taal::tl_oms}).named("naam14").changed(listed(languages)),
                                             field({r, &Taal::tl_taal}).mask("!")},
                                      "Nieuwe taal toevoegen (CTRL - PgUp)", "Schrap deze taal (CTRL - DEL)")};
    }

    // Stores every table whichever page is in front, so callers need not know where the last edit
    // was made.
    void storeAll()
    {
        for (ListPage* page : all())
            page->store();
    }

    void choose(ListPage& page)
    {
        page.choose();
        // Once a row has been chosen from the list, the added currency no longer counts as new: a
        // code that is already in use is then set back instead of costing the row.
        m_newCurrency = 0;
        // The choice is passed on, so that activated() finds the same group again instead of an
        // earlier one.
        if (&page == &makeUp)
            chosenMakeUpGroup() = makeUp.current().get(fieldOf(&F_proppx::pr_cod)).text();
    }

    /// The variants window may have chosen another group meanwhile.
    void activated() override
    {
        // The rows are read again first, so that the group is looked for among those in the table
        // now.
        makeUp.requery();
        makeUp.chooseWhere(fieldOf(&F_proppx::pr_cod), chosenMakeUpGroup());
    }

    void add(ListPage& page)
    {
        // Edits are stored before page.add() makes another row the current one.
        storeAll();
        page.add();
        // Read after page.add(), when current() is the added row. Its id is what lets
        // checkCurrencyCode() tell this row from a currency that existed before.
        if (&page == &currencies)
            m_newCurrency = page.current().rowId();
        focusOn("naam" + pageNumber(page));
    }

    // Within the class this name hides the function that deletes a database row, which is why the
    // other methods call that one as `quendral::remove`.
    void remove(ListPage& page)
    {
        page.remove();
        m_newCurrency = 0;
    }

    QString pageNumber(const ListPage& page) const
    {
        const auto pages = all();
        return QString::number(std::ranges::find(pages, &page) - pages.begin() + 1 + (&page == &languages ? 1 : 0));
    }

    void focusOn(const QString& controlName)
    {
        // A name that belongs to no control leaves the focus where it is.
        if (Control* target = control(controlName))
            target->setFocus();
    }

    /// A currency code is used once; a new row that repeats one is dropped again.
    bool checkCurrencyCode()
    {
        Row& r = currencies.current();
        const QString code = r.get(fieldOf(&Mntpx::mt_munt)).text().trimmed();
        // Counts the other rows that have the same code, spaces at either end aside. The row's own
        // id is left out, or an unchanged code would clash with itself: with EUR stored in row 7,
        // leaving the field in row 7 counts 0, while typing EUR in row 9 counts 1. An empty code
        // is compared like any other.
        int users = 0;
        for (const Mntpx& currency : Cursor<Mntpx>())
            users += currency.mt_munt.trimmed() == code && currency.rowId() != r.rowId() ? 1 : 0;
        if (users == 0) {
            currencies.store();
            currencies.requery();
            return true;
        }
        Dsp_Message(translated("Deze muntcode bestaat reeds, druk op een toets ..."));
        // The test for 0 comes first, since 0 stands for no added currency.
        if (m_newCurrency != 0 && m_newCurrency == r.rowId()) {
            m_newCurrency = 0;
            // `r` refers to the page's own current row, which requery() is about to replace; the
            // delete therefore works on a copy.
            Row gone = r;
            quendral::remove(gone);
            currencies.requery();
            // True although the code was refused: the row is gone, so there is no field left to
            // correct.
            return true;
        }
        // An existing currency keeps the abbreviation it had.
        r.set(fieldOf(&Mntpx::mt_munt), r.getStored(fieldOf(&Mntpx::mt_munt)));
        return false;
    }

    void addRate()
    {
        const Row& currency = currencies.current();
        // A rate is stored under the currency's code, so a currency that is not yet in the table
        // cannot be given one.
        if (currency.isNew())
            return;
        addExchangeRate(currency.get(fieldOf(&Mntpx::mt_cod)).text(), currency.get(fieldOf(&Mntpx::mt_munt)).text());
        // Done whether or not a rate was added, as the result of addExchangeRate() is not looked
        // at here. The grid then asks the function in currenciesPage() for its rows again.
        m_rates->refreshgrid();
    }

    void removeRate()
    {
        // Empty when no row of the grid is selected; the question is then not asked.
        std::optional<Row> rate = m_rates->current<Row>();
        if (!rate || !confirm(translated("Wenst u zeker deze koers te schrappen?")))
            return;
        quendral::remove(*rate);
        m_rates->refreshgrid();
    }

    void standardArticleChosen()
    {
        // Each change of the article replaces the description, including text typed by hand. When
        // group and code name no article, the description becomes empty.
        Row& r = makeUp.current();
        r.set(fieldOf(&F_proppx::pr_artoms),
              articleDescription(r.get(fieldOf(&F_proppx::pr_grc)).text(), r.get(fieldOf(&F_proppx::pr_art)).text()));
    }

    void openVariants()
    {
        // Stored first, so that a group just entered is in the table before its variants are
        // defined. If the row still counts as new after that, there is no stored group to attach
        // variants to and the window stays closed.
        makeUp.store();
        if (makeUp.current().isNew())
            return;
        // Set before the window opens, and read again by activated(), which by then may find
        // another group in it.
        chosenMakeUpGroup() = makeUp.current().get(fieldOf(&F_proppx::pr_cod)).text();
        openForm(forms::propdef);
    }

    /// The letter that brings a page to the front with Alt: the first of its title, but "e" for "Leveringsvw".
    static QChar accessKey(const PageEntry& page)
    {
        // The letter is taken from the translated title, so it changes with the language.
        // Untranslated, "Landen" gives "l" and "Leveringsvw", at position 1, gives "e". A title
        // too short for the position gives a null character.
        const QString title = translated(page.title);
        const qsizetype at = page.name == "Page4" ? 1 : 0;
        return title.size() > at ? title.at(at).toLower() : QChar();
    }

    /// Alt and a letter turn to the next page after the one in front whose access key it is.
    bool turnToPageOf(const QKeyEvent& key)
    {
        // Alt must be the only modifier, so Alt with Shift or Ctrl is left to other handling.
        // Letters are recognised by key code and do not depend on the key having text; other
        // characters are taken from the text, which must then not be empty.
        const bool isLetter = key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z;
        if (key.modifiers() != Qt::AltModifier || !(isLetter || !key.text().isEmpty()))
            return false;
        // Key codes run on from Key_A as the letters do: Key_C lies 2 further and gives "c". The
        // result is in lower case, as accessKey() returns it.
        const QChar letter = isLetter ? QChar(u'a' + (key.key() - Qt::Key_A)) : key.text().at(0).toLower();
        std::vector<int> positions;
        int position = 0;
        // Positions are counted over the offered pages only, as `m_page` is, and are collected in
        // ascending order, which the search below relies on.
        for (const PageEntry& page : m_pages) {
            if (!page.offered)
                continue;
            ++position;
            if (accessKey(page) == letter)
                positions.push_back(position);
        }
        if (positions.empty())
            return false;
        // Finds the first position beyond the page in front and goes back to the first when there
        // is none. With the untranslated titles and all pages offered, "p" belongs to 9, 10, 11
        // and 12: from page 10 it leads to 11, and from page 12 back to 9. A letter with a single
        // page leads to that page from anywhere.
        const auto next = std::ranges::upper_bound(positions, m_page);
        m_page = next == positions.end() ? positions.front() : *next;
        // turnPage() goes by `m_page`, which therefore has to be set before this call.
        turnPage();
        refreshform();
        return true;
    }

    bool keyPressed(const QKeyEvent& key) override
    {
        // The access keys are tried first. Ctrl with PgUp or Del is handled only while a page has
        // registered its rows; on the other pages these keys go on to the base class.
        if (turnToPageOf(key))
            return true;
        if (m_pagecontrol && key.modifiers() == Qt::ControlModifier) {
            if (key.key() == Qt::Key_PageUp) {
                perform([this] { add(*m_pagecontrol); });
                return true;
            }
            if (key.key() == Qt::Key_Delete) {
                perform([this] { remove(*m_pagecontrol); });
                return true;
            }
        }
        return tmqform::keyPressed(key);
    }

    // A refresh writes pending edits to the tables, so refreshform() also stores.
    void refreshed() override { storeAll(); }

    void ok()
    {
        // The rows and the settings are both stored before the window is left. This is the only
        // place in the form that saves the settings of the price categories.
        storeAll();
        saveMsSys();
        nvexit();
    }

    // Covers leaving without "Ok": the rows of the tables are still stored, but saveMsSys() is not
    // called.
    void unload() override { storeAll(); }
};

} // namespace

void registerBasicParameters()
{
    // The name under which openForm() can find this window.
    registerForm<tmqbasisparam>(forms::paramet);
}

} // namespace quendral
