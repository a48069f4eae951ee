/*
 * Judges what a driver typed at the badge terminal. TerminalInputs first asks hasBuiltInCheck()
 * whether an input's identification has a function here; if so, cyclus_inputkeybadge_check() runs
 * it at once, and otherwise startSiteCheck() runs the site's script and siteVerdict() translates
 * its result later. Both routes end in an InputVerdict: an entry, a refusal code, or neither, in
 * which case the caller falls back on the input's own `notFound` text. Some checks also write to
 * the passage, and later inputs depend on that, so the order of asking matters.
 */
#include "stations/cycle/terminal/input_checks.h"

#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "platform/base/files.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/containers.h"
#include "schema/klpx.h"
#include "schema/orders.h"
#include "schema/silo.h"
#include "schema/transp.h"
#include "weighing/rules/records/labels.h"

#include <QFileInfo>

namespace quendral {
namespace {

constexpr int codeWidth = 6;
constexpr int orderWidth = 8;
constexpr auto containerRequired = "Badge Input.Container verplicht";

InputVerdict accepted(const QString& result, const QString& description)
{
    return {TerminalEntry{result, description}};
}

// The "no registration" code is compared before any product is looked up, and an empty answer
// cannot match it. The flag set here makes TerminalInputs::take() end the walk with NoRegistration
// instead of storing the entry.
InputVerdict checkProduct(Passage& passage, const QString& typed)
{
    const QString code = Decimal::leading(typed).toString(0);
    if (!typed.isEmpty() && code == sysvar.autocyclus_produkt_geenregistratie.trimmed()) {
        passage.entries.sel_geen_registratie = true;
        return accepted(code, "Geen registratie");
    }
    const auto chosen = chooseProduct(passage.row.soort, code);
    if (!chosen)
        return {};
    if (chosen->product.av_buiten_gebruik)
        return {.refusal = "Badge Input.Produkt buiten gebruik"};
    if (sysvar.controlefirma && chosen->product.av_firma != passage.card.bd_firma)
        return {.refusal = "Badge Input.Produkt ongeldig voor firma"};
    // Written only after the refusals above, so that a refused product leaves the kind as it was.
    // The site and silo checks read this kind afterwards.
    passage.row.soort = chosen->soort;
    return accepted(code, chosen->product.av_oms);
}

InputVerdict checkSite(Passage& passage, const QString& typed)
{
    const QString code = NullLead(typed, codeWidth);
    const auto name = siteName(passage.row.soort, code);
    return name ? accepted(code, *name) : InputVerdict();
}

InputVerdict checkCmr(Passage&, const QString& typed)
{
    return typed.isEmpty() ? InputVerdict() : accepted(typed, "OK");
}

InputVerdict checkCustomer(Passage&, const QString& typed)
{
    // The answer is tried as the customer's own code first and as his external number second. The
    // entry holds `kl_cod` in both cases, so what follows need not know which of the two was
    // typed.
    auto customer = find(Klpx::code, NullLead(typed, codeWidth));
    if (!customer && !typed.isEmpty())
        customer = find(Klpx::extklnr, typed.toUpper());
    return customer ? accepted(customer->kl_cod, RemoveLeadingZeros(customer->kl_cod) + ' ' + customer->kl_nam)
                    : InputVerdict();
}

InputVerdict checkSilo(Passage& passage, const QString& typed)
{
    const auto silo = find(Silo::code, NullLead(typed, codeWidth));
    if (!silo || silo->sl_silonr < 0)
        return {};
    const int soort = passage.row.soort;
    // The silo holds a product for each kind of weighing, so the kind must be settled before this
    // point.
    passage.row.product = soort == Soort::Aanvoer  ? silo->sl_prav
                          : soort == Soort::Afvoer ? silo->sl_praf
                                                   : silo->sl_prod;
    // The condition of the HOEVEELHEID input reads this flag, so the quantity must be asked after
    // the silo. Silo number 0 is accepted but asks no quantity.
    passage.entries.asksQuantity = soort == Soort::Afvoer && silo->sl_silonr != 0;
    return accepted(silo->sl_nr, silo->sl_oms);
}

InputVerdict checkQuantity(Passage&, const QString& typed)
{
    // Both limits are themselves allowed: with limits of 500 and 25000, the answers 500 and 25000
    // pass and 499 does not.
    const Decimal kg = Decimal::leading(typed);
    if (kg < sysvar.autocyclus_silomingevraagd || kg > sysvar.autocyclus_silomaxgevraagd)
        return {};
    return accepted(kg.toString(0), kg.toString(0) + " kg");
}

/// A container finds its first weighing, whatever badge opened that.
InputVerdict checkTruckContainer(Passage& passage, const QString& typed)
{
    if (typed.isEmpty())
        return {.refusal = containerRequired};
    passage.entries.grossweighttar = passage.knownTare();
    // When an open weighing is found, the passage continues under the badge of that weighing, and
    // "(2)" tells the driver so. Typing "ab1" stores "AB1" and shows "Con ab1 (2)".
    const auto open = find(Weeg2::info1, passage.card.bd_soort, typed.toUpper());
    if (open)
        passage.row.badge = open->wg_badge;
    return accepted(typed.toUpper(), "Con " + typed + (open ? " (2)" : ""));
}

// One answer can name two containers, separated by spaces. "12 34" looks up both; "12" and "12 0"
// look up only the first, because a second word with a leading number of zero is left out.
InputVerdict checkContainers(Passage& passage, const QString& typed)
{
    const QStringList words = typed.toUpper().split(u' ', Qt::SkipEmptyParts);
    QStringList numbers{RemoveLeadingZeros(words.value(0))};
    if (numbers.first().isEmpty())
        return {.refusal = containerRequired};
    if (passage.card.bd_klt.isEmpty())
        return {};
    if (!Decimal::leading(words.value(1)).isZero())
        numbers << RemoveLeadingZeros(words[1]);

    QStringList codes, names;
    // It is all or nothing: one number unknown for this customer refuses the whole answer. Codes
    // are joined by a space and names by a slash.
    for (const QString& number : numbers) {
        const auto container = find(Containers::klant, passage.card.bd_klt, number);
        if (!container)
            return {};
        codes << container->con_code;
        names << container->con_oms;
    }
    return accepted(codes.join(u' '), names.join(u'/'));
}

InputVerdict checkTransporter(Passage&, const QString& typed)
{
    const auto transporter = find(Transp::code, typed);
    return transporter ? accepted(transporter->tr_cod, transporter->tr_naam.toLower()) : InputVerdict();
}

InputVerdict checkOrder(Passage&, const QString& typed)
{
    const auto order = find(Orders::code, NullLead(typed, orderWidth));
    if (!order)
        return {};
    if (order->od_afgesloten)
        return {.refusal = "Badge Input.Order is afgesloten"};
    return accepted(order->od_nr, "Order " + RemoveLeadingZeros(order->od_nr));
}

using Check = InputVerdict (*)(Passage&, const QString&);

// Keys must be in capitals, as setColumn() capitalises the identifications of the site's file.
// PASWOORD is absent because TerminalInputs checks it in the background before it would get here.
const QHash<QString, Check>& builtInChecks()
{
    static const QHash<QString, Check> checks{
        {"PRODUKT", checkProduct},
        {"WERF", checkSite},
        {"CMR", checkCmr},
        {"KLANT", checkCustomer},
        {"SILO", checkSilo},
        {"HOEVEELHEID", checkQuantity},
        {"INFO1", checkTruckContainer},
        {"CONTAINER", checkContainers},
        {"TRANSP", checkTransporter},
        {"ORDER", checkOrder},
    };
    return checks;
}

constexpr auto siteScript = "inputskeybadge.lua";

} // namespace

InputVerdict cyclus_inputkeybadge_check(Passage& passage, const TerminalInput& input, int, const QString& typed)
{
    const Check check = builtInChecks().value(input.identification);
    return check ? check(passage, typed) : InputVerdict();
}

bool hasBuiltInCheck(const TerminalInput& input)
{
    return builtInChecks().contains(input.identification);
}

std::unique_ptr<IsolatedScript> startSiteCheck(const QString& identification, int place, const QString& typed,
                                               IsolatedScript::Done done)
{
    // The file is looked up and read for each answer, so a changed script counts from the next
    // answer on. Without the file the caller gets null and refuses the answer.
    const QString path = appl.path(siteScript);
    if (!QFileInfo::exists(path))
        return nullptr;
    auto script = std::make_unique<IsolatedScript>();
    script->bindValue("identification", identification);
    script->bindValue("row", place);
    script->bindValue("typed", typed);
    script->start(readTextFile(path), siteScript, std::move(done));
    return script;
}

// "@Badge Input.Werf" becomes a refusal with code "Badge Input.Werf"; other text becomes the
// description of the typed answer. A lone "@" gives an empty refusal, which the caller treats as
// "not found".
InputVerdict siteVerdict(const Value& result, const QString& typed)
{
    if (result.isEmpty())
        return {};
    const QString text = result.toString();
    return text.startsWith(u'@') ? InputVerdict{.refusal = text.mid(1)} : accepted(typed, text);
}

} // namespace quendral
