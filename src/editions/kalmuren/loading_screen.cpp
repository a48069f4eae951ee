// The tank-loading weighing screen: the load is ordered from the tank status, booked as it is filled, and the second
// weighing completes it.

#include "devices/hubs/gse.h"
#include "editions/kalmuren/form_names.h"
#include "editions/kalmuren/loading_history.h"
#include "editions/kalmuren/register_kalmuren.h"
#include "editions/kalmuren/tank_status.h"
#include "lib/interaction/forms.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/kalmuren_tank.h"
#include "schema/kalmuren_weeg.h"
#include "schema/laadmax.h"
#include "schema/tarra.h"
#include "ui/dialogs/small_dialogs.h"
#include "weighing/rules/passage/completion.h"
#include "weighing/screen/tmqweeg.h"

#include <QLabel>

namespace quendral::kalmuren {
namespace {

/// The steps of the loading.
enum class Loading { None = 0, Check = 1, SendFirst = 2, AwaitFirst = 3, SendSecond = 4, AwaitSecond = 5, End = 99 };

// Surrounding blanks are dropped, so "12 " gives 12; a blank code or one that is no number gives
// 0, because toInt() returns 0 when it fails.
int tankNumber(const QString& code)
{
    return code.trimmed().toInt();
}

// The masks on the quantity fields admit five digits, which is well within the range of an int.
int kg(Decimal quantity)
{
    return int(quantity.rounded().toInt64());
}

/// "Laadhistoriek": the loading history of a weighing. Argument: the text.
class LoadingHistoryViewer final : public SmallDialog {
public:
    LoadingHistoryViewer() : SmallDialog(forms::kalmuren_weeg_laadhistoriek.name(), "Laadhistoriek") {}

private:
    // The "Historiek" button passes this as the first argument. The memo shows it read-only, so
    // nothing flows back to the weighing.
    QString m_text;

    bool initvar() override
    {
        m_text = parameter(1).text();
        return true;
    }

    Layout layout() override
    {
        return Column{memo({}, m_text).named("edtHistoriek").readOnly().lines(10).width(80),
                      Buttons{button("Ok", [this] { accept(); }).named("btnOk").primary()}};
    }
};

// Runs a weighing through at most two tank orders. start() checks the load, opens the tank status
// and starts a one-second timer; loadingTick() then moves kalmuren_status on, at most one state
// per tick until the end. Product 1 and the water go out as the first order, product 2 as the
// second. Results come back through the TankStatus and are booked in `load` (quantities and
// history) and `record` (weights). endLoading() undoes what the loading held and returns to None.
class LoadingScreen final : public tmqweeg {
public:
    LoadingScreen() : tmqweeg("Weeg")
    {
        // `load` is bound by its member initialiser, which runs before this body, so the base
        // class gets the address of a reference that is already set.
        table2 = &load;
        productCaption = "Vooraf gevuld";
    }

private:
    Kalmuren_weeg& load = bind<Kalmuren_weeg>();
    // None means that no loading runs: only then is "Start" enabled, and only then does
    // annuleren() leave without asking.
    Loading kalmuren_status = Loading::None;
    // Read at the moment the last order is done: when it is ticked, the weighing follows at once
    // without the operator.
    bool m_auto = false;
    /// How the screen was shown before the loading minimised it; the desk forgets a maximised window's state.
    Qt::WindowStates m_shownAs;
    // Made by layout(), which has to run before the first tick of m_live, because showLive()
    // writes to it directly.
    QLabel* lblBruto = nullptr;
    // Runs from start() until endLoading(), or until the screen is unloaded.
    Timer timerLadenTanks{[this] { loadingTick(); }};
    Timer m_live{[this] { showLive(); }};

