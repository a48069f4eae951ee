/*
 * Builds the list of inputs that a badge terminal walks through. For most indicators
 * inputskeybadge_init() takes the built-in inputs, lets the site's file add to them, numbers them
 * and sorts them by order of asking; tcpInputsKeyBadge() instead combines the rows of a table with
 * the built-in identifications and conditions. Conditions are stored as functions and run against
 * the passage when an input comes up, so they see what earlier answers changed. The position in
 * the built-in list is also the TerminalField, which both routes rely on.
 */
#include "stations/cycle/terminal/input_table.h"

#include "lib/appl/appl.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/expr/expression.h"
#include "schema/codes/weighing.h"
#include "stations/cycle/cycle_services.h"

#include <QFileInfo>

namespace quendral {
namespace {

using Test = std::function<bool(const Passage&)>;

// Makes a condition that asks for a value only when the badge card does not already supply it.
Test badgeLacks(QString Badges::*field)
{
    return [field](const Passage& passage) { return (passage.card.*field).isEmpty(); };
}

// 2 means Second and 3 means Both; any other setting, such as 0 or 7, falls back to First.
AskedAt askedAt(int setting)
{
    return setting == 2 || setting == 3 ? static_cast<AskedAt>(setting) : AskedAt::First;
}

/// In the order of TerminalField.
std::vector<TerminalInput> builtInInputs(const Aanduid& map)
{
    // The last number of each row below is the order of asking, which differs from the place in
    // the list: INFO1 stands eighth but is asked second. A row inserted in between would shift the
    // TerminalField of those after it.
    const Test hasPassword = std::not_fn(badgeLacks(&Badges::bd_paswoord));
    // The kind can still change through the PRODUKT answer, which is why WERF comes later and this
    // looks at the passage only when its turn comes.
    const Test lacksSite = [](const Passage& passage) {
        return passage.card.bd_herkomst.isEmpty() && passage.card.bd_bestem.isEmpty() &&
               (passage.row.soort == Soort::Aanvoer || passage.row.soort == Soort::Afvoer);
    };
    const Test wantsCmr = [](const Passage& passage) { return passage.card.bd_cmr; };
    const Test lacksParty = [](const Passage& p) { return p.card.bd_klt.isEmpty() && p.card.bd_lev.isEmpty(); };
    // Set by the silo check, so it holds only once SILO has been answered.
    const Test siloHasLoader = [](const Passage& passage) { return passage.entries.asksQuantity; };

    using enum AskedAt;
    return {
        {"PASWOORD", map.ad_bdpaswoord, false, "Badge Input.Paswoord", "Badge Input.Paswoord verkeerd", 0, hasPassword,
         First, 1},
        {"PRODUKT", map.ad_bdprod, true, "Badge Input.Produkt", "Badge Input.Produkt niet gevonden", 0,
         badgeLacks(&Badges::bd_prod), askedAt(map.ad_bdprod_weging), 3},
        {"WERF", map.ad_bdwerf, true, "Badge Input.Werf", "Badge Input.Werf niet gevonden", 0, lacksSite,
         askedAt(map.ad_bdwerf_weging), 4},
        {"CMR", map.ad_bdcmr, false, "Badge Input.CMR", "", 8, wantsCmr, First, 5},
        {"KLANT", map.ad_bdklant, true, "Badge Input.Klant", "Badge Input.Klant niet gevonden", 0, lacksParty, First,
         6},
        {"SILO", map.ad_bdsilo, true, "Badge Input.Silo", "Badge Input.Silo niet gevonden", 0,
         badgeLacks(&Badges::bd_silo), First, 7},
        {"HOEVEELHEID", map.ad_bdhoev, true, "Badge Input.Produkthoev", "Badge Input.Ongeldige hoeveelheid", 0,
         siloHasLoader, First, 8},
        {"INFO1", map.ad_bdinfo1, true, "Badge Input.Info1", "", 0, badgeLacks(&Badges::bd_info1), Both, 2},
        {"TRANSP", map.ad_bdtransp, true, "Badge Input.Transporteur", "Badge Input.Ongeldige transporteur", 0,
         badgeLacks(&Badges::bd_trsp), First, 9},
        {"ORDER", map.ad_bdorder, true, "Badge Input.Ordernummer", "Badge Input.Ongeldig ordernummer", 0,
         badgeLacks(&Badges::bd_order), First, 10},
        {"CONTAINER", map.ad_bdcontainer1, true, "Badge Input.Container", "Badge Input.Ongeldig containernummer", 10,
         badgeLacks(&Badges::bd_container1), First, 11},
        {"CONTAINER", map.ad_bdcontainer2, true, "Badge Input.Container", "Badge Input.Ongeldig containernummer", 10,
         badgeLacks(&Badges::bd_container1), Second, 12},
    };
}

// The text is parsed once, while the file is read, so that readSiteInputs() can report an error
// with its line number. Each test then builds a fresh scope from the passage of that moment.
Test siteCondition(const QString& text)
{
    return [condition = Expression::parse(text)](const Passage& passage) {
        Scope scope(passage.card);
        scope.addRecord("aanduid", passage.map)
            .setVariable("soort", passage.row.soort)
            .setVariable("firma", passage.row.firm);
        return condition.holds(scope);
    };
}

/// The columns of the file. Those that are left out are filled anew in each cycle.
enum Column { Used = 1, Shown, Prompt = 4, NotFound, Length, When = 9, Weighing, Order, Identification = 13, Target };

void setColumn(TerminalInput& input, int column, const Value& value)
{
    // Numbers without a case, 3, 7, 8 and 12, pass the range check of readSiteInputs() and change
    // nothing here. For the condition, the value of the line's expression is itself the text of a
    // second expression.
    switch (column) {
    case Used: input.used = value.logical(); break;
    case Shown: input.shown = value.logical(); break;
    case Prompt: input.prompt = value.text(); break;
    case NotFound: input.notFound = value.text(); break;
    case Length: input.length = value.isEmpty() ? 0 : value.integer(); break;
    case When: input.condition = siteCondition(value.text()); break;
    case Weighing: input.weighing = askedAt(value.integer()); break;
    case Order: input.order = value.integer(); break;
    case Identification: input.identification = value.text().trimmed().toUpper(); break;
    case Target:
        input.target = value.isEmpty() ? QString() : Weeg::staticTable().field(value.text().trimmed()).name;
        break;
    }
}

void complain(const QString& text)
{
    logError(text);
    cycleServices.tellOperator(text);
}

/// "/" begins an input, and "\04\expression" sets a column of the last one.
void readSiteInputs(const QString& path, std::vector<TerminalInput>& inputs)
{
    int number = 0;
    for (const QString& line : readLines(path)) {
        // Every line counts, also those that are skipped, so that a reported number is the line's
        // number in the file.
        ++number;
        // A new input starts unused and with order 99, so it is not asked until its column 1 says
        // so, and by default it comes after the built-in ones.
        if (line.startsWith(u'/'))
            inputs.emplace_back();
        if (!line.startsWith(u'\\'))
            continue;
        // The column takes exactly two digits: "\04\" gives 4, while "\4\" leaves "4\", which
        // converts to 0 and is reported as an invalid line.
        const int column = line.mid(1, 2).toInt();
        if (column < Used || column > Target) {
            complain(translated("inputskeybadge.ini : lijn ongeldig : %1").arg(number));
            continue;
        }
        // The `try` covers a single line, so an expression that fails costs only its own column
        // and the rest of the input stands.
        try {
            setColumn(inputs.back(), column, Expression::parse(line.mid(4).trimmed()).evaluate());
        } catch (const Error& error) {
            complain(translated("inputskeybadge.ini : expression error at line : %1").arg(number) + '\n' +
                     errorText(error));
        }
    }
}

} // namespace

std::vector<TerminalInput> tcpInputsKeyBadge(const std::vector<Tinputskeybadge>& table)
{
    // The checks and the conditions are those of the serial terminal's first seven inputs.
    const std::vector<TerminalInput> builtIn = builtInInputs(Aanduid());
    std::vector<TerminalInput> inputs;
    for (const Tinputskeybadge& row : table) {
        // `tb_rij` counts from 1: row 6 takes the sixth built-in input, SILO. A number outside the
        // built-in list makes at() throw.
        TerminalInput input = builtIn.at(row.tb_rij - 1);
        input.used = row.tb_aan;
        input.shown = row.tb_tonen;
        input.prompt = row.tb_prompt;
        input.notFound = row.tb_fout;
        input.length = row.tb_lengte;
        input.weighing = AskedAt::First;
        // The list is not sorted here, so the inputs are asked in the order of the table's rows.
        input.order = row.tb_rij;
        input.index = static_cast<TerminalField>(row.tb_rij);
        // Asked whatever the badge says.
        if (input.index == TerminalField::Silo)
            input.condition = {};
        inputs.push_back(std::move(input));
    }
    return inputs;
}

std::vector<TerminalInput> inputskeybadge_init(const Aanduid& map)
{
    std::vector<TerminalInput> inputs = builtInInputs(map);
    if (const QString path = appl.path("inputskeybadge.ini"); QFileInfo::exists(path))
        guarded([&] { readSiteInputs(path, inputs); });
    // Numbered before sorting, because a TerminalField stands for the place in the built-in list
    // and not for the order of asking. The site's own inputs follow from 13 on.
    int index = 0;
    for (TerminalInput& input : inputs)
        input.index = static_cast<TerminalField>(++index);
    // Stable, so that inputs with the same order keep their sequence: two site inputs left at 99
    // are asked as they stand in the file, and one given order 5 comes after CMR.
    std::ranges::stable_sort(inputs, {}, &TerminalInput::order);
    return inputs;
}

} // namespace quendral
