// The order form "order": customer orders with their sections and lines, which become delivery notes.

#include "invoicing/articles/sorted_choices.h"
#include "invoicing/documents/document_form.h"
#include "invoicing/form_names.h"
#include "invoicing/orders/dimensions_dialog.h"
#include "invoicing/orders/orders.h"
#include "invoicing/procedures/order_to_note.h"
#include "invoicing/rules/customer_terms.h"
#include "invoicing/rules/document_lines.h"
#include "invoicing/rules/document_number.h"
#include "invoicing/rules/document_search.h"
#include "invoicing/rules/order_print.h"
#include "invoicing/rules/order_rules.h"
#include "lib/appl/code_lists.h"
#include "lib/customers/customer_prices.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "masterdata/form_names.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/agpx.h"
#include "schema/bwpx.h"
#include "schema/f_arpx.h"
#include "schema/f_dopx.h"
#include "schema/f_grpx.h"
#include "schema/f_hopx.h"
#include "schema/f_ropx.h"
#include "schema/klpx.h"
#include "schema/mntpx.h"
#include "schema/rkpx.h"
#include "schema/transp.h"
#include "ui/search/column_search.h"

namespace quendral {
namespace {

// Tells the shared document form which member of the order's header, line and section records
// plays which part, so that the base class can work on them without knowing the tables. Numbering
// and direct search use the same documentNumberDigits as the number box in layout(); a different
// width in one of them would make the same order number look different there.
const DocumentTraits<F_hopx, F_dopx, F_ropx> customerOrder{
    .caption = "Klantenorder",
    .lookup = F_hopx::lookup,
    // The long captions of the right-hand column wrap, so that the order fits beside the stations.
    .options = {.windowing = {.captionWidth = 14},
                .numbering = {.allowkeyinput = false, .nullleadpos = documentNumberDigits},
                .actions = {.firstfieldfocus = "keyNummer"},
                .printing = {.afdform = forms::prtord, .printdoc = true},
                .direct_search = {.enable = true, .nullleadpos = documentNumberDigits}},
    .number = &F_hopx::ho_nr,
    .customer = &F_hopx::ho_klt,
    .currency = &F_hopx::ho_mnt,
    .language = &F_hopx::ho_taal,
    .date = &F_hopx::ho_dat,
    .account = &F_hopx::ho_stimp,
    .vat = &F_hopx::ho_stbtw,
    .commission = &F_hopx::ho_stkom,
    .withLines = &F_hopx::ho_detail,
    .fiscal = &F_hopx::ho_fisk,
    .printed = &F_hopx::ho_afd,
    .lineDocument = &F_dopx::do_nr,
    .lineNumber = &F_dopx::do_det,
    .lineSection = &F_dopx::do_rnr,
    .lineVat = &F_dopx::do_btw,
    .lineAccount = &F_dopx::do_imp,
    .linePrintsDetail = &F_dopx::do_afddet,
    .lineDescription = &F_dopx::do_oms,
    .linePrice = &F_dopx::do_vkp,
    .lineSizes = {&F_dopx::do_afm1, &F_dopx::do_afm2, &F_dopx::do_afm3},
    .lineSizeNames = {&F_dopx::do_maat1, &F_dopx::do_maat2, &F_dopx::do_maat3},
    .lineMultiplier = &F_dopx::do_verm,
    .lineContentUnit = &F_dopx::do_eenh,
    .sectionDocument = &F_ropx::ro_nr,
    .sectionCode = &F_ropx::ro_rnr,
    .sectionName = &F_ropx::ro_oms,
    .sectionPrintsPrices = &F_ropx::ro_afdpr,
    .sectionPrintsDetail = &F_ropx::ro_afddet,
    .inDossierCurrency = false,
};

// Adds to the shared document form what is particular to orders. The header r comes first: a
// customer brings its terms, and lines can be added once customer and currency are filled in. A
// line then goes through article, quantity with dimensions, and price, and okLine() ends it. The
// hooks at the end tie saving, creating and deleting to the last prices, the selection form and
// the history. Steps that may change the stored order outside this form are followed by
// nvreread().
class OrderForm final : public DocumentForm<F_hopx, F_dopx, F_ropx> {
public:
    OrderForm() : DocumentForm(customerOrder)
    {
        // A line is no line until it has a description, a price or a quantity; it starts as the order rules say.
        const auto isEmpty = [](const F_dopx& line) {
            // Group, article and unit do not count here: a new line with just a group is still
            // empty. Content and quantity are both tested, as the quantity is worked out from the
            // content when its box is left.
            return isBlank(line.do_oms) && line.do_vkp == 0 && line.do_inhoud == 0 && line.do_aant == 0;
        };
        // The two filters differ on purpose: linefilter also wants the line to be new, so a stored
        // line whose fields were cleared does not match it, while lastlinefilter looks at the
        // contents alone. setkey and updaterecproc pass the header r along, because the starting
        // values and the booking of a line depend on its order.
        lines.copyfields({&F_dopx::do_grc})
            .lastlinefilter(isEmpty)
            .linefilter([isEmpty](const F_dopx& line) { return line.isNew() && isEmpty(line); })
            .new_before([this] { return mayAddLines(); })
            .setkey([this](F_dopx& line) { newOrderLine(line, r); })
            // It books what a line changed, and changes none: a line as it was read has nothing to book.
            .updaterecproc([this](F_dopx& line, const F_dopx& old) { bookOrdered(line, old, r); },
                           [](const F_dopx&) { return false; });
        // Making a delivery note rereads the order afterwards, so the action is offered while
        // browsing, when there are no edits on the screen that the reread would replace.
        const auto browsing = [this] { return status() == FormStatus::Browse; };
        addAction(
            "Maak LevBon", [this] { makeDeliveryNote(); }, browsing);
        // The purge may have deleted the very order on display, hence the reread.
        addAction("Uitzuiveren", [this] {
            runForm(forms::cleanord);
            nvreread();
        });
        addAction("Lijst open orders", [] { runForm(forms::prtopord); });
        addAction("Productie planning", [] { runForm(forms::prtordpla); });
        // Needs the history setting as well as browsing. The function is asked anew, so it follows
        // both the form's status and the setting.
        addAction(
            "Historiek orders", [] { runForm(forms::prtohist); },
            [this] { return status() == FormStatus::Browse && sysvar.ordhist; });
    }

private:
    // Filled by detailPage() through as(). It is null until the layout has been built, and
    // okLine() uses it without a check.
    tmqdatadetail* m_lineBlock = nullptr;
    /// The section chosen in the line's list, which only shows the sections.
    QString m_section;
    // Carries the user's answer from beforedelete() to nvupddel(), and is set anew at the start of
    // each deletion.
    bool m_toHistory = false;