    Layout layout() override
    {
        const auto quantity = [this](Decimal& kg) -> auto& { return field({}, kg).mask("99999").unit("kg"); };
        const auto tank = [this](QString& code, const QString& name) -> auto& {
            // A tank's name is short, and its quantity follows on the line.
            return alignedKey(code, Kalmuren_tank::lookup).named(name).mask("999999").descriptionWidth(16);
        };
        fill(Places::afterProduct,
             Column{field("Hoeveelheid vooraf gevuld", load.wg_kalmuren_produkt_hoeveelheid)
                        .mask("99999")
                        .unit("kg")
                        .named("txtVoorafGevuld"),
                    Across{tank(load.wg_kalmuren_tank1, "keyTank1"),
                           quantity(load.wg_kalmuren_tank1_hoeveelheid).named("txtHoeveelheid1")},
                    Across{tank(load.wg_kalmuren_tank2, "keyTank2"),
                           quantity(load.wg_kalmuren_tank2_hoeveelheid).named("txtHoeveelheid2")},
                    field(load.wg_kalmuren_water_hoeveelheid).mask("99999").unit("kg").named("txtWater"),
                    field(load.wg_kalmuren_hoeveelheid_gevuld).readOnly().unit("kg").named("txtReedsGevuld"),
                    alignedKey("Landcode", record.wg_land, Laadmax::lookup).named("keyLaadmax").mask("!!!!!!")});
        lblBruto = new QLabel;
        fill(Places::weighings, custom(lblBruto).named("lblBruto"));
        fill(Places::buttons,
             Across{check("Auto", m_auto).named("cbxAuto").always(),
                    button("Historiek",
                           [this] { runForm(forms::kalmuren_weeg_laadhistoriek, {load.wg_kalmuren_laadhistoriek}); })
                        .named("btnHistoriek")
                        .tabStop(false),
                    button("Start", [this] { start(); })
                        .named("btnOpdrachtDoorsturen")
                        .large()
                        .tabStop(false)
                        .enabledWhen([this] { return kalmuren_status == Loading::None && !isReading(); })});
        return tmqweeg::layout();
    }

    void initvar_user() override { m_live.start(250ms); }

    // Both timers call into this screen, so they stop before the base class takes it down.
    void unload() override
    {
        timerLadenTanks.stop();
        m_live.stop();
        tmqweeg::unload();
    }

    // Product 1 and all the water. It is built from the fields as they stand, so it describes the
    // order only until bookFirst() clears them.
    LoadOrder firstOrder() const
    {
        return {.productTank = tankNumber(load.wg_kalmuren_tank1),
                .productKg = kg(load.wg_kalmuren_tank1_hoeveelheid),
                .waterTank = sysvar.kalmuren_tank_water,
                .waterKg = kg(load.wg_kalmuren_water_hoeveelheid)};
    }

    // Product 2 alone: no water quantity is set, since the water went with the first order.
    LoadOrder secondOrder() const
    {
        return {.productTank = tankNumber(load.wg_kalmuren_tank2),
                .productKg = kg(load.wg_kalmuren_tank2_hoeveelheid),
                .waterTank = sysvar.kalmuren_tank_water};
    }

    // This shrinks as orders are booked, because the bookings clear the quantities. With 15,000 kg
    // and 9,000 kg of product and 500 kg of water it is 24,500 at the start, 9,000 after the first
    // booking and 0 after the second.
    Decimal stillToLoad() const
    {
        return load.wg_kalmuren_tank1_hoeveelheid + load.wg_kalmuren_tank2_hoeveelheid +
               load.wg_kalmuren_water_hoeveelheid;
    }

