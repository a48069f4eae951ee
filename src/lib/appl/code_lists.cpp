#include "lib/appl/code_lists.h"

#include "lib/appl/appl.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "platform/base/text.h"

namespace quendral {
namespace {

/// The texts with the codes "1", "2" and so on.
CodeList withDigitCodes(const QStringList& texts)
{
    CodeList list;
    for (const QString& text : texts)
        list.append({text, QString::number(list.size() + 1)});
    return list;
}

/// The texts with the codes 1, 2 and so on.
CodeList numbered(const QStringList& texts)
{
    CodeList list;
    for (const QString& text : texts)
        list.append({text, list.size() + 1});
    return list;
}

CodeList vatCodes()
{
    CodeList list;
    for (int code = 1; code <= ms_btwN.count(); ++code)
        if (ms_btwN[code] > 0)
            list.append({ms_btwN[code].toString(2) + " %", QString::number(code)});
    return list + CodeList{{"MedeKontrakt", "M"},
                           {"IC Levering", "E"},
                           {"IC Dienst", "B"},
                           {"IC Driehoeksverkeer", "T"},
                           {"IC Medecontractant", "C"},
                           {"Export (buiten europa)", "N"},
                           {"Zonder BTW (vak 0)", "Z"},
                           {"Geen Btw", "G"},
                           {"Marge", "V"},
                           {"Leeggoed", "L"}};
}

CodeList customerStatuses()
{
    const QString periodic = sysvar.klantstatus_periodiek_omschrijving;
    return {{"Gewone klant", "G"},          {"Prospect klant", "P"},
            {"Klant buiten gebruik", "B"},  {isBlank(periodic) ? "Periodieke klant" : periodic, "R"},
            {"Niet verzekerde klant", "N"}, {"Toonbank klant", "T"}};
}

QString inUsersLanguage(const char* dutch, const char* french)
{
    return appl.taal == "F" ? french : dutch;
}

} // namespace

QString textOf(const CodeList& list, const Value& code)
{
    const Value wanted = code.type() == ValueType::Text ? trimRight(code.text()) : code;
    const auto found = std::ranges::find(list, wanted, &Code::code);
    return found == list.end() ? QString() : found->text;
}

namespace lists {

CodeList tbtw, tklstatus, tlvstatus, tpgk, uursrt;
CodeList tfirma, tBadgeControleToepassing, tBadgeControleToepassing2;
const CodeList programLanguages{{"Nederlands", "N"}, {"Frans", "F"}, {"Engels", "E"}, {"Duits", "D"}};
CodeList talen = programLanguages;

const CodeList tweegtype = numbered({"Bruto", "Tarra", "Trekker", "Oplegger"});
const CodeList tArtikelPrijsEenheid{{"TON", "TON"}, {"Vracht", "VRA"}, {"M3", "M3"}, {"STUK", "ST"}, {"UUR", "UUR"}};
const CodeList tFacturatieType{
    {"Werf / Produkt", "W"}, {"Werf / Produkt / Weging", "D"}, {"Produkt", "P"}, {"Produkt / Weging", "X"}};

const CodeList tKlantSoort{{"Belastingsplichtige", "B"},
                           {"Partikulier", "P"},
                           {"Vrijgestelde (enkel O-nr)", "V"},
                           {"Uitvoer EEG", "U"},
                           {"Niet EEG Uitvoer", "N"}};
const CodeList soort{{"Belastingsplichtige", "B"},
                     {"Partikulier", "P"},
                     {"Vrijgestelde", "V"},
                     {"Uitvoer EEG", "U"},
                     {"Niet EEG Uitvoer", "N"}};
const CodeList tStatusOndernemingsnummer = numbered({"Niet gecontroleerd", "Geldig", "Niet Geldig"});
const CodeList tLogTypes{{"Brief", "B"},  {"Telefoon", "F"},        {"Telefax", "X"},   {"Document", "D"},
                         {"Bezoek", "V"}, {"Vergadering", "M"},     {"Int. nota", "I"}, {"Verslag", "S"},
                         {"Email", "E"},  {"Statuswijziging", "W"}, {"Btwnr", "T"}};
const CodeList tsrtkredlim{{"Geen limiet", "0"},
                           {"Goedkeuring", "1"},
                           {"Tijdelijke goedkeuring", "2"},
                           {"Weigering", "3"},
                           {"Aanvraag goedkeuring", "4"},
                           {"Aanvraag tijdelijke goedkeuring", "5"},
                           {"Niet werken met factoring", "9"}};
const CodeList bezoeksoort{{"Beginregistratie", "BD"}, {"Bezoek", "BZ"}, {"Eindregistratie", "ED"}};
const CodeList burg{{"Gehuwd", "G"}, {"Ongehuwd", "O"}};
const CodeList geslacht{{"Man", "M"}, {"Vrouw", "V"}};

const CodeList fak{{"Weekelijks", "W"}, {"Maandelijks", "M"}, {"Halfmaandelijks", "H"}};
const CodeList vznfak{{"Alle vzn op één faktuur", "A"}, {"Eén vzn per faktuur", "E"}};
const CodeList vznpr{{"Netto prijzen", "B"}, {"Netto prijzen, zonder totaal", "N"}, {"Geen prijzen", "G"}};
const CodeList fakprj{{"Direct", "D"}, {"Vordering", "V"}};
const CodeList toffstatus{{"Lopend", "L"}, {"In order", "O"}, {"Vervallen", "V"},
                          {"Prijs", "P"},  {"Obsoleet", "B"}, {"Andere", "A"}};
const CodeList tDocumentOpmaak =
    withDigitCodes({"Vet", "Onderlijnd", "Vet, onderlijnd & cursief", "Groot", "Groot & vet", "Groot, Vet & onderlijnd",
                    "Groot, Vet, onderlijnd & cursief"});
const CodeList tIncoterms{{"Af fabiek", "EXW"},
                          {"Vrachtvrij vervoerder", "FCA"},
                          {"Franco langszij schip", "FAS"},
                          {"Vrij aan boord", "FOB"},
                          {"Kostprijs en vracht", "CFR"},
                          {"Kostprijs, verzekering en vracht", "CIF"},
                          {"Vrachtvrij tot een genoemde aankomstplaats", "CPT"},
                          {"Vrachtvrij incl verzekering tot een genoemende aankomstplaats", "CIP"},
                          {"Franco af terminal", "DAT"},
                          {"Franco af plaats", "DAP"},
                          {"Franco incl rechten", "DDP"}};
const CodeList ttoeslag{
    {"% toeslag", "P"}, {"m² toeslag", "M"}, {"LM toeslag", "L"}, {"Vast bedrag", "V"}, {"Energie toeslag", "E"}};
const CodeList tformule{{"Akp", "A"}, {"Gem Akp", "G"}};
const CodeList tarttype{{"Courant", "C"}, {"Uitlopend", "U"}, {"Geannuleerd", "G"}};
const CodeList tArtType = tarttype + CodeList{{"Promo", "P"}};

const CodeList betaling{{"Netto", "N"}, {"Einde maand", "E"}};
const CodeList tbetwijze{{"Bankcheque aan begunstigde", "CHC"},
                         {"Gekruiste cheque aan begunstigde", "CDC"},
                         {"Bankcheque aan opdrachtgever", "CHD"},
                         {"Gekruiste cheque aan opdrachtgever", "CDD"},
                         {"Niet gekruiste bankcheque aan bank opdrachtgever", "CHA"},
                         {"Gekruiste bankcheque aan bank opdrachtgever", "CDA"},
                         {"Betaling per telex", "TLX"},
                         {"Dringende betaling", "URG"},
                         {"Normale verwerking", "NOR"},
                         {"Europese betaling", "EUR"}};
const CodeList tbetkost{
    {"Gedeelde kosten", "SHA"}, {"Alle kosten voor begunstigde", "BEN"}, {"Alle kosten voor opdrachtgever", "OUR"}};
const CodeList tBetaling_kosten{
    {"Gedeelde kosten", "SHAR"}, {"Alle kosten voor begunstigde", "CRED"}, {"Alle kosten voor opdrachtgever", "DEBT"}};
const CodeList tbetrubriek{{"Goederen: invoer/uitvoer", "090"},
                           {"Goederen: terugbetaling invoer/uitvoer", "091"},
                           {"Vervoer van goederen", "121"},
                           {"Commissies", "170"},
                           {"Testen", "190"},
                           {"Juridische diensten", "191"},
                           {"Reclame,marktonderzoek", "194"}};
const CodeList tDomSoort{{"CORE", "CORE"}, {"B2B", "B2B"}};
const CodeList tBtwInf{{"Handelsgoederen", "H"}, {"Diensten", "D"}, {"Investeringen", "I"}, {"Buiten aangifte", "B"}};
const CodeList aard{
    {"Commissies", "C"}, {"Erelonen", "E"}, {"Voordelen in natura", "V"}, {"Kosten", "K"}, {"Sportbeoefenaars", "S"}};

const CodeList tMaanden = withDigitCodes({"Januari", "Februari", "Maart", "April", "Mei", "Juni", "Juli", "Augustus",
                                          "September", "Oktober", "November", "December"});
const CodeList tKwartaal = withDigitCodes({"1° kwartaal", "2° kwartaal", "3° kwartaal", "4° kwartaal"});
const CodeList tdagen =
    withDigitCodes({"Maandag", "Dinsdag", "Woensdag", "Donderdag", "Vrijdag", "Zaterdag", "Zondag"});
const CodeList tfrequentie =
    withDigitCodes({"Geen", "Dagelijks", "Wekelijks", "14 dagelijks", "Maandelijks", "Eindeloos"});
const CodeList tTermijn_Diensten = {{"1 jaar", "1"}, {"2 jaar", "2"}, {"3 jaar", "3"}, {"Week", "W"}, {"Maand", "M"}};
const CodeList Lades =
    numbered({"Bovenste", "Onderste", "Middelste", "Manuele", "Enveloppes", "Manuele Enveloppes", "Auto Select",
              "Kettingpapier", "Klein formaat", "Groot formaat", "Grote hoeveelheid", "12", "13", "Cassette"});

void buildFromSettings()
{
    tbtw = vatCodes();
    tklstatus = customerStatuses();
    tlvstatus = {{"Gewone leverancier", "G"}, {"Leverancier buiten gebruik", "B"}};
    uursrt = withDigitCodes({ms_urN.begin(), ms_urN.end()});
    tpgk = withDigitCodes({ms_pgkomsN.begin(), ms_pgkomsN.end()});
    tpgk.removeIf([](const Code& category) { return isBlank(category.text); });
}

void buildForDossier()
{
    tfirma.clear();
    for (const Firm& firm : std::as_const(appl.tFirma))
        tfirma.append({firm.name, firm.number});

    tBadgeControleToepassing = {{inUsersLanguage("In", "Entrée"), "I"},
                                {inUsersLanguage("Uit", "Sortie"), "U"},
                                {inUsersLanguage("In voetgangers", "Entrée piétons"), "E"},
                                {inUsersLanguage("Uit voetgangers", "Sortie piétons"), "S"},
                                {inUsersLanguage("Beide", "Entrée + Sortie"), "B"},
                                {inUsersLanguage("Laden & lossen", "Charger + Décharger"), "L"},
                                {inUsersLanguage("Badge instellern", "Coder badge"), "C"}};
    tBadgeControleToepassing2 = {{inUsersLanguage("Ingang", "Entrée"), "I"},
                                 {inUsersLanguage("Utgang", "Sortie"), "U"},
                                 {inUsersLanguage("Laden + Lossen", "Charger + Décharger"), "L"},
                                 {inUsersLanguage("1st weging", "1° pesage"), "1"},
                                 {inUsersLanguage("2de weging", "2ième pesage"), "2"}};
}

} // namespace lists
} // namespace quendral
