/*
 * Turns what a driver enters at a kiosk into a KioskChoices and that into a weighing record.
 * prepare fills the choices from a badge card and resume from an open weighing, and both return
 * the page to show first. After that input takes one value at a time: it looks up the code and
 * stores it with its name, or clears the code and puts a message where the driver reads it. A
 * project feeds its own origin or destination, product and customer back through input. The invoer
 * functions test whether the fields that the settings demand are filled, and UpdateRecord writes
 * the choices out.
 */
#include "stations/kiosk/kiosk_choices.h"

#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/badges.h"
#include "schema/bestem.h"
#include "schema/codes/weighing.h"
#include "schema/grond.h"
#include "schema/herkomst.h"
#include "schema/klpx.h"
#include "schema/praanv.h"
#include "schema/prafvoer.h"
#include "schema/tarra.h"
#include "schema/weeg.h"
#include "schema/weeg2.h"
#include "weighing/rules/records/parties.h"

namespace quendral {
namespace {

/// The rows marked for the kiosks whose name begins with the letters, found through the index on the name, which
/// holds capitals.
template <class Row>
QList<KioskButton> namedRows(const QString& letters, IndexOf<Row> byName, QString Row::*name, QString Row::*street,
                             QString Row::*code, bool Row::*marked)
{
    QList<KioskButton> rows;
    for (const Row& row : Cursor<Row>(byName).prefix(letters.trimmed().toUpper()).where(col(marked) == true).all())
        rows.append({(row.*name).trimmed() + " - " + (row.*street).trimmed(), (row.*code).trimmed()});
    // Sorted again on the whole caption, so that rows with the same name follow each other by
    // street.
    std::ranges::stable_sort(rows, {}, &KioskButton::caption);
    return rows;
}

/// A tare typed at the kiosk lies above 0 and below this, in kg.
constexpr int tareLimit = 40000;

/// Codes compare as they are, trailing blanks aside.
QString code(const QString& value)
{
    // Only the right side is trimmed: "AB  " finds "AB", while leading blanks and small letters
    // are kept.
    return trimRight(value);
}

// sel_prodinfo is separate because it does not belong to every product choice: clearing an
// outgoing product leaves it standing.
void clearProduct(KioskChoices& choices, bool withInformation)
{
    choices.sel_prod.clear();
    choices.sel_prodnam.clear();
    choices.sel_prod_melding.clear();
    if (withInformation)
        choices.sel_prodinfo.clear();
}

/// The product may be chosen when the badge check is off, or it is the badge's.
bool passesBadgeCheck(const KioskChoices& choices, const QString& product)
{
    constexpr int width = 20;
    // Both sides are padded to the same width, so "ZAND" and "ZAND   " count as the same product.
    return !sysvar.qerna_touchscreen_produkt_controleren_met_badge ||
           padRight(product, width) == padRight(choices.sel_prod_controle, width);
}

// A blank value clears the choice and is no error. Of the other outcomes, only an unknown incoming
// product is reported through the return value; the rest end up in the choices, with any message
// in sel_prod_melding.
template <class Product>
std::optional<QString> chooseProduct(KioskChoices& choices, IndexOf<Product> index, const QString& value, bool incoming)
{
    if (isBlank(value)) {
        clearProduct(choices, incoming);
        return std::nullopt;
    }
    const auto product = find(index, code(value));
    if (product && passesBadgeCheck(choices, product->av_code)) {
        choices.sel_prod = product->av_code;
        choices.sel_prodnam = product->av_oms;
        choices.sel_prod_melding.clear();
    } else if (product) {
        // The product exists but is not the one on the badge. The code is cleared, so the invoer
        // checks fail until another is chosen.
        choices.sel_prod.clear();
        choices.sel_prodnam.clear();
        choices.sel_prod_melding = KiesTaal(choices.sel_taal, "_touchscreen.gekozen produkt niet correct");
    } else if (incoming) {
        // The choices are left untouched here, so a product chosen earlier stays; the caller of
        // input gets the text.
        return QString("#Error : produkt ongeldig");
    } else {
        choices.sel_prod.clear();
        choices.sel_prodnam.clear();
        choices.sel_prod_melding = ruleN(choices, "Produktcode ongeldig", "Produit pas correct");
    }
    return std::nullopt;
}

/// The tare that the next weighing of the tractor takes: one typed at a kiosk first.
void showTare(KioskChoices& choices)
{
    // Cleared first, so that an unknown or blank tractor does not show the tare of the one before.
    choices.sel_tarra.clear();
    const auto vehicle = isBlank(choices.sel_trekker) ? std::nullopt : find(Tarra::code, code(choices.sel_trekker));
    if (!vehicle)
        return;
    // A tare typed at a kiosk goes before the one on file: 14200 with an update of 13900 shows
    // "13900 kg", and with an update of 0 it shows "14200 kg".
    const Decimal tare = vehicle->tar_gewicht_update.isZero() ? vehicle->tar_gewicht : vehicle->tar_gewicht_update;
    if (tare > 0)
        choices.sel_tarra = tare.toString() + " kg";
}

void changeTare(KioskChoices& choices, const QString& typed)
{
    // Text that is no number, 0, negative values and 40000 itself are refused; 39999 passes. After
    // a refusal the tare shown before stays.
    const auto kg = Decimal::parse(typed.trimmed());
    if (!kg || *kg <= 0 || *kg >= tareLimit) {
        choices.sel_tarra_melding = translated("Tarra ongeldig");
        return;
    }
    // Shown before it is known whether it can be saved; the message set below tells the driver
    // which of the two happened.
    choices.sel_tarra = kg->toString() + " kg";
    auto vehicle = isBlank(choices.sel_trekker) ? std::nullopt : find(Tarra::code, code(choices.sel_trekker));
    // There is no lock without a tractor, with a tractor that has no row, or when the row cannot
    // be locked. The three end in the same message. The lock stays in scope until the update is
    // done.
    const auto lock = vehicle ? Lock::tryTake(*vehicle) : std::nullopt;
    if (!lock) {
        // The driver should know that the bridge will not use it.
        choices.sel_tarra_melding = translated("Tarra niet aangepast");
        return;
    }
    // The typed tare has its own field and leaves tar_gewicht as it was; showTare prefers this one
    // as long as it is not zero.
    vehicle->tar_gewicht_update = *kg;
    update(*vehicle);
    choices.sel_tarra_melding = translated("Tarra aangepast");
}

void chooseProject(KioskChoices& choices, const QString& value)
{
    const auto project = find(Grond::code, code(value));
    // A project not marked for the kiosks is refused like an unknown one. The message takes the
    // place of the description, and the other choices stay.
    if (!project || !project->gr_touchdisplay) {
        choices.sel_grond.clear();
        choices.sel_grondomschrijving = ruleN(choices, "Project ongeldig", "Projet pas correct");
        return;
    }
    choices.sel_grond = project->gr_code;
    choices.sel_grondomschrijving = project->gr_oms;
    // A blank field of the project empties the choice quietly. Passed to input it would be looked
    // up as a code, and the driver could read "Werfcode ongeldig" for something that the project
    // merely leaves open.
    const auto takeOrClear = [&](KioskInput kind, const QString& value, QString& codeOf, QString& nameOf) {
        if (isBlank(value)) {
            codeOf.clear();
            nameOf.clear();
        } else {
            input(choices, kind, value);
        }
    };
    // A product has more fields to empty than a code and a name, its message and information among
    // them, hence a helper of its own.
    const auto product = [&](KioskInput kind, const QString& value) {
        if (isBlank(value))
            clearProduct(choices, true);
        else
            input(choices, kind, value);
    };
    // sel_soort must be set before a project is chosen, as it decides which of the project's sites
    // and products are taken.
    if (choices.sel_soort == Soort::Aanvoer) {
        takeOrClear(KioskInput::Origin, project->gr_herkomst, choices.sel_herkomst, choices.sel_herkomstwerf);
        product(KioskInput::IncomingProduct, project->gr_praanv);
    } else if (choices.sel_soort == Soort::Afvoer) {
        takeOrClear(KioskInput::Destination, project->gr_bestem, choices.sel_bestem, choices.sel_bestemwerf);
        product(KioskInput::OutgoingProduct, project->gr_prafv);
    } else {
        // For the other kinds nothing but the project itself is taken, so the customer chosen
        // before stays.
        return;
    }
    takeOrClear(KioskInput::Customer, project->gr_klt, choices.sel_klant, choices.sel_klantnaam);
}

bool isKnownLanguage(const QString& taal)
{
    // Capitals only: "n" is not known, and prepare then keeps the language of the application.
    return taal == "N" || taal == "F" || taal == "E" || taal == "D";
}

} // namespace

// Differs from ruleF in the languages that are neither "N" nor "F": for "E" or "D" this gives the
// French text and ruleF the Dutch one.
QString ruleN(const KioskChoices& choices, const char* dutch, const char* french)
{
    return QString(choices.sel_taal == "N" ? dutch : french);
}

QString ruleF(const KioskChoices& choices, const char* dutch, const char* french)
{
    return QString(choices.sel_taal == "F" ? french : dutch);
}

// An empty result does not mean that the value was accepted: most refusals are told in the
// choices, by a cleared code and a message in the name or message field.
std::optional<QString> input(KioskChoices& choices, KioskInput kind, const QString& value)
{
    switch (kind) {
    case KioskInput::Customer:
        // The customer must exist and be marked for the kiosks. Otherwise the name field carries
        // the message, so a filled name does not prove a customer; the code does.
        if (const auto customer = find(Klpx::code, code(value)); customer && customer->kl_touchdisplay) {
            choices.sel_klant = customer->kl_cod;
            choices.sel_klantnaam = customer->kl_nam;
        } else {
            choices.sel_klant.clear();
            choices.sel_klantnaam = ruleN(choices, "Klant ongeldig", "Client pas correct");
        }
        break;
    case KioskInput::Project: chooseProject(choices, value); break;
    case KioskInput::Origin:
        if (const auto origin = find(Herkomst::code, code(value))) {
            choices.sel_herkomst = origin->hk_code;
            choices.sel_herkomstwerf = origin->hk_werf;
        } else {
            choices.sel_herkomst.clear();
            choices.sel_herkomstwerf = ruleN(choices, "Werfcode ongeldig", "Chantier pas correct");
        }
        break;
    case KioskInput::Destination:
        if (const auto destination = find(Bestem::code, code(value))) {
            choices.sel_bestem = destination->bs_code;
            choices.sel_bestemwerf = destination->bs_werf;
        } else {
            choices.sel_bestem.clear();
            choices.sel_bestemwerf = ruleN(choices, "Werfcode ongeldig", "Chantier pas correct");
        }
        break;
    case KioskInput::IncomingProduct: return chooseProduct(choices, Praanv::code, value, true);
    case KioskInput::OutgoingProduct: return chooseProduct(choices, Prafvoer::code, value, false);
    case KioskInput::Tractor:
        // showTare reads the tractor from the choices, so it is stored first. The message about a
        // tare belonged to the former tractor and goes.
        choices.sel_trekker = value;
        showTare(choices);
        choices.sel_tarra_melding.clear();
        break;
    case KioskInput::Tare: changeTare(choices, value); break;
    case KioskInput::Trailer: choices.sel_oplegger = value; break;
    }
    return std::nullopt;
}

bool invoer_aanvoer_ok(const KioskChoices& choices)
{
    // The product is required in any case, the other fields only when their setting is on: with
    // just qerna_touchscreen_klant on, a product and a customer are enough. The codes are tested,
    // not the names, which may hold a message.
    return !isBlank(choices.sel_prod) && (!sysvar.qerna_touchscreen_herkomst || !isBlank(choices.sel_herkomst)) &&
           (!sysvar.qerna_touchscreen_klant || !isBlank(choices.sel_klant)) &&
           (!sysvar.qerna_touchscreen_nrplaat_verplicht || !isBlank(choices.sel_trekker));
}

bool invoer_afvoer_ok(const KioskChoices& choices)
{
    // The same test as for incoming, with the destination and its own setting in place of the
    // origin.
    return !isBlank(choices.sel_prod) && (!sysvar.qerna_touchscreen_bestem || !isBlank(choices.sel_bestem)) &&
           (!sysvar.qerna_touchscreen_klant || !isBlank(choices.sel_klant)) &&
           (!sysvar.qerna_touchscreen_nrplaat_verplicht || !isBlank(choices.sel_trekker));
}

// Codes and names are copied from the weighing without a lookup, so the driver sees what was
// recorded then, even if a table has changed since.
KioskPage resume(KioskChoices& choices, const Weeg2& open)
{
    choices.sel_taal = open.wg_taal;
    choices.sel_soort = open.wg_soort;
    choices.sel_prod = open.wg_prod;
    choices.sel_prodnam = open.wg_prnam;
    choices.sel_prod_controle.clear();
    choices.sel_prod_melding.clear();
    choices.sel_herkomst = open.wg_herkomst;
    choices.sel_herkomstwerf = open.wg_hkwerf;
    choices.sel_bestem = open.wg_bestem;
    choices.sel_bestemwerf = open.wg_bswerf;
    choices.sel_grond = open.wg_grond;
    choices.sel_grondomschrijving = open.wg_grwerf;
    choices.sel_klant = open.wg_klt;
    choices.sel_klantnaam = open.wg_klnam;
    choices.sel_trekker = open.wg_nrplaat;
    choices.sel_oplegger = open.wg_nrplaat_oplegger;
    choices.sel_info1 = open.wg_info1;
    choices.sel_info2 = open.wg_info2;
    choices.sel_info4 = open.wg_info4;
    choices.sel_info6 = open.wg_info6;
    // The information page goes before the summaries, whatever the kind.
    if (sysvar.qerna_touchscreen_info_velden)
        return KioskPage::Information;
    switch (open.wg_soort) {
    case Soort::Aanvoer: return KioskPage::IncomingSummary;
    case Soort::Afvoer: return KioskPage::OutgoingSummary;
    case Soort::Intern: return KioskPage::InternalSummary;
    // A weighing of another kind has no summary, so the driver starts at the identification.
    default: return KioskPage::Identification;
    }
}

KioskPage prepare(KioskChoices& choices, const Badges& card)
{
    // The application's language is the starting point; the card's own replaces it further down,
    // if it has a known one.
    choices.sel_taal = appl.taal;
    // False, because sel_prodinfo is given the card's text a few lines further on.
    clearProduct(choices, false);
    choices.sel_prod_controle.clear();
    for (QString* cleared :
         {&choices.sel_herkomst, &choices.sel_herkomstwerf, &choices.sel_bestem, &choices.sel_bestemwerf,
          &choices.sel_grond, &choices.sel_grondomschrijving, &choices.sel_klant, &choices.sel_klantnaam})
        cleared->clear();
    choices.sel_trekker = card.bd_nrplaat;
    choices.sel_oplegger = card.bd_nrplaat_oplegger;
    choices.sel_info1 = card.bd_info1;
    choices.sel_info2 = card.bd_info2;
    choices.sel_info4 = card.bd_info4;
    choices.sel_info6 = card.bd_info6;
    choices.sel_prodinfo = card.bd_info3;

    const int soort = card.bd_soort;
    // A card without a fixed kind goes to the choice of kind. Its language, project, customer,
    // product and site are then not applied.
    if (soort != Soort::Aanvoer && soort != Soort::Afvoer && soort != Soort::Intern)
        return KioskPage::Kind;
    // The kind and the language come before the inputs below: chooseProject branches on the kind,
    // and the messages are worded by the language.
    choices.sel_soort = soort;
    if (isKnownLanguage(card.bd_taal))
        choices.sel_taal = card.bd_taal;

    // A project on the card goes before the card's own customer, product and site, which are not
    // looked at then.
    if (!isBlank(card.bd_grond)) {
        input(choices, KioskInput::Project, card.bd_grond);
    } else {
        if (!isBlank(card.bd_klt))
            input(choices, KioskInput::Customer, card.bd_klt);
        if (soort != Soort::Intern) {
            const bool incoming = soort == Soort::Aanvoer;
            // A reference, so that the branches below set the flag of the card's own kind and
            // leave the other one alone.
            bool& locked = incoming ? choices.incomingProductLocked : choices.outgoingProductLocked;
            if (isBlank(card.bd_prod)) {
                locked = false;
            } else if (sysvar.qerna_touchscreen_produkt_controleren_met_badge) {
                // With the badge check on, the product is not filled in but kept for comparison:
                // the driver picks one himself and passesBadgeCheck holds it against this.
                choices.sel_prod_controle = card.bd_prod;
            } else {
                input(choices, incoming ? KioskInput::IncomingProduct : KioskInput::OutgoingProduct, card.bd_prod);
                // The card's product is filled in at this point; the setting decides whether the
                // driver may still change it.
                if (sysvar.qerna_touchscreen_produkt_niet_wijzigen)
                    locked = true;
            }
            const QString& site = incoming ? card.bd_herkomst : card.bd_bestem;
            if (!isBlank(site))
                input(choices, incoming ? KioskInput::Origin : KioskInput::Destination, site);
        }
    }
    if (sysvar.qerna_touchscreen_info_velden)
        return KioskPage::Information;
    return soort == Soort::Aanvoer ? KioskPage::Incoming
                                   : (soort == Soort::Afvoer ? KioskPage::Outgoing : KioskPage::Internal);
}

void UpdateRecord(const KioskChoices& choices, Weeg& wg)
{
    // Comes first because the party tests at the end read the kind back from the record.
    wg.wg_soort = choices.sel_soort;
    wg.wg_taal = choices.sel_taal;
    wg.wg_prod = choices.sel_prod;
    wg.wg_prnam = choices.sel_prodnam;
    wg.wg_herkomst = choices.sel_herkomst;
    wg.wg_hkwerf = choices.sel_herkomstwerf;
    wg.wg_bestem = choices.sel_bestem;
    wg.wg_bswerf = choices.sel_bestemwerf;
    wg.wg_nrplaat = choices.sel_trekker;
    wg.wg_nrplaat_oplegger = choices.sel_oplegger;
    // Without a chosen customer the record keeps the one it has, unless the project supplies one
    // below.
    const bool hasCustomer = !isBlank(choices.sel_klant);
    if (hasCustomer) {
        wg.wg_klt = choices.sel_klant;
        wg.wg_klnam = choices.sel_klantnaam;
    }
    const auto project = isBlank(choices.sel_grond) ? std::nullopt : find(Grond::code, code(choices.sel_grond));
    // Without a project, or with a code that is no longer found, the project and supplier fields
    // of the record stay as they were.
    if (!project)
        return;
    wg.wg_grond = project->gr_code;
    wg.wg_grwerf = project->gr_oms;
    if (QernaVersieVar(wg.wg_soort, Party::Supplier)) {
        wg.wg_lev = project->gr_lev;
        wg.wg_lvnam = project->gr_lvnam;
    }
    // The project's customer is a fallback: the one that the driver chose is not overwritten.
    if (QernaVersieVar(wg.wg_soort, Party::Customer) && !hasCustomer) {
        wg.wg_klt = project->gr_klt;
        wg.wg_klnam = project->gr_klnam;
    }
}

QList<KioskButton> kioskCustomers(const QString& letters)
{
    return namedRows(letters, Klpx::naam, &Klpx::kl_nam, &Klpx::kl_str, &Klpx::kl_cod, &Klpx::kl_touchdisplay);
}

QList<KioskButton> kioskSites(const QString& letters, bool origin)
{
    // Both tables give the same kind of button. The badge plays no part here, only the mark for
    // the kiosks and the letters typed.
    return origin ? namedRows(letters, Herkomst::naam, &Herkomst::hk_werf, &Herkomst::hk_straat, &Herkomst::hk_code,
                              &Herkomst::hk_touchdisplay)
                  : namedRows(letters, Bestem::naam, &Bestem::bs_werf, &Bestem::bs_straat, &Bestem::bs_code,
                              &Bestem::bs_touchdisplay);
}

} // namespace quendral