    /// The "Start" button: checks the load against the country's limit and hands it to the tank status.
    void start()
    {
        if (!writebuffer())
            return;
        const Decimal tare = record.wg_wg1a + record.wg_wg1b;
        const bool tank1 = !isBlank(load.wg_kalmuren_tank1);
        const bool quantity1 = !load.wg_kalmuren_tank1_hoeveelheid.isZero();
        const bool tank2 = !isBlank(load.wg_kalmuren_tank2);
        const bool quantity2 = !load.wg_kalmuren_tank2_hoeveelheid.isZero();
        // Water alone is a valid load, so a blank tank 1 is refused only when there is no water
        // either.
        if (!tank1 && load.wg_kalmuren_water_hoeveelheid.isZero())
            return void(Dsp_Message(translated("Geen produkt ingevuld"), MessageKind::Error));
        // This catches a tank without a quantity as well as a quantity without a tank; both blank
        // is accepted.
        if (tank1 != quantity1)
            return void(Dsp_Message(translated("Gegevens produkt 1 onvolledig"), MessageKind::Error));
        if (tank2 != quantity2)
            return void(Dsp_Message(translated("Gegevens produkt 2 onvolledig"), MessageKind::Error));
        // A register holds no more than 65,535: an order that does not fit is not sent at all.
        for (const LoadOrder& order : {firstOrder(), secondOrder()}) {
            // Both orders are tested now, because the second goes out only after the first has
            // been filled, when it would be too late to refuse the load.
            if (const QString tooLarge = valueTooLarge(order); !tooLarge.isEmpty())
                return void(
                    Dsp_Message(translated("Te groot voor de laadcontroller : %1").arg(tooLarge), MessageKind::Error));
        }
        // The live weight on this weighbridge. With 16,000 on it and 24,500 to load the total is
        // 40,500, which a limit of 40,000 refuses; exactly 40,000 would pass. A blank or unknown
        // country, or a maximum of 0, means no limit.
        const Decimal gross = gse[aanduider].Weight.kg;
        if (const auto limit = isBlank(record.wg_land) ? std::nullopt : find(Laadmax::code, record.wg_land);
            limit && !limit->lm_max.isZero() && gross + stillToLoad() > limit->lm_max)
            return void(Dsp_Message(translated("Maximum bruto gewicht overschreden"), MessageKind::Error));
        // With a first weight of 15,000, the same 16,000 now and 24,500 to load, the operator is
        // asked to confirm 25,500.
        const Decimal net = gross + stillToLoad() - tare;
        if (!confirm(translated("Nettogewicht = %1, Verder gaan ?").arg(pictureKg(net))))
            return;
        // The tank status has to be open before the SendFirst step, which ends the loading when it
        // finds none.
        KalmurenTanks();
        kalmuren_status = Loading::Check;
        timerLadenTanks.start(1000ms);
        refreshform();
        // The state is read before the window is minimised; afterwards it would be the minimised
        // state that endLoading() restores.
        m_shownAs = outerWindow()->windowState();
        outerWindow()->showMinimized();
    }

    /// One step of the loading, every second.
    void loadingTick()
    {
        // Looked up anew on each tick, because the TankStatus disappears with its window and a
        // kept pointer would dangle.
        TankStatus* tanks = TankStatus::kalmuren_tanks_form();
        // Besides answering, this reports the loss and moves to End. The callers therefore only
        // have to break; the test after the switch finishes the loading in the same tick.
        const auto lostTanks = [&] {
            if (tanks)
                return false;
            Dsp_Message(translated("Communicatie afgesloten"), MessageKind::Error);
            kalmuren_status = Loading::End;
            return true;
        };
        switch (kalmuren_status) {
        case Loading::None: break;
        case Loading::Check: checkLoad(); break;
        case Loading::SendFirst:
            // From here the operator can neither weigh nor close the window in between.
            // endLoading() lifts both, also when the order is refused just below.
            weighingHeld = true;
            windowing.closable = false;
            refreshform();
            if (lostTanks())
                break;
            // Sent is 0 and the other answers are negative, so this means accepted. The first
            // order gets one attempt: a bridge that is still stopping ends the loading too.
            if (tanks->set_opdracht(aanduider, firstOrder()) >= OrderStart::Sent) {
                kalmuren_status = Loading::AwaitFirst;
            } else {
                Dsp_Message(translated("Opdracht kan niet gestart worden (%1)").arg(aanduider), MessageKind::Error);
                kalmuren_status = Loading::End;
            }
            break;
        case Loading::AwaitFirst:
            // The order counts as ended when the controller finished its cycle, but also when the
            // operator ended or deleted it in the tank window.
            if (!lostTanks() && tanks->tOpdrachten(aanduider).ended)
                bookFirst(*tanks);
            break;
        case Loading::SendSecond:
            if (lostTanks())
                break;
            // Without a second product the loading is complete after the first order.
            if (isBlank(load.wg_kalmuren_tank2)) {
                kalmuren_status = Loading::End;
                if (m_auto)
                    weighNow();
            } else if (const OrderStart sent = tanks->set_opdracht(aanduider, secondOrder());
                       sent >= OrderStart::Sent) {
                kalmuren_status = Loading::AwaitSecond;
            } else {
                // The state stays SendSecond, so the order is offered again every second until it
                // is taken. Right after the first booking the bridge may still be stopping, which
                // shows here as status -1.
                showStatus(translated("waiting ... status(%1)").arg(int(sent)));
            }
            break;
        case Loading::AwaitSecond:
            if (!lostTanks() && tanks->tOpdrachten(aanduider).ended)
                bookSecond(*tanks);
            break;
        case Loading::End: break;
        }
        // Tested after the switch, so that every step that reaches End is wound up in the same
        // tick and the timer does not run on.
        if (kalmuren_status == Loading::End)
            endLoading();
    }

