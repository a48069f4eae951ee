#pragma once

#include "stations/kiosk/first_kiosk.h"

#include <optional>

namespace quendral {

/// What a driver has chosen at the self-service terminal.
struct ZedraChoices {
    QString sel_badge;
    /// "N" Dutch; any other letter is shown in French.
    QString sel_taal;
    int sel_soort = 0;
    /// Each name also carries the message of a refused code, as the driver reads it there.
    QString sel_prod, sel_prodnam;
    QString sel_herkomst, sel_herkomstwerf;
    QString sel_bestem, sel_bestemwerf;
};

/// The pages of the terminal.
enum class ZedraPage {
    Identification = 1,
    Direction,
    Origin,
    IncomingSummary,
    OutgoingProduct,
    Destination,
    OutgoingSummary
};

/// The choices that `input` checks, and where they come from.
enum class ZedraInput {
    SupplierOrigin,      ///< from the list of suppliers' sites
    SiteOrigin,          ///< typed: the code of a site of the customer's own
    SupplierDestination, ///< from the list
    SiteDestination,     ///< typed
    IncomingProduct,     ///< from the list
    OutgoingProduct,     ///< from the list, never of the concrete plant
    PlantProduct,        ///< typed: a product of the concrete plant
};

/// Where identification leads: the page, or the identification page with a message.
struct ZedraIdentification {
    ZedraPage next = ZedraPage::Identification;
    QString error{};
};

/// Finds the badge of a typed plate and takes up its unfinished weighing of today, or starts a new one in the
/// program's language.
ZedraIdentification identifyZedra(ZedraChoices& choices, const QString& plate, const QString& language);

/// Checks one choice and takes it, or shows why not in its name. Gives the text of a message box that the driver
/// must see, for an unknown incoming product.
std::optional<QString> input(ZedraChoices& choices, ZedraInput kind, const QString& code);

/// The lists: incoming products, outgoing products without those of the concrete plant, and the suppliers' sites
/// that the terminal offers.
QList<KioskButton> zedraIncomingProducts();
QList<KioskButton> zedraOutgoingProducts();
QList<KioskButton> zedraSites(bool origin);

/// Dutch for a Dutch driver, else French.
QString zedraText(const ZedraChoices& choices, const char* dutch, const char* french);

/// Writes the choices into a first weighing: kind, language, product and sites; not the printer.
void UpdateRecord(const ZedraChoices& choices, Weeg& wg);

} // namespace quendral
