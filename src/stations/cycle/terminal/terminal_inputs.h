#pragma once

#include "stations/cycle/terminal/input_checks.h"

namespace quendral {

class DriverDialogue;

/// Asks on the badge terminal what the badge does not carry, and puts the accepted answers in the passage.
class TerminalInputs {
public:
    enum class Progress {
        Busy,
        Finished,
        NoRegistration, ///< the product that means just that was chosen
        Stopped,
        TimedOut,
        Blocked, ///< the badge, after the last wrong password
    };

    TerminalInputs(Passage& passage, DriverDialogue& driver, std::vector<TerminalInput> inputs);

    bool isUsed(TerminalField field) const;

    /// Before the first input of a cycle.
    void begin();
    /// One step.
    Progress cyclus_inputkeysbadge();
    /// The driver has something to confirm.
    bool hasShownInputs() const { return m_walk.badgeinput_inputsxt; }

    /// Called when an answer that was being checked elsewhere is there, so that the cycle need not wait for its tick.
    std::function<void()> onChecked;

private:
    struct Walk {
        /// The input that is being asked.
        const TerminalInput* current = nullptr;
        /// Where on the display each accepted answer goes: line times 100 plus column.
        std::map<TerminalField, int> positions;
        bool badgeinput_inputsxt = false;
        int badgeinput_paswoordretries = 3;
        /// The outcome of a password check, once it is there.
        std::shared_ptr<std::optional<bool>> password;
        /// The dossier's check of an answer while it runs, and what it gave once it has ended.
        std::unique_ptr<IsolatedScript> siteCheck;
        struct SiteAnswer {
            QString typed;
            Value result;
            std::exception_ptr failure;
        };
        std::optional<SiteAnswer> siteAnswer;
    };

    bool isDue(const TerminalInput& input) const;
    void inputkeybadge_lijn();
    const TerminalInput* nextInput();
    Progress cyclus_inputkeybadge(const TerminalInput& input);
    Progress check(const TerminalInput& input, const QString& typed);
    Progress take(const TerminalInput& input, InputVerdict verdict);
    Progress takeSiteOutcome(const TerminalInput& input);
    void startPasswordCheck(const QString& typed);
    Progress takePasswordOutcome(const TerminalInput& input);
    void show(const TerminalInput& input, const QString& description);
    void advance();

    Passage& m_passage;
    DriverDialogue& m_driver;
    const std::vector<TerminalInput> tInputsKeyBadge;
    Walk m_walk;
};

} // namespace quendral