    // Number, customer name and currency stand above the pages, so they stay in sight whichever
    // page is open.
    Layout layout() override
    {
        return Column{
            Across{masterKey("Order", r.ho_nr)
                       .named("keyNummer")
                       .mask(QString(documentNumberDigits, u'9'))
                       .nullleadpos(documentNumberDigits)
                       .focusWhenReadOnly(),
                   label([this] { return r.ho_naam; }).named("lblNaam").bold().stretch(),
                   label([this] { return currencyName(); }).named("lblMunt")},
            Pages{customerPage(), sectionsPage(), detailPage()},
        };
    }

    Layout customerPage()
    {
        // True as long as ho_detail is not set, and it enables the fields that use it: currency,
        // account, VAT code and the fiscal ones. Once ho_detail is set they are locked, because
        // lines take over or are priced by these values, and a change in the header would leave
        // the existing lines behind.
        const auto frozen = [this] { return !r.ho_detail; };
        // The settings given to onlyIf are plain values, read while the layout is being built; a
        // change of ms_kommissie or sysvar.transgeg shows when the form is built again. The
        // functions given to enabledWhen can be asked again while the form is open.
        return Page{
            "Klant",
            Columns{
                Column{
                    heading("Klantgegevens"),
                    key(r.ho_klt, Klpx::lookup)
                        .named("keyKlant")
                        .dataform(forms::klanten)
                        .descriptionWidth(20)
                        .changed([this] { takeCustomer(); }),
                    choice(r.ho_mnt, [] { return sortedRows(&Mntpx::mt_cod, &Mntpx::mt_oms); })
                        .named("cbxMunt")
                        .enabledWhen(frozen),
                    field(r.ho_bh).width(24),
                    choice(r.ho_bvw, rowsInLanguage(&Bwpx::bw_cod, &Bwpx::bw_oms, &Bwpx::bw_omsf, true))
                        .named("cbxBetalingsvw")
                        .allowEmpty(),
                    spinner(r.ho_kkon, 0, 100).named("txtKkon").mask("99.99").width(5).onlyIf(!ms_fakinc),
                    field(r.ho_ref).maxLength(38).width(24),
                    choice(r.ho_agent, [] { return sortedRows(&Agpx::ag_cod, &Agpx::ag_naam); })
                        .named("cbxAgent")
                        .allowEmpty()
                        .onlyIf(ms_kommissie),
                    spinner(r.ho_stkom, 0, 99).mask("99.99").width(5).onlyIf(ms_kommissie),
                    spinner(r.ho_glkort, 0, 100).mask("99.99").width(5),
                    choice(r.ho_levad, [this] { return addressChoices(); }).named("cbxLeveradres").allowEmpty(),
                    field(r.ho_port).mask("99999999.99"),
                },
                Column{
                    field(r.ho_dat),
                    Across{field("Beloofde lev.termijn (WW/JJJJ)", r.ho_levww).named("txtLevww").mask("99"),
                           field("", r.ho_levjj).named("txtLevjj").mask("9999")},
                    key(r.ho_trans, Transp::lookup).named("keyTransporteur").descriptionWidth(16),
                    choice(r.ho_srt, lists::soort).named("cbxSoort").readOnly(),
                    Group{"Voor te stellen op detailniveau",
                          key(r.ho_stimp, Rkpx::lookup).named("keyImputatie").descriptionWidth(16).enabledWhen(frozen),
                          choice(r.ho_stbtw, lists::tbtw).named("cbxBtw").enabledWhen(frozen),
                          check(r.ho_fisk).enabledWhen(frozen).onlyIf(sysvar.fiskvert),
                          spinner("Btw % voor fiskale vertegenwoordiging", r.ho_fiskbtw, 0, 100)
                              .mask("999.99")
                              .width(6)
                              .enabledWhen(frozen)
                              .onlyIf(sysvar.fiskvert)},
                    Group{"Transport",
                          Across{field("Bruto gew", r.ho_bruto).mask("99999.99").unit("Kg"),
                                 field("Netto gew", r.ho_netto).mask("99999.99").unit("Kg")},
                          Across{field("# colli", r.ho_colli).mask("9999"), field("# paletten", r.ho_pal).mask("9999")}}
                        .onlyIf(sysvar.transgeg),
                },
            },
        }
            .as(m_customerPage);
    }

