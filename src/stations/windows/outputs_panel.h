#pragma once

#include "schema/outputs.h"
#include "ui/forms.h"

namespace quendral {

/// What tells the two outputs panels apart.
struct OutputsPanelKind {
    /// Its buttons switch the outputs, and its status texts follow them. The other names its rows only, and applies
    /// the schema's coil rules when asked.
    bool switches = true;
};

/// Shows and switches by hand the outputs that an indicator's outputs schema lists. Its arguments are a title and the
/// indicator's number. An indicator without a schema gets no panel.
class OutputsPanel final : public tmqform {
public:
    static constexpr int mostCommands = 10;

    explicit OutputsPanel(OutputsPanelKind kind = {}) : tmqform("Uitgangen"), m_kind(kind)
    {
        windowing.preferredSize = {340, 0};
    }

    /// Applies the first ten coil rules of the schema to the indicator: for a status of the station's events, or for
    /// "A" or "D" and the coil that came on or went off.
    void schemarefresh(const QString& status, int coil = 0);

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

    const OutputsPanelKind m_kind;
    int aanduider = 0;
    /// As it was when the panel opened.
    std::optional<Outputs> outputs_schema_aanduider;
    std::vector<Entry> m_entries;
};

} // namespace quendral
