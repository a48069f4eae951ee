/*
 * Ties a batch terminal to a small status window: the widgets read the terminal's fields, and the
 * terminal's callbacks drive the window. Starting or restarting minimises the window, and going
 * off line activates it, so it asks for attention only when the line fails.
 */
#include "devices/forms/tmqcom.h"

#include "lib/translation/translation.h"
#include "ui/forms.h"

namespace quendral {

Layout tmqcom::layout()
{
    const auto tone = [this] {
        // Off line outranks the state: a terminal that is off line while initialising shows Bad,
        // not Warning.
        if (m_terminal.offLine)
            return Tone::Bad;
        return m_terminal.ComStatus == BatchTerminal::State::Initialising ? Tone::Warning : Tone::Good;
    };
    const auto restart = [this] {
        m_terminal.start();
        minimise();
    };
    return Column{Across{shown("Status", [this] { return translated(m_terminal.stateText); }).width(34).named("Status"),
                         label([] { return QString("●"); }).large().toneFrom(tone).named("Marker")},
                  field("Buffer", m_terminal.lastFrame).readOnly().width(34).named("Buffer"),
                  field("Kaart", m_terminal.confirmedBatch).readOnly().width(6).named("Kaart"),
                  shown("Error", [this] { return translated(m_terminal.errorText); }).width(34).named("Error"),
                  Buttons{button("Save log", [this] { m_terminal.savelog(); }).icon("document-save").named("btSaveLog"),
                          button("Herstart Communicatie", restart).icon("view-refresh").named("btHerstart")}};
}

bool tmqcom::initvar()
{
    // Both callbacks are in place before start(), so that nothing it reports is missed.
    m_terminal.onRecord = [this] { Action(m_terminal.Batch); };
    m_terminal.onOffLine = [this] { activate(); };
    m_terminal.start();
    minimise();
    every(500ms, [] {}); // A tick refreshes the form.
    return true;
}

} // namespace quendral