    Layout sectionsPage()
    {
        // The section's code stands in the list but has no box of its own below it, since
        // sectionChoices() offers that code to the lines as their link to the section. The page
        // stays in the layout without ms_rub, but is disabled.
        return Page{
            "Rubrieken",
            detail(sections, {column(&F_ropx::ro_rnr), column(&F_ropx::ro_oms).width(40)},
                   Column{field(sections->ro_oms), check("Afdruk prijzen", sections->ro_afdpr),
                          check("Afdruk detail", sections->ro_afddet), check("Afdruk titel", sections->ro_afdhf)})
                .named("rubriekenlijst")
                .toolTips("Nieuw rubriek toevoegen (CTRL -PgUp)", "Schrap deze rubriek (CTRL - DEL)",
                          "Nieuw rubriek tussenvoegen (CTRL - INS)")}
            .named("Rubrieken")
            .enabledWhen([] { return ms_rub; });
    }

    Layout detailPage()
    {
        // An article is found by group and code together. Changing the group under a filled
        // article would make the line point to another article or to none, so the group is open
        // just while there is no article.
        const auto withoutArticle = [this] { return isBlank(lines->do_art); };
        // The order of the boxes follows what depends on what: group, article, content, price,
        // then the codes that end the line. The article can be replaced while the content is zero;
        // after that, quantity, dimensions and price belong to the article they were entered for.
        // Focus on the quantity box notes the content as it was, which leaveQuantity() compares
        // with on the way out. The wrapped controls near the end are the ones where Enter, and on
        // the last one Tab, closes the line.
        const Column fields{
            choice(lines->do_grc, [] { return sortedRows(&F_grpx::gr_cod, &F_grpx::gr_oms, true); })
                .named("cbxGroep")
                .allowEmpty()
                .enabledWhen(withoutArticle),
            key("Artikel", lines->do_art, F_arpx::lookup)
                .named("keyArtikel")
                .tablegroep(lines->do_grc)
                .retgroep()
                .enabledWhen([this] { return isBlank(lines->do_art) || lines->do_inhoud == 0; })
                .valid([this] { return refuseCancelled(); })
                .changed([this] { takeArticle(lines.operator*(), r, article()); }),
            memo(lines->do_oms).named("txtOms").lines(2),
            Across{field("#", lines->do_inhoud)
                       .named("txtAantal")
                       .maskFrom([this] { return quantityMask(); })
                       .onFocus([this] { m_contentOnEntry = lines->do_inhoud; })
                       .valid([this] { return leaveQuantity(); }),
                   field("", lines->do_nulev).named("txtNulev").maskFrom([this] { return quantityMask(); }),
                   field("<= Aantal stuks besteld", lines->do_stuks)
                       .named("txtStuks")
                       .mask("99999999.999")
                       .visibleWhen([this] { return lines->do_hoev; })
                       .onlyIf(ms_hoev)},
            Across{field(lines->do_vkp)
                       .named("txtPrijs")
                       .price([this] { return lines->do_btw; })
                       .currency([this] { return r.ho_mnt; })
                       .changed([this] { rememberPrice(); }),
                   field("Kort", lines->do_kort).named("txtKorting").mask("999.99"),
                   choice(lines->do_vke, [this] { return unitChoices(); }).named("cbxEenheid").allowEmpty()},
            Across{
                leavingActsAsOk(
                    choice(lines->do_btw, lists::tbtw).named("cbxBtwLijn").visibleWhen([this] { return !r.ho_fisk; }),
                    ms_vastimp && !ms_kommissie),
                leavingActsAsOk(key("Impu", lines->do_imp, Rkpx::lookup).named("keyImpu"), !ms_kommissie)
                    .onlyIf(!ms_vastimp),
                leavingActsAsOk(field("Kom.", lines->do_kom).named("txtKom").mask("99.99"), true).onlyIf(ms_kommissie)},
            Across{check("Afdruk onderl. detail", lines->do_afddet).named("chkAfddet"),
                   field("Levering", lines->do_levww).named("txtLevwwLijn").mask("99"),
                   field("", lines->do_levjj).named("txtLevjjLijn").mask("9999"),
                   choice("Rubriek", m_section, [this] { return sectionChoices(); })
                       .named("cbxRubriek")
                       .allowEmpty()
                       .onlyIf(ms_rub)},
        };
        // The stock boxes look the article up for the current line and fall back on an empty
        // record, so a line of free text shows that record's initial figures instead of failing.
        // The first total covers the lines; the second is also worked out from the header, which
        // holds the discount and the postage, and appears when one of these is above zero. Without
        // them it would add nothing to the first.
        return Page{
            "Detail",
            detail(lines,
                   {column("Omschrijving", &F_dopx::do_oms).width(40), column("Aantal", &F_dopx::do_aant),
                    column(&F_dopx::do_vke), column(&F_dopx::do_vkp), column("Kort", &F_dopx::do_kort)},
                   fields)
                .named("lijnen")
                .autocreatefirstline()
                .toolTips("Nieuw lijn toevoegen (CTRL - PgUp)", "Schrap deze lijn (CTRL - DEL)")
                .stepButtons("Eén lijn omhoog", "Eén lijn omlaag")
                .okWith([this] { okLine(); })
                .as(m_lineBlock),
            Across{
                Group{"Voorraad",
                      Across{shown("Voorraad", [this] { return Value(article().value_or(F_arpx()).ar_vor); })
                                 .named("txtVoorraad")
                                 .mask("99999999"),
                             shown("Lev bestel", [this] { return Value(article().value_or(F_arpx()).ar_ilb); })
                                 .named("txtLevBestel")
                                 .mask("99999999"),
                             shown("Klt bestel", [this] { return Value(article().value_or(F_arpx()).ar_ibo); })
                                 .named("txtKltBestel")
                                 .mask("99999999")}},
                Group{
                    "Laatste prijs",
                    Across{shown("Laatste prijs", [this] { return Value(lastSale().price); }).named("txtLaatstePrijs"),
                           shown("Datum", [this] { return Value(lastSale().date); }).named("txtLaatsteDatum"),
                           shown("Aantal", [this] { return Value(lastSale().quantity); }).named("txtLaatsteAantal"),
                           shown("Kort", [this] { return Value(lastSale().discount); }).named("txtLaatsteKorting")}}
                    .visibleWhen([this] { return hasLastPrice(); }),
            },
            Across{
                label([this] { return translated("Totaal") + " : " + total().toString(2); }).named("lblTotaal").bold(),
                // The confirmation takes off the global discount and adds the postage below its lines.
                label([this] {
                    return translated("Afgedrukt, met globale korting en port :") + " " +
                           orderPrintedTotal(r, lines.all()).toString(2);
                })
                    .named("lblTotaalAfdruk")
                    .visibleWhen([this] { return r.ho_glkort > 0 || r.ho_port > 0; })
                    .stretch()},
        };
    }

