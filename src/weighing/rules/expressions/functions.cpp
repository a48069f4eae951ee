/*
 * Makes the calculations and lookups of the weighing module callable by name from expressions. The
 * small adapters here turn the arguments of an expression into the parameters of the C++
 * functions, and pick one value where those return a structure. Functions registered with
 * registerRowFunction can also read the row that the expression is evaluated on; weighingIn copies
 * what they need of it into a Weeg, so that they work on a list's row as on a stored weighing.
 * registerWeighingFunctions runs the groups and adds the edition values.
 */
#include "weighing/rules/expressions/functions.h"

#include "lib/appl/appl.h"
#include "lib/functions/functions.h"
#include "platform/db/data.h"
#include "platform/expr/scope.h"
#include "schema/weeg.h"
#include "weighing/rules/access/adr.h"
#include "weighing/rules/access/badges.h"
#include "weighing/rules/expressions/edition_values.h"
#include "weighing/rules/expressions/variables.h"
#include "weighing/rules/outside/vedizizu.h"
#include "weighing/rules/products/prices.h"
#include "weighing/rules/products/product.h"
#include "weighing/rules/products/surcharges.h"
#include "weighing/rules/records/deductions.h"
#include "weighing/rules/records/labels.h"
#include "weighing/rules/records/parties.h"
#include "weighing/rules/records/signature.h"
#include "weighing/rules/stock/soil.h"
#include "weighing/rules/stock/stock.h"

