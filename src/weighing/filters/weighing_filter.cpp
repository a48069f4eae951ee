/*
 * Builds the inputs that the weighing filter dialogs have in common and turns what they hold into
 * terms of a filter text. The inputs are bound directly to members, so the term functions read the
 * current choices when OK calls make_query(). Inputs made through tag() carry their own field and
 * term function, and taggedTerms() walks them when the filter is made. A choice that leaves
 * everything in gives an empty term. At the end the dialogs are tied to the names under which they
 * open.
 */
#include "weighing/filters/weighing_filter.h"

#include "lib/settings/sysvar.h"
#include "platform/expr/expression.h"
#include "schema/codes/weighing.h"
#include "schema/prttkt.h"
#include "ui/search/search.h"
#include "weighing/filters/filter_terms.h"
#include "weighing/filters/fltweegqerna.h"
#include "weighing/filters/tmqweeg_consultatie_filter.h"
#include "weighing/form_names.h"
#include "weighing/inputs/kind_inputs.h"
#include "weighing/rules/passage/defaults.h"

namespace quendral {
namespace {

// Shared by the text, search and product inputs; listInput() sets no limit of its own.
constexpr int longestText = 60;

} // namespace

WeighingFilter::WeighingFilter() : tmqform("Selectie Weegbestand", {.windowing = {.modal = true}})
{
    // Set before the dialog opens, because the cancel button gets no handler here that would set a
    // result.
    setResult("");
}

Layout WeighingFilter::dialog(const Layout& pages)
{
    // The order matters: make_query() is not const, so dates that it adjusts are the ones handed
    // to setListPeriod(). The filter text is fixed before confirmed() runs, so inputs changed
    // there no longer reach it.
    const auto ok = [this] {
        setResult(make_query());
        setListPeriod(selectie_vandatum, selectie_totdatum);
        confirmed();
    };
    return Column{pages, Buttons{okButton(ok).shortcut(Qt::Key_PageDown), cancelButton()}};
}

Layout WeighingFilter::periodInputs(const QString& caption)
{
    return Across{dateField(caption, selectie_vandatum).named("selectie_vandatum"),
                  dateField("tot", selectie_totdatum).named("selectie_totdatum")};
}

Layout WeighingFilter::either(const QString& heading, const QString& name, int& value, const QString& first,
                              const QString& second)
{
    // The options count from 1, which makes "Alle wegingen" the value `all` (3), for which
    // termOf() gives no term. Another option before it would break that.
    return Group{heading, options({}, value, {first, second, "Alle wegingen"}).named(name).vertical()};
}

Layout WeighingFilter::stateChoices(const Layout& second, const Layout& third)
{
    // The chosen position is compared with wg_soort as it is, so the first four options must keep
    // the order of the kind codes, and the fifth must stay equal to allKinds.
    const Layout kind =
        Group{"Soort wegingen",
              options({}, selectie_soort,
                      {"$_term.aanvoer", "$_term.afvoer", "$_term.intern", "$_term.derden", "$_term.alle wegingen"})
                  .named("selectie_soort")
                  .vertical()};
    // The choices for m3 and orders are shown only with sysvar.qernam3. Both start at `all`, so a
    // hidden one adds no term unless a dialog sets it. selectie_gefactureerd gets no input here
    // although stateTerms() reads it.
    return Columns{
        Column{either("Status \"Afgewerk\"", "selectie_status", selectie_status, "Enkel niet afgewerkte wegingen",
                      "Enkel afgewerkte wegingen"),
               kind},
        Column{either("Status \"Export\"", "selectie_export", selectie_export, "Enkel reeds geëxporteerde wegingen",
                      "Enkel niet geëxporteerde wegingen"),
               second,
               either("Wegingen in kg/m3", "selectie_m3", selectie_m3, "Enkel wegingen in kg", "Enkel wegingen in m3")
                   .onlyIf(sysvar.qernam3)},
        Column{either("Weigeringsregister", "selectie_weigering", selectie_weigering, "Enkel geweigerde wegingen",
                      "Enkel niet geweigerde wegingen"),
               either("Orders", "selectie_orders", selectie_orders, "Enkel wegingen gekoppeld aan een order",
                      "Enkel wegingen zonder order")
                   .onlyIf(sysvar.qernam3),
               third}};
}

Layout WeighingFilter::firmInput()
{
    return choice("$_term.firma", selectie_firma, firmChoices)
        .named("selectie_firma")
        .allowEmpty()
        .width(inputWidth)
        .stretch();
}

Layout WeighingFilter::densityInputs()
{
    // The check holds a reference to the member, so it tests the current value and not that of the
    // moment when the input was made. Zero passes, since densityTerm() reads two zeros as no
    // filter.
    const auto bound = [this](const QString& caption, const QString& name, Decimal& value) -> tmqtextbox& {
        return field(caption, value).named(name).mask("999999.99").valid([&value] {
            return value < 0 ? translated("De waarde mag niet negatief zijn") : QString();
        });
    };
    return Across{bound("Soorterlijk gewicht", "gwm3van", gwm3van), bound("tot", "gwm3tot", gwm3tot).unit("kg/m3")};
}

QString WeighingFilter::termOf(int value, const QString& first, const QString& second)
{
    // With "wg_transfer" and "NOT wg_transfer", 1 gives the first, 2 the second, and 3 or any
    // other number an empty text.
    return value == 1 ? first : value == 2 ? second : QString();
}

QString WeighingFilter::stateTerms() const
{
    // The pairs follow the numbering of the options, not a fixed positive and negative order:
    // selectie_m3 at 1 means kg and so negates wg_wgm3. As selectie_weigering starts at 2, an
    // untouched dialog already leaves out refused weighings.
    QStringList terms{
        termOf(selectie_status, equalTerm("wg_status", WeegStatus::Open), equalTerm("wg_status", WeegStatus::Complete)),
        termOf(selectie_export, "wg_transfer", "NOT wg_transfer"),
        termOf(selectie_gefactureerd, "wg_gefact", "NOT wg_gefact"),
        isKind(selectie_soort) ? "(wg_soort = " + literal(selectie_soort) + ')' : QString(),
        termOf(selectie_m3, "NOT wg_wgm3", "wg_wgm3"),
        termOf(selectie_orders, "NOT EMPTY(wg_order)", "EMPTY(wg_order)"),
        termOf(selectie_weigering, "wg_geweigerd", "NOT wg_geweigerd")};
    return joinedTerms(terms);
}

QString WeighingFilter::densityTerm() const
{
    // One filled bound is enough for a term: 0 and 1800 ask for densities from 0 to 1800.
    if (gwm3van.isZero() && gwm3tot.isZero())
        return {};
    // The inputs take two decimals but the term uses whole numbers, so 1799.60 is compared as
    // 1800.
    return betweenTerm("wg_gwm3", gwm3van.rounded(0), gwm3tot.rounded(0));
}

QString WeighingFilter::firmTerm() const
{
    return selectie_firma > 0 ? "(wg_firma = " + literal(selectie_firma) + ')' : QString();
}

WeighingFilter::Tagged& WeighingFilter::tag(Operand field, Term term)
{
    // References to the new entry are kept by the inputs, and adding at the end of a deque leaves
    // earlier references valid; a vector could move its entries. Tagging one field twice gives two
    // entries, each with its own term.
    return m_tagged.emplace_back(Tagged{field.field->name, term});
}

QString WeighingFilter::taggedTerms() const
{
    QStringList terms;
    for (const Tagged& tagged : m_tagged) {
        const QString term = tagged.term(tagged.field, tagged.value);
        // An empty input must stay empty when it is inverse, or a lone "NOT " would end up in the
        // filter.
        terms << (tagged.inverse && !term.isEmpty() ? "NOT " + term : term);
    }
    return joinedTerms(terms);
}

tmqkeyinput& WeighingFilter::codeInput(const QString& caption, Operand field, const Lookup& lookup)
{
    // The input writes into the tagged value itself, so nothing has to be copied before
    // taggedTerms() reads it.
    return codeInput(caption, tag(field, equalTerm).value, lookup).named(field.field->name);
}

tmqkeyinput& WeighingFilter::codeInput(const QString& caption, QString& code, const Lookup& lookup)
{
    return key(caption, code, lookup).upper().width(8).descriptionWidth(12);
}

tmqcombo& WeighingFilter::printSettingInput(QString& code)
{
    // This code is not tagged, so taggedTerms() never sees it.
    return choice("$_term.afdrukinstellingen", code, rowsOf(&Prttkt::pt_code, &Prttkt::pt_naam))
        .named("selectie_afdruk")
        .norequery()
        .allowEmpty()
        .width(inputWidth)
        .stretch();
}

tmqtextbox& WeighingFilter::textInput(const QString& caption, Tagged& tagged)
{
    return field(caption, tagged.value).named(tagged.field).maxLength(longestText).width(inputWidth).stretch();
}

tmqkeyinput& WeighingFilter::searchInput(const QString& caption, Tagged& tagged, const Lookup& lookup, Operand returned)
{
    return key(caption, tagged.value, lookup)
        .named(tagged.field)
        .free()
        .nulllead(false)
        .opzreturn(returned)
        .maxLength(longestText)
        .width(inputWidth)
        .stretch();
}

tmqcombo& WeighingFilter::listInput(const QString& caption, Tagged& tagged, QStringList (*texts)())
{
    return choice(caption, tagged.value, texts)
        .named(tagged.field)
        .norequery()
        .allowInput()
        .width(inputWidth)
        .stretch();
}

tmqtextbox& WeighingFilter::productInput(const QString& caption, QString& text, bool byName)
{
    tmqtextbox& input = field(caption, text).maxLength(longestText).width(inputWidth).stretch();
    // The kind is read when F2 is pressed, so a later change of selectie_soort is followed. With
    // all kinds chosen no search opens, and a search without a result leaves the typed text alone.
    // `input` refers to the control itself and not to a local, so the handler can use it after
    // this function has returned.
    return input.toolTip("F2 zoekt in de produkten van de gekozen soort").onKey(Qt::Key_F2, [this, &input, byName] {
        const Lookup& products = productLookup(selectie_soort);
        if (const auto chosen = isKind(selectie_soort) ? search(products) : std::nullopt)
            input.setValue(byName ? products.descriptionOf(chosen->record) : chosen->key);
    });
}

void registerWeighingFilters()
{
    registerForm<tmqweeg_consultatie_filter>(forms::weeg_consultatie_filter);
    registerForm<tmqweeg_consultatie_filter_qerna>(forms::qerna_weeg_consultatie_filter);
    registerForm<fltweegqerna>(forms::fltweegqerna);
    // The same class and the same default line as the form above, under a second name.
    registerForm<fltweegqerna>(forms::fltweegqernaperwolden);
    // Needs a factory of its own because the constructor gets an argument.
    registerForm(forms::fltweegqernamzx, [] { return std::make_unique<fltweegqerna>(fltweegqerna::Line::Mostal); });
}

} // namespace quendral