    /// Enter, and also Tab on the last of the VAT code, account and commission that the form shows, end the line
    /// as "Ok" does.
    template <class C>
    C& leavingActsAsOk(C& control, bool alsoTab)
    {
        // The focus moves first, so that the box's own checks run and its value has arrived in the
        // line before okLine() looks at it. When the focus cannot move, the line is not ended. Tab
        // passes LeftBy::Enter too, so both keys take the same path.
        const auto okAfterLeaving = [this] {
            if (moveFocus(LeftBy::Enter))
                okLine();
        };
        // Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter, so
        // both are bound.
        control.onKey(Qt::Key_Return, okAfterLeaving).onKey(Qt::Key_Enter, okAfterLeaving);
        // Which box gets Tab depends on the settings: with commission it is the commission;
        // without it the account, or the VAT code when ms_vastimp leaves the account out. On the
        // earlier boxes Tab keeps its usual meaning of going to the next one.
        if (alsoTab)
            control.onKey(Qt::Key_Tab, okAfterLeaving);
        // Hands back the control it was given, so that callers can go on chaining calls such as
        // onlyIf.
        return control;
    }

    /// "Ok": a line wants its VAT code and its account; then on to the next line, at its group when it has no
    /// article yet, else at its description.
    void okLine()
    {
        // A fiscal order hides the VAT box, and ms_vastimp leaves out the account box. The code is
        // not demanded in those cases, since the focus would be sent to a box that is not there
        // and the line could not be ended.
        if (isBlank(lines->do_btw) && !r.ho_fisk)
            return focusOn(fieldOf(&F_dopx::do_btw));
        if (isBlank(lines->do_imp) && !ms_vastimp)
            return focusOn(fieldOf(&F_dopx::do_imp));
        // The step down comes before the test, because lines then stands for the next line and it
        // is that line's article that decides where the cursor goes.
        m_lineBlock->down();
        focusOn(isBlank(lines->do_art) ? fieldOf(&F_dopx::do_grc) : fieldOf(&F_dopx::do_oms));
    }

