/*
 * Keeps a badge card that is being set up in one BadgeEntry, whose record and button captions are
 * changed side by side. openBadgeEntry loads or prepares the record, fills the captions and then
 * reads from the settings which party goes with the direction. The list functions turn rows of the
 * dossier into buttons, and the choose functions take the key of the pressed button apart and put
 * it on the record. A change of direction or party empties what hung on the old one. Nothing is
 * written to the dossier before saveBadgeEntry.
 */
#include "stations/kiosk/badge_entry.h"

#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "platform/base/text.h"
#include "platform/db/cursor.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/codes/weighing.h"
#include "schema/klant_bestemming.h"
#include "schema/klant_herkomst.h"
#include "schema/klpx.h"
#include "schema/laadmax.h"
#include "schema/leverancier_bestemming.h"
#include "schema/leverancier_herkomst.h"
#include "schema/lvpx.h"
#include "schema/praanv.h"
#include "schema/prafvoer.h"
#include "schema/transp.h"

#include <set>

namespace quendral {
namespace {

constexpr int badgeLength = 6;

const QString customerShown = "Klant / Client";
const QString supplierShown = "Leverancier / Fournisseur";
const QString siteShown = "Werf / Chantier";
const QString transporterShown = "Transporteur";
const QString weightShown = "Max gewicht / poids";
const QString productShown = "Product / produit";
const QString cmrShown = "Cmr";
const QString plateShown = "Nrplaat / plaque";

/// A key of two parts, split at the first "@".
std::pair<QString, QString> split(const QString& key)
{
    // "A12@Zand" gives "A12" and "Zand", and a key without "@" is all code with an empty name. The
    // name may hold an "@" itself, as "7@a@b" gives "7" and "a@b", but a code may not, for it
    // would be cut there.
    const qsizetype at = key.indexOf(u'@');
    return at < 0 ? std::pair{key, QString()} : std::pair{key.left(at), key.mid(at + 1)};
}

EntryButton placeholder(const QString& caption)
{
    return {caption, false};
}

// A blank value shows the bare caption, unfilled and without the prefix. Otherwise " 123 " with
// the prefix "Cmr : " shows "Cmr : 123", filled; the record keeps its own spaces.
EntryButton shownAs(const QString& value, const QString& empty, const QString& prefix = {})
{
    return isBlank(value) ? placeholder(empty) : EntryButton{prefix + value.trimmed(), true};
}

// Whatever is not Aanvoer counts as going out here, so code that must refuse an unknown direction
// tests bd_soort itself first, as own_setwerfqry does.
bool incoming(const BadgeEntry& entry)
{
    return entry.record.bd_soort == Soort::Aanvoer;
}

// The caller writes through this reference. It is chosen by the direction at the moment of the
// call, so a site must be cleared before bd_soort changes, or the fields of the other side are
// hit.
QString& siteCode(BadgeEntry& entry)
{
    return incoming(entry) ? entry.record.bd_herkomst : entry.record.bd_bestem;
}

QString& siteName(BadgeEntry& entry)
{
    return incoming(entry) ? entry.record.bd_hkwerf : entry.record.bd_bswerf;
}

// Clears the site of the present direction, not that of the other one; code, name and button go
// together so that none of them outlives the rest.
void emptySite(BadgeEntry& entry)
{
    siteCode(entry).clear();
    siteName(entry).clear();
    entry.site = placeholder(siteShown);
}

QString weightCaption(const Decimal& kg)
{
    return "Max gew. / max poids : " + kg.toString(0) + " kg";
}

/// The captions of a card as it stands.
void own_setinformation(BadgeEntry& entry)
{
    const Badges& r = entry.record;
    // The names of customer and supplier are looked up by their codes and not taken from the card,
    // so a renamed party shows its present name. When the code is blank or finds no party, the
    // button shows its placeholder while the record stays as it is. The other captions come from
    // the card itself.
    const auto customer = isBlank(r.bd_klt) ? std::nullopt : find(Klpx::code, r.bd_klt);
    const auto supplier = isBlank(r.bd_lev) ? std::nullopt : find(Lvpx::code, r.bd_lev);
    entry.customer = customer ? shownAs(customer->kl_nam, customerShown) : placeholder(customerShown);
    entry.supplier = supplier ? shownAs(supplier->lv_nam, supplierShown) : placeholder(supplierShown);
    entry.site = shownAs(incoming(entry) ? r.bd_hkwerf : r.bd_bswerf, siteShown);
    entry.transporter = shownAs(r.bd_trnam, transporterShown);
    // A maximum of zero stands for no limit chosen, and resetEntry puts the field back to that
    // same value.
    entry.weight = r.bd_maxbrut.isZero()
                       ? placeholder(weightShown)
                       : EntryButton{"Max gew / max poids : " + r.bd_maxbrut.toString(0) + " kg", true};
    entry.product = shownAs(r.bd_proms, productShown);
    entry.cmr = shownAs(r.bd_cmrnr, cmrShown);
    entry.plate = shownAs(r.bd_nrplaat, plateShown);
}

/// The party of the direction, from the settings of the weighing screens.
std::optional<EntryMessage> own_setklantleverancier(BadgeEntry& entry)
{
    // The direction is tested before it serves as index into the setting, because a card may carry
    // another value. In that case party is left as it was and no message is given.
    const int soort = entry.record.bd_soort;
    if (soort != Soort::Aanvoer && soort != Soort::Afvoer)
        return std::nullopt;
    // The setting is read without regard to case or outer spaces: " k" counts as "K".
    const QString party = sysvar.weeg_scherm_N_klantleverancier[soort].trimmed().toUpper();
    if (party != "K" && party != "L") {
        // Nothing in this file turns okEnabled on again, so a later direction with a good setting
        // does not bring saving back.
        entry.okEnabled = false;
        return EntryMessage{entryMessageText(entry, "Fout tijdens het opbouwen van het scherm !",
                                             "Erreur pendant l'initialisation d'écran !"),
                            entryMessageText(entry, "Fout", "Erreur")};
    }
    entry.party = party;
    return std::nullopt;
}

// The member pointers let customers and suppliers share this code. The key is the bare code,
// without "@" and name, since chooseEntryParty looks the party up again.
template <class Party>
QList<KioskButton> partiesOf(const std::vector<Party>& rows, QString Party::*code, QString Party::*name,
                             QString Party::*street)
{
    QList<KioskButton> buttons;
    for (const Party& row : rows)
        buttons.append({(row.*name).trimmed() + " - " + (row.*street).trimmed(), (row.*code).trimmed()});
    return buttons;
}

// Raises the text but not the part, so the caller must pass the part in capitals already. An empty
// part is found in any text, which makes an empty search list everybody.
bool contains(const QString& text, const QString& part)
{
    return text.toUpper().contains(part);
}

// Finds the sites linked to one party; the member pointers name the fields of whichever link table
// is asked.
template <class Link>
QList<KioskButton> linkedSites(const QString& party, QString Link::*owner, QString Link::*code, QString Link::*werf,
                               QString Link::*straat)
{
    // The set drops double links and sorts by name, then code, then street. Values are trimmed
    // before they go in, or trailing spaces would make two of one site. Two rows "Noord", "W1",
    // "Kaai 3" become one button "Noord - Kaai 3" with the key "W1@Noord".
    std::set<std::tuple<QString, QString, QString>> distinct;
    for (const Link& link : Cursor<Link>().where(col(owner) == party).all())
        distinct.insert({(link.*werf).trimmed(), (link.*code).trimmed(), (link.*straat).trimmed()});
    QList<KioskButton> sites;
    for (const auto& [name, site, street] : distinct)
        sites.append({name + " - " + street, site + "@" + name});
    return sites;
}

} // namespace

// The comparison is exact, so sel_taal must already be trimmed and in capitals, as openBadgeEntry
// leaves it. The texts pass through fromUtf8 because the French ones hold accented letters.
QString entryMessageText(const BadgeEntry& entry, const char* dutch, const char* french)
{
    return QString::fromUtf8(entry.sel_taal == "F" ? french : dutch);
}

QString entryTitleText(const BadgeEntry& entry, const char* dutch, const char* french)
{
    return QString::fromUtf8(entry.sel_taal == "N" ? dutch : french);
}

/// The card by its number.
std::optional<Badges> own_zoekinformatie(const QString& number)
{
    return find(Badges::badgenr, number);
}

// Prepares a card for a number that was not found. The record is emptied first, so nothing of an
// earlier card remains when the code turns out to be taken.
std::optional<EntryMessage> own_nieuwebadgeaanmaken(BadgeEntry& entry)
{
    entry.isNew = true;
    entry.record = {};
    // The search that led here went by badge number, but the new card also takes the number as its
    // code. Another card may have that code under a different badge number, and then this one may
    // not be saved.
    if (exists(Badges::code, entry.sel_badge)) {
        entry.okEnabled = false;
        return EntryMessage{entryMessageText(entry, "Fout met de badgecode, gelieve de gegevens te controleren !",
                                             "Erreur avec le code badge, veuillez controler les données !"),
                            entryMessageText(entry, "Fout", "Erreur")};
    }
    Badges& r = entry.record;
    // The code of a card set up here is its number; no counter is drawn.
    r.bd_code = r.bd_badgenr = entry.sel_badge;
    r.bd_taal = "N";
    r.bd_toestand = sysvar.badge_toestand;
    r.bd_weging = 1;
    r.bd_tick2 = true;
    r.bd_tickaant = 1;
    r.bd_weegnr = true;
    // A direction that is neither of the two falls back to Aanvoer, so own_setklantleverancier
    // always gets one that it can look up for a new card.
    r.bd_soort = ms_weegsoort == Soort::Aanvoer || ms_weegsoort == Soort::Afvoer ? ms_weegsoort : Soort::Aanvoer;
    own_setinformation(entry);
    return own_setklantleverancier(entry);
}

std::optional<EntryMessage> openBadgeEntry(BadgeEntry& entry, const QString& number)
{
    // The number is brought to the form that NullLead gives it before the search, and a new card
    // is stored under that same form, so that it is found again next time.
    entry.sel_badge = NullLead(number, badgeLength);
    // The language is set before anything that can return a message, for the message texts depend
    // on it.
    entry.sel_taal = ms_taal.trimmed().toUpper();
    const auto card = own_zoekinformatie(entry.sel_badge);
    if (!card)
        return own_nieuwebadgeaanmaken(entry);
    entry.record = *card;
    // The card stays loaded, but its captions and party are not set. Choosing a direction
    // afterwards goes through setEntryDirection, which sets the party and gives the buttons their
    // captions.
    if (card->bd_soort != Soort::Aanvoer && card->bd_soort != Soort::Afvoer) {
        return EntryMessage{entryMessageText(entry, "Probleem met het type badge !", "Problème avec le badge !"),
                            entryMessageText(entry, "Aanvoer - Afvoer instelling", "Paramètres entree - sortie")};
    }
    own_setinformation(entry);
    return own_setklantleverancier(entry);
}

// Works in a fixed order: the old site goes while bd_soort still points at it, then the direction
// changes, then the party is read from the settings. Pressing the direction that the card already
// has empties the choices as well.
std::optional<EntryMessage> setEntryDirection(BadgeEntry& entry, int soort)
{
    // The site of the other direction goes too: a card going out must not bring an origin into its weighing.
    emptySite(entry);
    entry.record.bd_soort = soort;
    const auto message = own_setklantleverancier(entry);
    // These come after the direction and the party, since resetEntry reads both to know which
    // fields to empty. Transporter is not in the list because Party resets it too. They also run
    // when the setting was wrong, and the message is handed back afterwards.
    for (const EntryReset reset : {EntryReset::Party, EntryReset::Product, EntryReset::Site, EntryReset::Weight,
                                   EntryReset::Plate, EntryReset::Cmr})
        resetEntry(entry, reset);
    return message;
}

// Lists the customers marked for the touch display whose name, street or kl_wpl holds the text.
// The rows are read first and filtered here, so upper and lower case do not matter.
QList<KioskButton> entryCustomers(const QString& containing)
{
    const QString part = containing.trimmed().toUpper();
    std::vector<Klpx> customers;
    for (const Klpx& customer : Cursor(Klpx::naam).where(col(&Klpx::kl_touchdisplay) == true).all()) {
        if (contains(customer.kl_nam, part) || contains(customer.kl_str, part) || contains(customer.kl_wpl, part))
            customers.push_back(customer);
    }
    return partiesOf(customers, &Klpx::kl_cod, &Klpx::kl_nam, &Klpx::kl_str);
}

QList<KioskButton> entrySuppliers()
{
    return partiesOf(Cursor(Lvpx::naam).where(col(&Lvpx::lv_touchdisplay) == true).all(), &Lvpx::lv_cod, &Lvpx::lv_nam,
                     &Lvpx::lv_str);
}

// Unlike customers and suppliers, transporters need no mark for the touch display. The key carries
// the name as well, so chooseEntryTransporter can fill the card without another search.
QList<KioskButton> entryTransporters(const QString& containing)
{
    const QString part = containing.trimmed().toUpper();
    QList<KioskButton> transporters;
    for (const Transp& transporter : Cursor(Transp::naam).all()) {
        if (contains(transporter.tr_naam, part) || contains(transporter.tr_straat, part) ||
            contains(transporter.tr_wpl, part))
            transporters.append(
                {transporter.tr_naam.trimmed(), transporter.tr_cod.trimmed() + "@" + transporter.tr_naam.trimmed()});
    }
    return transporters;
}

QList<KioskButton> entryProducts(const BadgeEntry& entry)
{
    QList<KioskButton> products;
    // The two product tables are different types with the same field names, hence a generic
    // lambda. The direction decides which of them is read, so products must be listed anew after
    // it changes.
    const auto add = [&](const auto& rows) {
        for (const auto& product : rows)
            products.append({product.av_oms.trimmed(), product.av_code.trimmed() + "@" + product.av_oms.trimmed()});
    };
    if (incoming(entry))
        add(Cursor(Praanv::oms).all());
    else
        add(Cursor(Prafvoer::oms).all());
    return products;
}

QList<KioskButton> entryLoadLimits()
{
    QList<KioskButton> limits;
    for (const Laadmax& limit : Cursor(Laadmax::code).all()) {
        // The weight travels in the key as text and is read back in chooseEntryLoadLimit. A limit
        // of 44000 with lm_code "3" gives the key "3@44000".
        const QString kg = limit.lm_max.toString(0);
        limits.append({limit.ln_land.trimmed() + " - " + kg + "KG", limit.lm_code.trimmed() + "@" + kg});
    }
    return limits;
}

QList<KioskButton> own_setwerfqry(const BadgeEntry& entry, std::optional<EntryMessage>& message)
{
    // Emptied at the start, so that a message left in the caller's variable is not shown for this
    // search.
    message.reset();
    const Badges& r = entry.record;
    // The one way to get an empty list without a message: the card has no usable direction yet. A
    // caller must therefore test both.
    if (r.bd_soort != Soort::Aanvoer && r.bd_soort != Soort::Afvoer)
        return {};
    if (entry.party != "K" && entry.party != "L") {
        message = EntryMessage{entryMessageText(entry, "Fout tijdens het opbouwen van het scherm !",
                                                "Erreur pendant l'initialisation d'écran !"),
                               entryMessageText(entry, "Fout", "Erreur")};
        return {};
    }
    const bool customer = entry.party == "K";
    QList<KioskButton> sites;
    // Direction and party together pick one of four link tables: Aanvoer reads the herkomst tables
    // and Afvoer the bestemming ones, by bd_klt for "K" and by bd_lev for "L".
    if (incoming(entry))
        sites = customer
                    ? linkedSites(r.bd_klt, &Klant_herkomst::kh_code, &Klant_herkomst::kh_herkomst_code,
                                  &Klant_herkomst::kh_herkomst_werf, &Klant_herkomst::kh_herkomst_straat)
                    : linkedSites(r.bd_lev, &Leverancier_herkomst::lh_code, &Leverancier_herkomst::lh_herkomst_code,
                                  &Leverancier_herkomst::lh_herkomst_werf, &Leverancier_herkomst::lh_herkomst_straat);
    else
        sites = customer ? linkedSites(r.bd_klt, &Klant_bestemming::kb_code, &Klant_bestemming::kb_bestemming_code,
                                       &Klant_bestemming::kb_bestemming_werf, &Klant_bestemming::kb_bestemming_straat)
                         : linkedSites(r.bd_lev, &Leverancier_bestemming::lb_code,
                                       &Leverancier_bestemming::lb_bestemming_code,
                                       &Leverancier_bestemming::lb_bestemming_werf,
                                       &Leverancier_bestemming::lb_bestemming_straat);
    if (sites.isEmpty())
        message = EntryMessage{
            entryMessageText(entry, "Geen werf gevonden", "Pas de chantier trouvé"),
            entryMessageText(entry, "Geen geldige informatie gevonden !", "Pas d'information valide retrouvé !")};
    return sites;
}

namespace {

/// What the badge keeps of the party of one side, and the button that shows it.
template <class Party>
struct EntryParty {
    // Pointers to members, so that chooseEntryParty fits both sides; they must all belong to the
    // same side, or the name of one party lands beside the code of the other.
    QString Party::*code;
    QString Party::*name;
    QString Badges::*badgeCode;
    QString Badges::*badgeName;
    EntryButton BadgeEntry::*button;
    // A reference to one of the caption constants above, which live as long as the program.
    const QString& shown;
};

/// Puts the chosen party, or nobody for a key that names none, on the badge and its button; another party than before
/// empties the site, which belongs to the party.
template <class Party>
void chooseEntryParty(BadgeEntry& entry, const QString& key, const EntryParty<Party>& side)
{
    if (key.isEmpty())
        return;
    const auto party = find(Party::code, key);
    Badges& r = entry.record;
    // A copy, taken before the next line overwrites the field, to tell a new party from the same
    // one chosen again.
    const QString before = r.*side.badgeCode;
    r.*side.badgeCode = party ? (*party).*side.code : QString();
    r.*side.badgeName = party ? (*party).*side.name : QString();
    // shownAs judges by the name, and the line after it corrects the lamp by the code: a party
    // with a blank name shows the bare caption but counts as filled.
    entry.*side.button = shownAs(r.*side.badgeName, side.shown);
    (entry.*side.button).filled = !isBlank(r.*side.badgeCode);
    // Choosing the same party again keeps the site.
    if (r.*side.badgeCode != before)
        emptySite(entry);
}

} // namespace

void chooseEntryCustomer(BadgeEntry& entry, const QString& key)
{
    chooseEntryParty<Klpx>(
        entry, key,
        {&Klpx::kl_cod, &Klpx::kl_nam, &Badges::bd_klt, &Badges::bd_klnam, &BadgeEntry::customer, customerShown});
}

void chooseEntrySupplier(BadgeEntry& entry, const QString& key)
{
    chooseEntryParty<Lvpx>(
        entry, key,
        {&Lvpx::lv_cod, &Lvpx::lv_nam, &Badges::bd_lev, &Badges::bd_lvnam, &BadgeEntry::supplier, supplierShown});
}

void chooseEntrySite(BadgeEntry& entry, const QString& key)
{
    if (key.isEmpty())
        return;
    const auto [code, name] = split(key);
    // Goes to the origin or the destination fields by the direction: "W1@Noord" on an Aanvoer card
    // sets bd_herkomst to "W1" and bd_hkwerf to "Noord".
    siteCode(entry) = code;
    siteName(entry) = name;
    entry.site = shownAs(name, siteShown);
    // The code decides whether the site is filled, so a site without a name still turns the lamp
    // green.
    entry.site.filled = !code.isEmpty();
}

void chooseEntryTransporter(BadgeEntry& entry, const QString& key)
{
    if (key.isEmpty()) {
        entry.transporter.filled = false;
        return;
    }
    const auto [code, name] = split(key);
    entry.record.bd_trsp = code;
    entry.record.bd_trnam = name;
    entry.transporter = {name, true};
}

void chooseEntryProduct(BadgeEntry& entry, const QString& key)
{
    if (key.isEmpty()) {
        entry.product.filled = false;
        return;
    }
    const auto [code, name] = split(key);
    entry.record.bd_prod = code;
    entry.record.bd_proms = name;
    entry.product = {name, true};
}

void chooseEntryLoadLimit(BadgeEntry& entry, const QString& key)
{
    if (key.isEmpty()) {
        entry.weight = placeholder(weightShown);
        return;
    }
    // "3@44000" puts "3" in bd_landlaad and 44000 in bd_maxbrut. A weight that cannot be read
    // becomes a default Decimal.
    const auto [code, kg] = split(key);
    entry.record.bd_landlaad = code;
    entry.record.bd_maxbrut = Decimal::parse(kg).value_or(Decimal());
    entry.weight = {weightCaption(entry.record.bd_maxbrut), true};
}

// Empty text is not ignored here as an empty key is for a site: it is stored, and the button goes
// back to its placeholder.
void typeEntryCmr(BadgeEntry& entry, const QString& text)
{
    entry.record.bd_cmrnr = text;
    entry.cmr = shownAs(text, cmrShown, "Cmr : ");
}

void typeEntryPlate(BadgeEntry& entry, const QString& text)
{
    entry.record.bd_nrplaat = text;
    entry.plate = shownAs(text, "NrPlaat / Plaque", entryMessageText(entry, "Nrplaat : ", "Plaque : "));
}

// Does more than pick a text: it takes the site and the product off the card, so call it once for
// a failed search. The party already on the card stays.
EntryMessage noEntryParty(BadgeEntry& entry)
{
    emptySite(entry);
    entry.record.bd_proms.clear();
    entry.record.bd_prod.clear();
    entry.product = placeholder(productShown);
    entry.cmr = placeholder(cmrShown);
    entry.plate = placeholder(plateShown);
    if (entry.party == "L")
        return {entryMessageText(entry, "Geen leverancier gevonden", "Pas de fournisseur retrouvé"),
                entryMessageText(entry, "Onbekende leverancier ", "Fournisseur inconnu !")};
    return {entryMessageText(entry, "Geen klanten gevonden", "Pas de clients retrouvé"),
            entryMessageText(entry, "Onbekende klant ", "Client inconnu !")};
}

// Empties the fields and the button of one choice together. Party empties just the side that
// entry.party names, and any value but "L" means the customer.
void resetEntry(BadgeEntry& entry, EntryReset what)
{
    Badges& r = entry.record;
    switch (what) {
    case EntryReset::Party:
        if (entry.party == "L") {
            r.bd_lev.clear(), r.bd_lvnam.clear();
            entry.supplier = placeholder(supplierShown);
        } else {
            r.bd_klt.clear(), r.bd_klnam.clear();
            entry.customer = placeholder(customerShown);
        }
        emptySite(entry);
        // A new party starts without a transporter. The call goes one level deep, as the
        // Transporter case resets nothing else.
        resetEntry(entry, EntryReset::Transporter);
        break;
    case EntryReset::Transporter:
        r.bd_trsp.clear(), r.bd_trnam.clear();
        entry.transporter = placeholder(transporterShown);
        break;
    case EntryReset::Product:
        r.bd_proms.clear(), r.bd_prod.clear();
        entry.product = placeholder("Product / Produit");
        break;
    case EntryReset::Weight:
        r.bd_maxbrut = {};
        r.bd_landlaad.clear();
        entry.weight = placeholder(weightShown);
        break;
    case EntryReset::Site: emptySite(entry); break;
    case EntryReset::Cmr:
        r.bd_cmrnr.clear();
        entry.cmr = placeholder(cmrShown);
        break;
    case EntryReset::Plate:
        r.bd_nrplaat.clear();
        entry.plate = placeholder(entryMessageText(entry, "Nrplaat ", "Plaque  "));
        break;
    }
}

bool saveBadgeEntry(BadgeEntry& entry)
{
    if (entry.isNew) {
        // A new card is added without a lock. isNew then goes off, so that saving the same entry
        // again updates the card instead of adding it twice.
        insert(entry.record);
        entry.isNew = false;
        return true;
    }
    // The lock is a local that lives until the function returns, so it still stands while the
    // update is written. When it is refused, the entry keeps its changes and can be saved later.
    const auto lock = Lock::tryTake(entry.record);
    if (!lock)
        return false;
    update(entry.record);
    return true;
}

} // namespace quendral
