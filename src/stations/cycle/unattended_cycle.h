#pragma once

#include "devices/hubs/bridge.h"
#include "stations/cycle/cycle_services.h"
#include "stations/cycle/cycle_signals.h"
#include "stations/cycle/driver_dialogue.h"
#include "stations/cycle/input_tables.h"
#include "stations/cycle/records/saving.h"
#include "stations/cycle/records/silo_loading.h"
#include "stations/cycle/records/weight_checks.h"
#include "stations/cycle/terminal/terminal_inputs.h"
#include "stations/indicator/polled_station.h"
#include "stations/indicator/station_cycle.h"
#include "weighing/rules/job.h"
#include "weighing/rules/passage/weight_reader.h"

namespace quendral {

struct Ticket;

QString yesOrNo(bool yes);

/// Where the dialects of the unattended cycle differ by a rule rather than a step.
struct CycleDialect {
    /// A control bridge weighs without storing.
    bool controlBridgeStoresNothing = true;
    /// An empty bridge is refused at Go and at the weight whatever the settings say; else the settings decide.
    bool alwaysNeedsLoad = false;
    /// The driver types a free site only when the badge says that he is external.
    bool siteTextOnlyWhenExternal = false;
    /// The overweight log looks at the gross weight alone.
    bool overweightOnGross = false;
    LoaderQueueTexts loaderQueue{};
    /// What the badge terminal asks.
    std::vector<TerminalInput> (*terminalInputs)(const Aanduid& map, const InputTables& tables) =
        [](const Aanduid& map, const InputTables&) { return inputskeybadge_init(map); };
};

/// Weighs a vehicle without an operator, a step for each tick of its station: `step()` lists the states, and `steps/`
/// has a file for each phase. This is the dialect of the serial indicators; another overrides the virtual steps.
class UnattendedCycle : public StationCycle {
public:
    explicit UnattendedCycle(PolledStation& station, CycleDialect dialect = {});

    void docyclus() override;
    void idle() override;
    void reset() override;
    void weightRead() override { outputs.weightRead(); }
    void cyclus_copy_inputs_schema() override;
    void cyclus_set_outputs_schema(const QString& event, int coil = 0) override;
    void silostatuscoilchanged(const QString& event, int coil, const QString& silo) override;
    void fillingDone(std::optional<Decimal> filled) override;
    bool waitsForBridge() const override { return run.toldBridgeHeld; }

protected:
    // What the dialects do differently.

    virtual void cyclus_identificatie();
    /// Puts the question "who is there?" on the keypad, and takes the answer.
    virtual void askIdentity();
    /// Goes on to `next`, and says so, when the vehicle stands clear of the photocells.
    virtual bool cyclus_fotocellen_controle(CycleState next);
    /// Where a keypad question that nobody answered, and the reset input, lead.
    virtual void keypadTimedOut();
    virtual void resetPressed();
    /// The input that follows a confirmed product.
    virtual CycleState siteInput() const;
    /// Stores the weighing with all that it changes, or nothing.
    virtual SaveOutcome store() { return cyclus_save(passage); }
    /// What debug mode shows at each step, a line for each thing.
    virtual QStringList diagnostics() const;
    virtual void finishDone();
    virtual void finishAbandoned();
    virtual void finishRefused();

    /// All that the steps remember between ticks. Each cycle gets a new one, so no truck inherits from the one before.
    struct Run {
        /// The driver is being spoken to on the indicator's keypad.
        bool BadgeGSE = false;
        /// "Confirm customer": the driver who typed his identity need not, or no longer, confirm it.
        bool BevestigKlant = false;
        /// The code of the text with which the cycle ends.
        QString badgeinput_exitmessage;
        /// The badge for a typed plate, once the outside database has answered.
        std::shared_ptr<std::optional<QString>> identified;
        /// The customer that is shown for confirmation.
        QString customerShown;
        WeightCheck weightCheck;
        std::unique_ptr<OperatorQuestion> question;
        /// The weighing, once it is committed.
        std::optional<Weeg2> record;
        /// The save whose commit is in doubt, until the server says whether it is stored.
        std::optional<SaveOutcome> inDoubt;
        /// The operator was told that the server went away after the weighing was stored.
        bool toldServerAway = false;
        /// The driver was told that another lane weighs on the bridge, and waits until it is free.
        bool toldBridgeHeld = false;
        std::optional<Job> tickets;
        Deadline patience;
        Deadline pause;
    };

