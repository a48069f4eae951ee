/*
 * Turns an indicator's record into the tables of questions that its unattended cycle can ask. The
 * tables are first made at full size with numbered rows, and the rows in use are then filled by
 * place. A keypad row that has no question here keeps only its number and the defaults of its
 * type.
 */
#include "stations/cycle/input_tables.h"

namespace quendral {
namespace {

constexpr int rows = 7;
/// The terminal's CMR number has a length of its own.
constexpr int cmrLength = 8;

// The member pointer names the field that takes the number, so one template serves three row
// types. Row 1 sits at index 0 and row 7 at index 6.
template <class Row>
std::vector<Row> numbered(int Row::*number)
{
    std::vector<Row> table(rows);
    for (int place = 1; place <= rows; ++place)
        table[place - 1].*number = place;
    return table;
}

} // namespace

InputTables inputTables(const Aanduid& map)
{
    InputTables tables{numbered(&Tinputs::ti_rij), numbered(&Tinputskey::tk_rij), numbered(&Tinputskeybadge::tb_rij)};

    // A place counts from 1 and must not exceed the table's size, as the index is not checked:
    // place 2 writes index 1.
    const auto typed = [&](int place, bool on, int coil, int address, const char* prompt, int length) {
        Tinputs& row = tables.tInputs[place - 1];
        row.ti_aan = on;
        row.ti_coil = coil;
        row.ti_register = address;
        row.ti_prompt = prompt;
        row.ti_lengte = length;
    };
    typed(InputRow::Volume, map.ad_m3, map.ad_istm3, map.ad_adipm3, "GSE Input.Aantal m3", map.ad_ipm3bt);
    typed(InputRow::SiteText, map.ad_werf, map.ad_istwrf, map.ad_adipwrf, "GSE Input.Werf", map.ad_ipwfbt);

    Tinputskey& customer = tables.tInputsKey[InputRow::Customer - 1];
    customer.tk_aan = map.ad_klant;
    customer.tk_coil = map.ad_istklt;
    customer.tk_register = map.ad_adipklt;
    customer.tk_prompt = "GSE Input.klant";
    customer.tk_nietgevonden = "GSE Input.klant niet gevonden";
    customer.tk_lengte = map.ad_ipkltbt;

    const auto onTerminal = [&](int place, bool on, bool shown, const char* prompt, const char* wrong, int length = 0) {
        Tinputskeybadge& row = tables.tInputsKeyBadge[place - 1];
        row.tb_aan = on;
        row.tb_tonen = shown;
        row.tb_prompt = prompt;
        row.tb_fout = wrong;
        row.tb_lengte = length;
    };
    // Places 1 to 7 match the values Password to Quantity of TerminalField, so the two orders must
    // change together.
    onTerminal(1, map.ad_bdpaswoord, false, "Badge Input.Paswoord", "Badge Input.Paswoord verkeerd");
    onTerminal(2, map.ad_bdprod, true, "Badge Input.Produkt", "Badge Input.Produkt niet gevonden");
    onTerminal(3, map.ad_bdwerf, true, "Badge Input.Werf", "Badge Input.Werf niet gevonden");
    // The one terminal row with a length; the others keep the default of 0.
    onTerminal(4, map.ad_bdcmr, false, "Badge Input.CMR", "", cmrLength);
    onTerminal(5, map.ad_bdklant, true, "Badge Input.Klant", "Badge Input.Klant niet gevonden");
    onTerminal(6, map.ad_bdsilo, true, "Badge Input.Silo", "Badge Input.Silo niet gevonden");
    onTerminal(7, map.ad_bdhoev, true, "Badge Input.Produkthoev", "Badge Input.Ongeldige hoeveelheid");
    return tables;
}

} // namespace quendral
