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
    list.reserve(texts.size());
    for (const QString& text : texts)
        list.append({text, QString::number(list.size() + 1)});
    return list;
}

/// The texts with the codes 1, 2 and so on.
CodeList numbered(const QStringList& texts)
{
    CodeList list;
    list.reserve(texts.size());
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

// The lists that a start makes hold their texts as static data, so that making them allocates no texts.
using namespace Qt::StringLiterals;

CodeList tbtw, tklstatus, tlvstatus, tpgk, uursrt;
CodeList tfirma, tBadgeControleToepassing, tBadgeControleToepassing2;
const CodeList programLanguages{
    {u"Nederlands"_s, u"N"_s}, {u"Frans"_s, u"F"_s}, {u"Engels"_s, u"E"_s}, {u"Duits"_s, u"D"_s}};
CodeList talen = programLanguages;

const CodeList tweegtype = numbered({u"Bruto"_s, u"Tarra"_s, u"Trekker"_s, u"Oplegger"_s});
const CodeList tArtikelPrijsEenheid{
    {u"TON"_s, u"TON"_s}, {u"Vracht"_s, u"VRA"_s}, {u"M3"_s, u"M3"_s}, {u"STUK"_s, u"ST"_s}, {u"UUR"_s, u"UUR"_s}};
const CodeList tFacturatieType{{u"Werf / Produkt"_s, u"W"_s},
                               {u"Werf / Produkt / Weging"_s, u"D"_s},
                               {u"Produkt"_s, u"P"_s},
                               {u"Produkt / Weging"_s, u"X"_s}};

const CodeList tKlantSoort{{u"Belastingsplichtige"_s, u"B"_s},
                           {u"Partikulier"_s, u"P"_s},
                           {u"Vrijgestelde (enkel O-nr)"_s, u"V"_s},
                           {u"Uitvoer EEG"_s, u"U"_s},
                           {u"Niet EEG Uitvoer"_s, u"N"_s}};
const CodeList soort{{u"Belastingsplichtige"_s, u"B"_s},
                     {u"Partikulier"_s, u"P"_s},
                     {u"Vrijgestelde"_s, u"V"_s},
                     {u"Uitvoer EEG"_s, u"U"_s},
                     {u"Niet EEG Uitvoer"_s, u"N"_s}};
const CodeList tStatusOndernemingsnummer = numbered({u"Niet gecontroleerd"_s, u"Geldig"_s, u"Niet Geldig"_s});
const CodeList tLogTypes{{u"Brief"_s, u"B"_s},           {u"Telefoon"_s, u"F"_s}, {u"Telefax"_s, u"X"_s},
                         {u"Document"_s, u"D"_s},        {u"Bezoek"_s, u"V"_s},   {u"Vergadering"_s, u"M"_s},
                         {u"Int. nota"_s, u"I"_s},       {u"Verslag"_s, u"S"_s},  {u"Email"_s, u"E"_s},
                         {u"Statuswijziging"_s, u"W"_s}, {u"Btwnr"_s, u"T"_s}};
const CodeList tsrtkredlim{{u"Geen limiet"_s, u"0"_s},
                           {u"Goedkeuring"_s, u"1"_s},
                           {u"Tijdelijke goedkeuring"_s, u"2"_s},
                           {u"Weigering"_s, u"3"_s},
                           {u"Aanvraag goedkeuring"_s, u"4"_s},
                           {u"Aanvraag tijdelijke goedkeuring"_s, u"5"_s},
                           {u"Niet werken met factoring"_s, u"9"_s}};
const CodeList bezoeksoort{{u"Beginregistratie"_s, u"BD"_s}, {u"Bezoek"_s, u"BZ"_s}, {u"Eindregistratie"_s, u"ED"_s}};
const CodeList burg{{u"Gehuwd"_s, u"G"_s}, {u"Ongehuwd"_s, u"O"_s}};
const CodeList geslacht{{u"Man"_s, u"M"_s}, {u"Vrouw"_s, u"V"_s}};

const CodeList fak{{u"Weekelijks"_s, u"W"_s}, {u"Maandelijks"_s, u"M"_s}, {u"Halfmaandelijks"_s, u"H"_s}};
const CodeList vznfak{{u"Alle vzn op één faktuur"_s, u"A"_s}, {u"Eén vzn per faktuur"_s, u"E"_s}};
const CodeList vznpr{
    {u"Netto prijzen"_s, u"B"_s}, {u"Netto prijzen, zonder totaal"_s, u"N"_s}, {u"Geen prijzen"_s, u"G"_s}};
const CodeList fakprj{{u"Direct"_s, u"D"_s}, {u"Vordering"_s, u"V"_s}};
const CodeList toffstatus{{u"Lopend"_s, u"L"_s}, {u"In order"_s, u"O"_s}, {u"Vervallen"_s, u"V"_s},
                          {u"Prijs"_s, u"P"_s},  {u"Obsoleet"_s, u"B"_s}, {u"Andere"_s, u"A"_s}};
const CodeList tDocumentOpmaak =
    withDigitCodes({u"Vet"_s, u"Onderlijnd"_s, u"Vet, onderlijnd & cursief"_s, u"Groot"_s, u"Groot & vet"_s,
                    u"Groot, Vet & onderlijnd"_s, u"Groot, Vet, onderlijnd & cursief"_s});
const CodeList tIncoterms{{u"Af fabiek"_s, u"EXW"_s},
                          {u"Vrachtvrij vervoerder"_s, u"FCA"_s},
                          {u"Franco langszij schip"_s, u"FAS"_s},
                          {u"Vrij aan boord"_s, u"FOB"_s},
                          {u"Kostprijs en vracht"_s, u"CFR"_s},
                          {u"Kostprijs, verzekering en vracht"_s, u"CIF"_s},
                          {u"Vrachtvrij tot een genoemde aankomstplaats"_s, u"CPT"_s},
                          {u"Vrachtvrij incl verzekering tot een genoemende aankomstplaats"_s, u"CIP"_s},
                          {u"Franco af terminal"_s, u"DAT"_s},
                          {u"Franco af plaats"_s, u"DAP"_s},
                          {u"Franco incl rechten"_s, u"DDP"_s}};
const CodeList ttoeslag{{u"% toeslag"_s, u"P"_s},
                        {u"m² toeslag"_s, u"M"_s},
                        {u"LM toeslag"_s, u"L"_s},
                        {u"Vast bedrag"_s, u"V"_s},
                        {u"Energie toeslag"_s, u"E"_s}};
const CodeList tformule{{u"Akp"_s, u"A"_s}, {u"Gem Akp"_s, u"G"_s}};
const CodeList tarttype{{u"Courant"_s, u"C"_s}, {u"Uitlopend"_s, u"U"_s}, {u"Geannuleerd"_s, u"G"_s}};
const CodeList tArtType = tarttype + CodeList{{u"Promo"_s, u"P"_s}};

const CodeList betaling{{u"Netto"_s, u"N"_s}, {u"Einde maand"_s, u"E"_s}};
const CodeList tbetwijze{{u"Bankcheque aan begunstigde"_s, u"CHC"_s},
                         {u"Gekruiste cheque aan begunstigde"_s, u"CDC"_s},
                         {u"Bankcheque aan opdrachtgever"_s, u"CHD"_s},
                         {u"Gekruiste cheque aan opdrachtgever"_s, u"CDD"_s},
                         {u"Niet gekruiste bankcheque aan bank opdrachtgever"_s, u"CHA"_s},
                         {u"Gekruiste bankcheque aan bank opdrachtgever"_s, u"CDA"_s},
                         {u"Betaling per telex"_s, u"TLX"_s},
                         {u"Dringende betaling"_s, u"URG"_s},
                         {u"Normale verwerking"_s, u"NOR"_s},
                         {u"Europese betaling"_s, u"EUR"_s}};
const CodeList tbetkost{{u"Gedeelde kosten"_s, u"SHA"_s},
                        {u"Alle kosten voor begunstigde"_s, u"BEN"_s},
                        {u"Alle kosten voor opdrachtgever"_s, u"OUR"_s}};
const CodeList tBetaling_kosten{{u"Gedeelde kosten"_s, u"SHAR"_s},
                                {u"Alle kosten voor begunstigde"_s, u"CRED"_s},
                                {u"Alle kosten voor opdrachtgever"_s, u"DEBT"_s}};
const CodeList tbetrubriek{{u"Goederen: invoer/uitvoer"_s, u"090"_s},
                           {u"Goederen: terugbetaling invoer/uitvoer"_s, u"091"_s},
                           {u"Vervoer van goederen"_s, u"121"_s},
                           {u"Commissies"_s, u"170"_s},
                           {u"Testen"_s, u"190"_s},
                           {u"Juridische diensten"_s, u"191"_s},
                           {u"Reclame,marktonderzoek"_s, u"194"_s}};
const CodeList tDomSoort{{u"CORE"_s, u"CORE"_s}, {u"B2B"_s, u"B2B"_s}};
const CodeList tBtwInf{{u"Handelsgoederen"_s, u"H"_s},
                       {u"Diensten"_s, u"D"_s},
                       {u"Investeringen"_s, u"I"_s},
                       {u"Buiten aangifte"_s, u"B"_s}};
const CodeList aard{{u"Commissies"_s, u"C"_s},
                    {u"Erelonen"_s, u"E"_s},
                    {u"Voordelen in natura"_s, u"V"_s},
                    {u"Kosten"_s, u"K"_s},
                    {u"Sportbeoefenaars"_s, u"S"_s}};

const CodeList tMaanden =
    withDigitCodes({u"Januari"_s, u"Februari"_s, u"Maart"_s, u"April"_s, u"Mei"_s, u"Juni"_s, u"Juli"_s, u"Augustus"_s,
                    u"September"_s, u"Oktober"_s, u"November"_s, u"December"_s});
const CodeList tKwartaal = withDigitCodes({u"1° kwartaal"_s, u"2° kwartaal"_s, u"3° kwartaal"_s, u"4° kwartaal"_s});
const CodeList tdagen = withDigitCodes(
    {u"Maandag"_s, u"Dinsdag"_s, u"Woensdag"_s, u"Donderdag"_s, u"Vrijdag"_s, u"Zaterdag"_s, u"Zondag"_s});
const CodeList tfrequentie =
    withDigitCodes({u"Geen"_s, u"Dagelijks"_s, u"Wekelijks"_s, u"14 dagelijks"_s, u"Maandelijks"_s, u"Eindeloos"_s});
const CodeList tTermijn_Diensten = {
    {u"1 jaar"_s, u"1"_s}, {u"2 jaar"_s, u"2"_s}, {u"3 jaar"_s, u"3"_s}, {u"Week"_s, u"W"_s}, {u"Maand"_s, u"M"_s}};
const CodeList Lades = numbered({u"Bovenste"_s, u"Onderste"_s, u"Middelste"_s, u"Manuele"_s, u"Enveloppes"_s,
                                 u"Manuele Enveloppes"_s, u"Auto Select"_s, u"Kettingpapier"_s, u"Klein formaat"_s,
                                 u"Groot formaat"_s, u"Grote hoeveelheid"_s, u"12"_s, u"13"_s, u"Cassette"_s});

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