    // The next step is set first and refuse() overrules it with End, so a load that passes all
    // tests needs no branch of its own.
    void checkLoad()
    {
        kalmuren_status = Loading::SendFirst;
        const auto refuse = [this](const char* text, MessageKind kind) {
            Dsp_Message(translated(text), kind);
            kalmuren_status = Loading::End;
        };
        // Required even for a load without water, because both orders carry the number of the
        // water tank.
        if (sysvar.kalmuren_tank_water == 0)
            refuse("Tank water niet ingegeven", MessageKind::Error);
        else if (isBlank(load.wg_kalmuren_tank1) && load.wg_kalmuren_water_hoeveelheid.isZero())
            refuse("Geen produkt ingevuld", MessageKind::Error);
        else if (!isBlank(load.wg_kalmuren_tank1) && load.wg_kalmuren_tank1_hoeveelheid.isZero())
            refuse("Geen hoeveelheid ingevuld voor Tank 1", MessageKind::Information);
        else if (!isBlank(load.wg_kalmuren_tank2) && load.wg_kalmuren_tank2_hoeveelheid.isZero())
            refuse("Geen hoeveelheid ingevuld voor Tank 2", MessageKind::Information);
    }

    void bookFirst(TankStatus& tanks)
    {
        // A copy, so the figures do not change when opdracht_clear() replaces the order further
        // down.
        const TankOrder done = tanks.tOpdrachten(aanduider);
        // Taken before the fields are cleared; the history needs the tank and the quantities that
        // were asked.
        const LoadOrder ordered = firstOrder();
        load.wg_kalmuren_hoeveelheid_gevuld += done.waterFilled + done.productFilled;
        // A vehicle without a first weight gets the tare that the controller measured, and the
        // weighing goes on as a second one. A first weight that is already there is kept.
        if (record.wg_wg1a.isZero()) {
            record.wg_wg1a = done.tare;
            record.wg_wg1adat = today();
            record.wg_wg1auur = now().timeText();
            record.wg_type = WeegType::Second;
        }
        load.wg_kalmuren_laadhistoriek = kalmuren_historiek(load.wg_kalmuren_laadhistoriek,
                                                            {ordered.productTank, done.productFilled, ordered.productKg,
                                                             ordered.waterTank, done.waterFilled, ordered.waterKg});
        // The remark names the product only when the load was that one product, without water or a
        // second tank, and when nothing was typed there. It has to come before tank 1 is cleared.
        // A tank that is not found leaves it empty.
        if (isBlank(record.wg_info4) && isBlank(load.wg_kalmuren_tank2) && load.wg_kalmuren_water_hoeveelheid.isZero())
            record.wg_info4 =
                find(Kalmuren_tank::code, load.wg_kalmuren_tank1).value_or(Kalmuren_tank()).qt_omschrijving;
        load.wg_kalmuren_tank1.clear();
        load.wg_kalmuren_tank1_hoeveelheid = 0;
        load.wg_kalmuren_water_hoeveelheid = 0;
        // The bridge takes a new order only once it is idle again, so the first one has to be
        // cleared before SendSecond can succeed.
        tanks.opdracht_clear(aanduider);
        kalmuren_status = Loading::SendSecond;
        refreshform();
    }

    // Like bookFirst(), but for product only: the tare and the water were settled by the first
    // order, so the water figures of the history line stay 0.
    void bookSecond(TankStatus& tanks)
    {
        const TankOrder done = tanks.tOpdrachten(aanduider);
        const LoadOrder ordered = secondOrder();
        load.wg_kalmuren_hoeveelheid_gevuld += done.productFilled;
        load.wg_kalmuren_laadhistoriek = kalmuren_historiek(
            load.wg_kalmuren_laadhistoriek, {ordered.productTank, done.productFilled, ordered.productKg});
        load.wg_kalmuren_tank2.clear();
        load.wg_kalmuren_tank2_hoeveelheid = 0;
        tanks.opdracht_clear(aanduider);
        kalmuren_status = Loading::End;
        if (m_auto)
            weighNow();
    }

    // Called from within a step, before endLoading() has run, so the hold that SendFirst placed
    // must be lifted here for the weighing to go through.
    void weighNow()
    {
        weighingHeld = false;
        weeg();
    }