    void go(CycleState state) { row.state = state; }
    /// Ends the cycle with a text; the vehicle backs off.
    void refuse(const QString& code);
    /// The same with the text on the indicator.
    void refuseOnIndicator(const QString& code);
    /// Back to waiting for a badge, on the keypad or at a reader.
    void refuseUnknownBadge();
    /// Closes the hub's row, and switches the outputs of the end.
    void cyclus_end();
    /// Tells the kiosk that started the cycle why it failed.
    void tellKiosk(const QString& code);
    bool bridgeIsFree() const { return gse.bridgeIsFree(passage.n); }

    /// Looks up what was typed, which may take a while when the outside database is asked.
    void takeIdentity(const QString& typed);

    PolledStation& station;
    const CycleDialect dialect;
    Passage passage{station.link.n};
    WeighingCycle& row = passage.row;
    const Aanduid& map = passage.map;
    const InputTables inputTables = quendral::inputTables(map);
    DriverDialogue driver{passage, station.link};
    CycleSignals outputs{station};
    TerminalInputs terminalInputs{passage, driver, dialect.terminalInputs(map, inputTables)};
    Run run;

private:
    struct SiteQuestion;
    static const SiteQuestion origin, destination;

    void beginAfresh();
    /// True while this cycle may go on: it holds the bridge, or is in a state that needs none.
    bool holdsBridge();
    WeighAgain weighAgain() const;
    void endForLeftTruck();
    void endTakenOver();
    bool needsBridge() const;
    void step();
    void recover(const std::exception& failure);
    bool resetIsPressed() const;
    void showDiagnostics() const;

    // steps/identify.cpp
    void checkBadge();
    void cyclus_init();
    void cyclus_badge_controle(const Badges& card);
    void showDriver();
    void confirmDriver();

    // steps/keypad_inputs.cpp
    bool asksCustomer();
    void askCustomer(const Tinputskey& input);
    void askProduct();
    void showProduct();
    void afterProduct();
    void askSite(const SiteQuestion& site);
    void showSite(const SiteQuestion& site);
    void askPlainInputs();
    /// The typed text, once there is one; a time-out is dealt with.
    std::optional<QString> typedText(const std::optional<Reply>& reply);
    void awaitConfirmation(CycleState ok, CycleState cancel);

    // steps/other_inputs.cpp
    void askConfirmedInputs();
    void askTerminalInputs();
    void terminalTimedOut(const QString& code = "Error.Badge Timeout");
    void askGoOrStop();
    void checkCustomer();
    QStringList customersOfPassage() const;
    void checkSilo();
    void chooseInput();
    void askContainer();
    void checkContainer();

    // steps/weigh.cpp
    void cyclus_read_weight();
    void controlegewichten();
    void follow(const WeightVerdict& verdict);
    void saveWeighing();
    void awaitSaved();
    void takeOutcome(const SaveOutcome& outcome);

    // steps/finish.cpp
    void cyclus_print1();
    void cyclus_print2();
    void cyclus_print_reload();
    void print(Ticket ticket, const Weeg& wg);
    void awaitTickets(CycleState next);
    void sendToOffice();
    bool mayLeave();
    void sayGoodbye(const QString& onTerminal, const QString& onIndicator);

    WeightReader m_weightReader;
    /// Named as the dock names the bridge's own cycle: "Cyclus [Weegbrug 1]".
    BridgeClaim m_bridge;
    int m_starts = row.starts;
    Deadline m_nextTick;
};

/// The origin and the destination are asked in the same way.
struct UnattendedCycle::SiteQuestion {
    int soort;
    QString WeighingCycle::*entered;
    QString Badges::*onBadge;
    const char* prompt;
    const char* unknown;
    CycleState show, confirm;
};

} // namespace quendral
