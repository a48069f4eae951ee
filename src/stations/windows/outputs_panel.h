#pragma once

#include "schema/outputs.h"
#include "ui/forms.h"

namespace quendral {

/// Shows and switches by hand the outputs that an indicator's outputs schema lists. Its arguments are a title and the
/// indicator's number.
class OutputsPanel final : public tmqform {
public:
    static constexpr int mostCommands = 10;

    OutputsPanel() : tmqform("Uitgangen") { windowing.preferredSize = {340, 0}; }

private:
    /// One of the schema's commands.
    struct Entry {
        Entry(const Outputs& schema, int number, int ownIndicator);

        QString name;
        int coil;
        /// One of these two is 0.
        int indicator = 0;
        int reader = 0;
        QString action;
        /// The status text, then "/" and the button text; or one text for both.
        QString actief, nactief;
        bool activeIsAlarm;
        /// A reader's outputs cannot be read back, so a toggle goes by what it sent last.
        bool switchedOn = false;

        bool switches() const;
        bool isActive() const;
        QString statusText() const;
        Tone tone() const;
        QString buttonText() const;
        /// What its button does.
        void commando();

    private:
        bool turnsOn() const;
    };

    bool Init() override;
    Layout layout() override;
    bool initvar() override;

    int aanduider = 0;
    std::vector<Entry> m_entries;
};

} // namespace quendral
