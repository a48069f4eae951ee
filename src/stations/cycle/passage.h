#pragma once

#include "devices/hubs/gse.h"
#include "schema/weeg2.h"
#include "weighing/rules/passage/weights.h"
#include "weighing/rules/products/product.h"

#include <map>

namespace quendral {

/// The fixed numbers of the built-in inputs of a badge terminal; a site's own come after them.
enum class TerminalField {
    Password = 1,
    Product,
    Site,
    Cmr,
    Customer,
    Silo,
    Quantity,
    TruckContainer,
    Transporter,
    Order,
    FirstContainers,
    SecondContainers,
};

/// An accepted input of a badge terminal.
struct TerminalEntry {
    QString result;
    QString description;
    /// The field of the weighing that takes the result, for a site's own input.
    QString target{};
};

/// Why a badge may not weigh again for now.
enum class SiloHold { None, UntilApproved, UntilLoaded };

/// What a cycle gathers from the badge check on.
struct Entries {
    // From the indicator's keypad.
    QString customer;
    QString volume;
    QString site;

    std::map<TerminalField, TerminalEntry> terminal;
    /// The chosen silo has a loader, which must be told how much.
    bool asksQuantity = false;
    /// The order is the driver's choice on this lane, and not the badge's.
    bool orderIsTyped = false;
    /// The driver chose the product that means "no registration".
    bool sel_geen_registratie = false;
    SiloHold hold = SiloHold::None;

    Weight grossweight;
    /// The tare of the tractor, when only its container is to be weighed.
    Decimal grossweighttar;
};

/// One vehicle's visit to a bridge: the hub's row of the cycle, the badge as it was checked, and what was entered.
struct Passage {
    explicit Passage(int n) : n(n) {}

    const int n;
    const Aanduid& map = gse.Regs(n);
    WeighingCycle& row = gse[n].Cyclussen;
    Badges& card = gse[n].Badge;
    Entries entries;

    bool fromKiosk() const { return row.startedBy == CycleDevice::TS; }
    bool fromReader() const { return row.startedBy == CycleDevice::BD && isDeviceNumber(row.reader); }
    bool fromPushButton() const { return row.startedBy == CycleDevice::PB1 || row.startedBy == CycleDevice::PB2; }

    /// Blank when it was not asked.
    TerminalEntry entry(TerminalField field) const;
    QString typed(TerminalField field) const { return entry(field).result; }
    /// The badge's, else the keypad's.
    QString customer() const { return card.bd_klt.isEmpty() ? entries.customer : card.bd_klt; }

    /// The first weighing that this one completes.
    std::optional<Weeg2> openWeighing() const;
    /// "Is second weighing".
    bool isweeg2() const { return openWeighing().has_value(); }
    /// The tare that is known for the badge's plate, or 0.
    Decimal knownTare() const;
    /// "Is fixed tare": one weighing completes the record.
    bool isvastetarra() const { return card.bd_vasttar && !knownTare().isZero(); }
};

/// A product, and the kind of weighing that it makes.
struct ChosenProduct {
    int soort;
    Product product;
};

/// Looks in the products of a kind. Where the product decides, the first kind that has the code does.
std::optional<ChosenProduct> chooseProduct(int soort, const QString& code);

/// The name of an origin (for incoming goods) or a destination (for outgoing goods); nothing when there is none.
std::optional<QString> siteName(int soort, const QString& code);

/// The message of the last photocell of indicator `n` that is in use and blocked.
std::optional<QString> blockedPhotocell(int n);

/// A firm's number, or when that is 0 the firm of a print setting.
int firmOr(int firm, const QString& printSetting);

} // namespace quendral