namespace quendral {
namespace {

constexpr FunctionKind lookup = FunctionKind::Lookup;

/// The weighing in scope, or that of one alias, as far as these functions read it. A list's row may lack any field.
Weeg weighingIn(const Scope& scope, const QString& alias = {})
{
    Weeg wg;
    // Only these fields are copied. When a function that gets this weighing starts to read another
    // field, its name must be added here, or the function sees the initial value of a new Weeg
    // instead.
    for (const char* name :
         {"wg_soort", "wg_prod", "wg_klt", "wg_lev", "wg_herkomst", "wg_bestem", "wg_grond", "wg_netres", "wg_gwm3",
          "wg_selectie1", "wg_selectie2", "wg_selectie3", "wg_selectie4", "wg_selectie5"}) {
        const Field& field = wg.table().field(name);
        // A field that the scope lacks keeps its initial value. With an alias, only the fields
        // under that alias are asked for, in lower case; without one, the alias is empty.
        if (const auto value = scope.read({alias.toLower(), field.name}))
            wg.set(field, field.fit(*value));
    }
    return wg;
}

Value productAttribute(Arguments a)
{
    const auto attribute = argumentAs<ProdInfo>(a[0]);
    // With three arguments the kind and the product come from the expression and the row is not
    // read. With fewer, both come from the weighing in scope.
    if (a.size() == 3)
        return prodInfo(attribute, a[1].integer(), a.code(2));
    const Weeg wg = weighingIn(a.scope());
    return prodInfo(attribute, wg.wg_soort, wg.wg_prod);
}

Value partOf(const Price& price, const Value& part)
{
    const std::array<Value, 4> parts{price.goods.amount, price.goods.unit, price.customerDiscount, price.siteDiscount};
    // Parts count from 1: 1 is the amount, 2 the unit, 3 the customer's discount and 4 the site's,
    // and no part means the amount. A part of 0 becomes -1, which as a size_t is far beyond the
    // array, so it gives an empty text just as 5 does.
    const size_t index = part.isEmpty() ? 0 : part.integer() - 1;
    return index < parts.size() ? parts[index] : QString();
}

/// After the kind come a language, the form (1 word, 2 sign) or both.
Value kindLabel(Arguments a)
{
    const bool withLanguage = a[1].type() == ValueType::Text;
    // A text in second place is the language, and the form then comes third; a number there is the
    // form itself. So (kind, 2) and (kind, "F", 2) give the sign, and (kind, 1) and (kind, "F")
    // the word. A third argument of 1 overrules a 2 in second place. The language has no effect on
    // a sign.
    const bool asSign = a[2] == 2 || (a[1] == 2 && a[2] != 1);
    return asSign ? kindSign(a[0].integer()) : WeegSoort(a[0].integer(), withLanguage ? a.code(1) : QString());
}

// The order of the arguments is that of the fields: tractor, trailer, driver, container. Those
// left out must read as empty, which the checks pass over.
Transport transportOf(Arguments a)
{
    return {a.code(0), a.code(1), a.code(2), a.code(3)};
}

void registerProductFunctions()
{
    registerRowFunction("prodInfo", 0, 3, productAttribute, 3);
    registerRowFunction("ProduktSelecties", 0, 0, [](Arguments a) { return ProduktSelecties(weighingIn(a.scope())); });
    expose("vediZizuProd", vediZizuProd, 0, lookup);
    expose("QernaGekeurd", QernaGekeurd, 0, lookup);
    expose("WeegProdukten", WeegProdukten, 1, lookup);
    expose("prodSort", prodSort);
}

void registerPriceFunctions()
{
    registerRowFunction("WeegPrijs", 0, 1, [](Arguments a) { return partOf(WeegPrijs(weighingIn(a.scope())), a[0]); });
    registerRowFunction("WeegToeslag", 1, 1, [](Arguments a) { return WeegToeslag(a.code(0), weighingIn(a.scope())); });
    // The first argument picks the part of the price, as for WeegPrijs, so the values for the
    // price itself start at the second.
    const auto price = [](Arguments a) {
        return partOf(prodPrijs({a[1].integer(), a.code(2), a.code(3), a.code(4), a[5].logical(), a.code(6)}), a[0]);
    };
    // Here there is no part to pick, and the second and third arguments change places on their way
    // into the query. A price without an amount gives 0, so an expression cannot tell it from a
    // price of zero.
    const auto customerPrice = [](Arguments a) {
        return prodPrijsKlant({a[0].integer(), a.code(2), a.code(1), a.code(3), a[4].logical(), a.code(5)})
            .amount.value_or(0);
    };
    // The order differs again: the first argument goes third into the query and the second goes
    // first. The logical value, which the two functions above take from the expression, is fixed
    // at false.
    const auto isSpecial = [](Arguments a) {
        return KlantSpecialePrijs({a[1].integer(), a.code(2), a.code(0), a.code(3), false, a.code(4)});
    };
    registerFunction("prodPrijs", 3, 7, price, lookup);
    registerFunction("prodPrijsKlant", 3, 6, customerPrice, lookup);
    registerFunction("KlantSpecialePrijs", 3, 5, isSpecial, lookup);
    expose("WegingAantal", WegingAantal, 1);
    expose("WegingPrijs", WegingPrijs, 1);
    expose("TransportPrijs", TransportPrijs);
}

void registerStockFunctions()
{
    registerFunction("GetProduktAantal", 2, 3,
                     [](Arguments a) { return GetProduktAantal(a[0].integer(), a[1].number()); });
    // The order and lot lookups return more than one value; an expression gets only the weighed
    // quantity of the order and the tonnes left of the lot.
    const auto weighedOnOrder = [](Arguments a) { return GetOrderTotaal(a.code(0)).weighed; };
    const auto leftOfLot = [](Arguments a) { return Grond_lot_beschikbaar(a.code(0)).tonnes; };
    // Only a first argument of 1 leads to a lookup; with another value the result is an empty
    // text.
    const auto mergeProject = [](Arguments a) {
        return a[0] == 1 ? SamenvoegProjectInfo(a.code(1), a.code(2)) : QString();
    };
    registerFunction("GetOrderTotaal", 1, 1, weighedOnOrder, lookup);
    registerFunction("Grond_lot_beschikbaar", 1, 1, leftOfLot, lookup);
    registerFunction("SamenvoegProjectInfo", 3, 3, mergeProject, lookup);
    expose("GrondLotDetailcode", GrondLotDetailcode, 0, lookup);
    expose("verwerkingswijze", verwerkingswijze, 0, lookup);
    expose("TirveskTeBeladen", TirveskTeBeladen, 0, lookup);
    expose("ContainerInfo", ContainerInfo, 0, lookup);
    expose("berekenAftrek", berekenAftrek, 0, lookup);
}

void registerPartyFunctions()
{
    registerRowFunction("Werf", 1, 2,
                        [](Arguments a) { return Werf(weighingIn(a.scope(), a.code(1)), SiteInfo(a[0].integer())); });
    registerRowFunction("WerfAdres", 1, 2, [](Arguments a) {
        return WerfAdres(weighingIn(a.scope(), a.code(1)), SiteRole(a[0].integer()));
    });
    const auto isDeclared = [](Arguments a) {
        // Without an argument the row in scope is judged, else the stored weighing with that code.
        // An unknown code is judged as an empty weighing, so the expression still gets an answer.
        return isVediZizuWeeg(a.size() == 0 ? weighingIn(a.scope()) : find(Weeg::code, a.code(0)).value_or(Weeg()));
    };
    registerRowFunction("isVediZizuWeeg", 0, 1, isDeclared, 1);
    expose("fostplusinfo", fostplusinfo, 0, lookup);
    expose("fostplusinfo2", fostplusinfo2, 1, lookup);
    expose("FirmaNaam", FirmaNaam);

    // The fifth argument is the day; when it is empty, ControleAdr takes today.
    const auto adrFailure = [](Arguments a) { return ControleAdr(transportOf(a), a[4].date()); };
    const auto isAdr = [](Arguments a) { return AdrIngevuld(transportOf(a)); };
    registerFunction("ControleAdr", 1, 5, adrFailure, lookup);
    // Three arguments are enough here, because AdrIngevuld does not look at the container.
    registerFunction("AdrIngevuld", 1, 3, isAdr, lookup);
}

void registerFormatFunctions()
{
    registerRowFunction("WeegVar", 1, 1, [](Arguments a) { return WeegVar(a.code(0), a.scope()); });
    registerFunction("WeegSoort", 1, 3, kindLabel);
    // Without a third argument, 2 is passed in its place.
    registerFunction("UniNum", 2, 3,
                     [](Arguments a) { return UniNum(a[0].number(), a[1].integer(), a.integerOr(2, 2)); });
    registerFunction("SignatureFile", 1, 1, [](Arguments a) {
        // The path is given only when the file exists, so a layout can test for an empty text. The
        // function handtekening gives the path without looking.
        const QString file = signatureFile(a.code(0));
        return QFile::exists(file) ? file : QString();
    });
    expose("UniDat", UniDat);
    expose("UniTime", UniTime);
    expose("RemoveLeadingZeros", RemoveLeadingZeros);
    expose("BadgeType", BadgeType);
    expose("BadgeControleToepassing", BadgeControleToepassing);
}

} // namespace

// A new function belongs in the group of its subject; a name that is not registered in one of
// these calls is not made known from here.
void registerWeighingFunctions()
{
    registerProductFunctions();
    registerPriceFunctions();
    registerStockFunctions();
    registerPartyFunctions();
    registerFormatFunctions();
    registerEditionValues();
}

} // namespace quendral