    // The common end of a loading, whether it was completed, refused or lost its tank status. Back
    // at None, "Start" becomes available again.
    void endLoading()
    {
        weighingHeld = false;
        windowing.closable = true;
        // As the operator left it: a screen that was maximised is so again.
        outerWindow()->setWindowState(m_shownAs & ~Qt::WindowMinimized);
        kalmuren_status = Loading::None;
        timerLadenTanks.stop();
        refreshform();
    }

    /// What the vehicle will weigh once the rest is loaded, and its tare: the lighter of the first weight and now.
    std::pair<Decimal, Decimal> expectedGrossAndTare() const
    {
        // With a first weight of 15,000, still 15,000 on the bridge and 24,500 to load, this gives
        // 39,500 and 15,000. Once all is loaded and booked, the live 39,500 is the larger one and
        // nothing is added, so the pair stays the same.
        const Decimal live = gse[aanduider].Weight.kg;
        const Decimal first = record.wg_wg1a + record.wg_wg1b;
        return {std::max(first, live) + stillToLoad(), std::min(first, live)};
    }

    // Gives a value in every state, so the display shows the expected net here and not only a net
    // that was weighed.
    std::optional<Decimal> displayedNet() const override
    {
        const auto [gross, tare] = expectedGrossAndTare();
        return gross - tare;
    }

    /// The gross to expect beside the net that the display shows.
    void showLive()
    {
        // Starts empty, so that a gross shown earlier disappears during a first weighing or when
        // nothing separates gross from tare.
        QString text;
        if (const auto [gross, tare] = expectedGrossAndTare(); record.wg_type == WeegType::Second && gross != tare)
            text = translated("B: %1").arg(pictureKg(gross));
        lblBruto->setText(text);
    }

    /// The tare is corrected by what was already in the vehicle: no containers, weather, surcharges, stock or script.
    void bewaren_gewicht() override
    {
        const Decimal first = record.wg_wg1a + record.wg_wg1b;
        const Decimal second = record.wg_wg2a + record.wg_wg2b;
        // Both weights must be there. A weighing that is already complete keeps its stored figures
        // when it is saved again.
        if (!first.isZero() && !second.isZero() && record.wg_status != WeegStatus::Complete) {
            record.wg_status = WeegStatus::Complete;
            record.wg_bruto = std::max(first, second);
            // With weights of 15,000 and 40,000 and 2,000 kg filled beforehand, the tare becomes
            // 13,000 and the net 27,000: the earlier 2,000 counts as product.
            record.wg_tarra = std::min(first, second) - load.wg_kalmuren_produkt_hoeveelheid;
            record.wg_netto = record.wg_bruto - record.wg_tarra;
            record.wg_netres = netResult(record);
        }
        // Outside the condition, so an open weighing gets its status as well.
        record.wg_wgstatus = record.wg_type == WeegType::First ? 1 : 2;
    }

    /// In the weighing's transaction: the tare of the vehicle, when it is to be kept.
    void bewaren_boeken(const Weeg& wg) override
    {
        if (!wg.wg_opntar)
            return;
        // A number plate without a tare record is passed over; none is created.
        if (auto vehicle = find(Tarra::code, wg.wg_nrplaat)) {
            vehicle->tar_gewicht = wg.wg_tarra;
            update(*vehicle);
        }
    }

    /// Stores the weighing as it stands, open or not, and closes; a save that fails keeps the screen open.
    void afsluiten() override
    {
        // Stays false when bewaren() throws or declines, and both outcomes must be good before the
        // screen closes.
        bool saved = false;
        if (attempt([this, &saved] { saved = bewaren(); }) && saved)
            nvexit();
    }

    void annuleren() override
    {
        // The question comes only while a loading runs; the condition stops at the first part
        // otherwise.
        if (kalmuren_status == Loading::None || confirm(translated("Opdracht bezig, bent u zeker ?")))
            nvexit();
    }
};

} // namespace

void registerLoadingScreen()
{
    // The names must be the ones used elsewhere: the edition offers this screen by its name, and
    // the "Historiek" button opens the viewer by its own.
    registerForm<LoadingScreen>(forms::kalmuren_weeg_uitvoeren, {true, 1});
    registerForm<LoadingHistoryViewer>(forms::kalmuren_weeg_laadhistoriek);
}

} // namespace quendral::kalmuren