    // The header

    void takeCustomer()
    {
        // With an unknown customer code the terms already in the header stay as they are.
        if (const auto customer = find(Klpx::code, r.ho_klt))
            takeCustomerTerms(r, *customer);
    }

    // The lines

    bool mayAddLines() const
    {
        // Lines take their starting values and their price currency from the header, so both codes
        // must be there first. Returning false refuses the new line, after telling the user why.
        if (!isBlank(r.ho_klt) && !isBlank(r.ho_mnt))
            return true;
        Dsp_Message(translated("Er dient een klant en muntcode ingevuld te zijn voor u lijnen kan toevoegen"));
        return false;
    }

    // Looks up by the group and article that the current line holds at the time of the call, so
    // callers get the right record after the line or its article changes. Empty when there is no
    // such article, which they must allow for.
    std::optional<F_arpx> article() const { return find(F_arpx::arcod, lines->do_grc, lines->do_art); }

    // The last price belongs to a customer and an article together, with group and code joined by
    // articleKey(). Empty when this customer has none for the article.
    std::optional<LastPrice> lastSaleIfAny() const
    {
        return lastPrice(r.ho_klt, articleKey(lines->do_grc, lines->do_art));
    }
    // For the boxes that show a field of the last sale: they want a value also when there was no
    // sale.
    LastPrice lastSale() const { return lastSaleIfAny().value_or(LastPrice()); }
    // A line without an article is answered at once, without a lookup.
    bool hasLastPrice() const { return !isBlank(lines->do_art) && lastSaleIfAny().has_value(); }

