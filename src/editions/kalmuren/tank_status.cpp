/*
 * Keeps a state per weighbridge by comparing the registers of its loading controller with the
 * order this workstation gave. Each tick() reads the registers, follows the active order and
 * derives the state; set_opdracht() and the clearing methods send commands and set the state they
 * expect to see confirmed. An order goes from active to ended, its results are read by the caller,
 * and opdracht_clear() then frees the bridge. Every change of state goes through show(), which
 * tells the window.
 */
#include "editions/kalmuren/tank_status.h"

#include "devices/hubs/gse.h"
#include "lib/settings/sysvar.h"

namespace quendral::kalmuren {
namespace {

TankStatus* g_open = nullptr;

bool isNetworkClient()
{
    return sysvar.__weegnetwerk_type == 3;
}

} // namespace

TankStatus::TankStatus()
{
    g_open = this;
    for (int bridge = 1; bridge <= bridges; ++bridge)
        pollController(bridge, 12);
}

TankStatus::~TankStatus()
{
    // A newer instance may have taken the pointer over, and then it must stay.
    if (g_open == this)
        g_open = nullptr;
}

TankStatus* TankStatus::kalmuren_tanks_form()
{
    return g_open;
}

void TankStatus::tick()
{
    for (int bridge = 1; bridge <= bridges; ++bridge) {
        if (sysvar.aanduiderN.value(bridge))
            tick(bridge);
        if (changed)
            changed(bridge);
    }
}

/// The rules run in this order, and a later one may overrule an earlier one in the same tick.
void TankStatus::tick(int bridge)
{
    Bridge& b = at(bridge);
    const ControllerReading& r = b.reading = readController(bridge);
    // A client gets the registers that the server publishes.
    if (!isNetworkClient() && gse.countcommands(bridge) < 2)
        pollController(bridge);

    if (b.order.active)
        followActiveOrder(bridge);
    else if (const TankState seen =
                 r.step > 0 || r.waterWanted > 0 || r.productWanted > 0 ? TankState::Foreign : TankState::Idle;
             seen != b.state)
        show(bridge, seen);

    // Set before the step rules below, so a foreign cycle that they show as Running can still be
    // reset.
    b.resettable = b.state == TankState::Foreign;

    // lastStep begins at -1, so a first reading of step 0 counts as a change and takes the bridge
    // from Initialising to Idle. A running bridge that returns to step 0 stays Running.
    if (r.step != b.lastStep) {
        b.lastStep = r.step;
        if (r.step > 0)
            show(bridge, TankState::Running);
        else
            show(bridge, b.state == TankState::Running ? TankState::Running : TankState::Idle);
    } else if (b.state == TankState::Starting) {
        // An order of 20,000 product and 500 water is taken over once those setpoints are read
        // back and both filled quantities are 0.
        const bool takenOver = r.productWanted == b.order.order.productKg && r.waterWanted == b.order.order.waterKg &&
                               r.waterFilled == 0 && r.productFilled == 0;
        show(bridge, takenOver ? TankState::Running : b.state);
    } else if (b.state == TankState::Stopping) {
        const bool cleared = r.productWanted == 0 && r.waterWanted == 0 && r.waterFilled == 0 && r.productFilled == 0;
        show(bridge, cleared ? TankState::Idle : b.state);
    }
}

void TankStatus::followActiveOrder(int bridge)
{
    Bridge& b = at(bridge);
    const ControllerReading& r = b.reading;
    b.startsProduct = r.productWanted > 0 && r.step == 0;
    b.startsWater = r.waterWanted > 0 && r.step == 0;
    if (b.order.ended)
        return;
    b.errorText = controllerErrorText(r.error);
    // The first tare other than 0 is kept; later readings do not replace it.
    if (r.step >= tareStep && !r.tare.isZero() && b.order.tare.isZero())
        b.order.tare = r.tare;
    if (!endsCycle(r.step))
        return;
    gse.messageadd(QString("Cyclus beeindigd %1").arg(bridge));
    // The order ends only when something was filled and both setpoints are back at 0.
    if ((r.productFilled != 0 || r.waterFilled != 0) && r.productWanted == 0 && r.waterWanted == 0) {
        gse.messageadd(QString("Water %1 Produkt %2").arg(r.waterFilled).arg(r.productFilled));
        b.order.waterFilled = r.waterFilled;
        b.order.productFilled = r.productFilled;
        b.order.ended = true;
        sendEndAcknowledged(bridge);
        show(bridge, TankState::Stopping);
    }
}

OrderStart TankStatus::set_opdracht(int bridge, const LoadOrder& order)
{
    if (bridge < 1 || bridge > bridges || !valueTooLarge(order).isEmpty())
        return OrderStart::Refused;
    Bridge& b = at(bridge);
    if (b.state == TankState::Stopping)
        return OrderStart::Stopping;
    if (b.state != TankState::Idle)
        return OrderStart::Refused;
    // Replaces the whole record, so no quantities, tare or end mark of an earlier order remain.
    b.order = {.order = order, .active = true};
    sendOrder(bridge, order);
    show(bridge, TankState::Starting);
    return OrderStart::Sent;
}

void TankStatus::opdracht_clear(int bridge)
{
    Bridge& b = at(bridge);
    // The end mark stays set, so a loading screen waiting for this order goes on, with quantities
    // of 0.
    b.order = {.active = false, .ended = true};
    sendClear(bridge);
    show(bridge, TankState::Stopping);
}

void TankStatus::opdracht_reset(int bridge)
{
    sendClear(bridge);
    show(bridge, TankState::Stopping);
}

void TankStatus::startProduct(int bridge)
{
    kalmuren::startProduct(bridge);
}

void TankStatus::startWater(int bridge)
{
    kalmuren::startWater(bridge);
}

void TankStatus::endByHand(int waterFilled, int productFilled, Decimal tare)
{
    TankOrder& order = at(1).order;
    order.waterFilled = waterFilled;
    order.productFilled = productFilled;
    order.tare = tare;
    order.ended = true;
}

bool TankStatus::anyActive() const
{
    return std::ranges::any_of(m_bridges, [](const Bridge& b) { return b.order.active; });
}

bool TankStatus::mayStartProduct(int bridge) const
{
    const Bridge& b = at(bridge);
    return b.state != TankState::Foreign && (b.order.active ? b.startsProduct : true);
}

bool TankStatus::mayStartWater(int bridge) const
{
    const Bridge& b = at(bridge);
    return b.state != TankState::Foreign && (b.order.active ? b.startsWater : true);
}

void TankStatus::show(int bridge, TankState state)
{
    // Stored before the call, because the listener reads the state back.
    at(bridge).state = state;
    if (changed)
        changed(bridge);
}

} // namespace quendral::kalmuren