    QString refuseCancelled()
    {
        // The text returned is the reason for refusing the article; an empty one lets it through.
        // A code that is not found is not refused here, as there is no type to judge.
        const auto found = article();
        if (!isBlank(lines->do_art) && found && found->ar_type == "G")
            return translated("Dit artikel is geannuleerd, het kan niet meer worden opgenomen in het order");
        return {};
    }

    QString quantityMask() const
    {
        // Eleven digits in all when there are decimals: 3 decimals give 99999999.999 and 2 give
        // 999999999.99. Without decimals the mask has eight digits and no point.
        const int decimals = quantityDecimals(article());
        return decimals <= 0 ? "99999999" : QString(11 - decimals, u'9') + "." + QString(decimals, u'9');
    }

    /// Every time the quantity is left: the dimensions of the article, what is to be delivered now, the quantity.
    QString leaveQuantity()
    {
        F_dopx& line = *lines;
        const auto found = article();
        // The tests stand in this order because found may be empty and must not be read then.
        // Dimensions come before the quantity, which is worked out from the line as they leave it.
        // They are gone through again at each leaving, also when the content did not change.
        const bool resized = found && !isBlank(found->ar_mtcod) && takeDimensions(forms::ingmato, *found);
        // With nullev on, what is to be delivered now goes back to zero each time. With it off, a
        // zero is filled with the full content: for a content of 10 it becomes 10, while a 4
        // entered for a part delivery stands.
        if (sysvar.nullev)
            line.do_nulev = 0;
        else if (line.do_nulev == 0)
            line.do_nulev = line.do_inhoud;
        // A quantity stands as it was written until its content or dimensions change: a line that is only passed
        // through keeps it, also one whose pieces were partly delivered.
        if (line.do_inhoud != m_contentOnEntry || resized)
            line.do_aant = orderLineQuantity(line, quantityDecimals(found));
        // Empty on every path: this step works out values and does not refuse the quantity.
        return {};
    }

    // Runs when the price box changes, not when the order is saved, unlike the last prices in
    // eventsave(). A line of free text has no article to keep a price under and is skipped.
    void rememberPrice()
    {
        if (!isBlank(lines->do_art))
            UpdKlPrijs(r.ho_klt, articleKey(lines->do_grc, lines->do_art), lines->do_vkp, r.ho_mnt, r.ho_dat);
    }

    // Built from the sections held by this form whenever the list is asked for, so it follows what
    // is entered on the sections page. The value is the section's code; the name is cut to 30
    // characters for display.
    Choices sectionChoices() const
    {
        Choices rows;
        for (const F_ropx& section : sections.all())
            rows.push_back({Value(section.ro_rnr), section.ro_oms.left(30)});
        return rows;
    }

    // Of the lines alone; orderPrintedTotal() gives the figure with global discount and postage.
    Decimal total() const { return orderLinesTotal(r, lines.all()); }

    // The hooks

    /// The last prices that the customer paid, for every line, with the order.
    void eventsave() override
    {
        // Lines without an article are left out, as the price is kept per customer and article.
        // The others are written at each save, whether or not they changed.
        for (const F_dopx& line : lines.all())
            if (!isBlank(line.do_art))
                UpdLtPrijs(r.ho_klt, articleKey(line.do_grc, line.do_art), line.do_vkp, line.do_kort, line.do_aant,
                           r.ho_mnt, r.ho_dat);
    }

    /// A new order is confirmed, or put on warehouse notes; these change its lines.
    void aftercreate() override
    {
        // The form gets just the order's number and so works on the stored order, which is why
        // this runs after the creation. Without the reread this form would go on with lines from
        // before the selection and could save them over the newer ones.
        runForm(forms::ordsel, {r.ho_nr});
        nvreread();
    }

    bool beforedelete() override
    {
        // With the history off, the question is not asked and the answer is false. Saying no does
        // not stop the deletion: it just means that no copy is kept.
        m_toHistory = sysvar.ordhist && confirm(translated("Order toevoegen aan historiek?"));
        return true;
    }

    void nvupddel(Stock stock) override
    {
        // The copy is made before the base class carries out the deletion, while the order and its
        // lines are still there to be copied.
        if (m_toHistory)
            copyToHistory(r);
        tmqdataform::nvupddel(stock);
    }

    void makeDeliveryNote()
    {
        // The reread does not wait for the message or depend on the number, so the form shows the
        // stored order in either case. An empty number means that no note was made, and then
        // nothing is announced.
        const QString number = OrderLvb(r);
        nvreread();
        if (!number.isEmpty())
            Dsp_Message(translated("Leveringsbon %1 is aangemaakt.").arg(number));
    }
};

} // namespace

// Registers the order form together with the dialogs, prints and lists that go with it. The form
// opens these by name through runForm(), so they must be registered before a user chooses one of
// its actions.
void registerCustomerOrders()
{
    registerSearch(forms::serord, [] {
        return ColumnSearch{.caption = "Opzoeken orders",
                            .index = F_hopx::code,
                            .columns =
                                documentSearchColumns(&F_hopx::ho_nr, &F_hopx::ho_naam, &F_hopx::ho_klt,
                                                      &F_hopx::ho_dat, &F_hopx::ho_ref, F_hopx::code, F_hopx::naam)};
    });
    registerForm<OrderForm>(forms::order);
    registerDimensionsDialogs();
    registerOrderPrint();
    registerOrderPrintSelection();
    registerOrderLists();
}

} // namespace quendral
