#include "devices/forms/commcent.h"

#include "devices/hubs/gse.h"
#include "lib/appl/appl.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/log.h"
#include "ui/forms.h"
#include "weighing/form_names.h"

namespace quendral {

bool refusedForWeighingScreen()
{
    if (!activateForm(forms::wegen) && !activateForm(forms::wgkwmt))
        return false;
    Dsp_Message(translated("sluit eerst het weegscherm af"));
    return true;
}

/// The lanes whose unattended weighing would stop with the centre. What they stored stays: a truck that has its first
/// weighing gets its second after the restart, and a ticket that is due is printed then.
bool refusedForCycles()
{
    QStringList busy;
    for (int n = 1; n <= lastDevice; ++n) {
        if (gse[n].Cyclussen.running && gse[n].Cyclussen.state != CycleState::None)
            busy << QString::number(n);
    }
    return !busy.isEmpty() &&
           !confirm(translated("Aanduider %1 is bezig met een weging. Het communicatiecentrum toch sluiten ?")
                        .arg(busy.join(", ")));
}

bool CommcentForm::Init()
{
    if (gse.Commcent) {
        if (tmqform* open = findOpenForm(FormRef::fromData(name())))
            open->activate();
        return false;
    }
    return DeviceWindow::Init();
}

Layout CommcentForm::layout()
{
    return Column{lineGroup("Aanduiders", m_panel.indicators, {"AanduiderOut", "AanduiderIn", "GSEStatus"}),
                  lineGroup("Badge", m_panel.badges, {"BadgeOut", "waarde", "BadgeStatus"}),
                  lineGroup("TouchDisplays", m_panel.touchDisplays, {"TSOut", "TSIn", "tsstatus"}),
                  logGroup(),
                  Group("Simulatie", field("Gewicht", appl.gewicht).mask("9999999").unit("kg").named("Gewicht"))
                      .onlyIf(sysvar.sim),
                  Buttons{
                      button("&Refresh", [this] { m_centre->InitComm(); }).icon("view-refresh").named("btRefresh"),
                      button("Show Errors", [this] { showNotice(m_centre->errorSummary()); }).named("btErrors"),
                      button("Show Status", [this] { showNotice(m_centre->statusSummary()); }).named("btStatus"),
                      button("&e-mail", scheduledMail.sendNow)
                          .icon("mail-send")
                          .named("btMail")
                          .onlyIf(scheduledMail.sendNow && !isNetworkClient()),
                      button("&Close", [this] { closeRequested(); }).icon("window-close").named("btClose"),
                  }};
}

Layout CommcentForm::lineGroup(const QString& title, LineView& view, const QStringList& names)
{
    return foldedAway(Group(title,
                            Across{field("Gestuurd", view.sent).readOnly().width(44).named(names[0]),
                                   field("Status", view.status).readOnly().width(9).named(names[2])},
                            field("Ontvangst", view.received).readOnly().stretch().named(names[1])));
}

Layout CommcentForm::foldedAway(Layout group)
{
    // It lies minimised at the foot of the desk, mostly all day: what its groups hold is made as its user first brings
    // it back.
    return std::move(group.visibleWhen([this] { return !onlyItsTitleBarShown(); }).builtWhenShown());
}

Layout CommcentForm::logGroup()
{
    const auto isExclusive = [this] { return m_centre && m_centre->indicatorLine.GSEExclusive != 0; };
    // Only a station can enter exclusive mode; the box can end it.
    const Binding exclusive(isExclusive, [this](const Value&) { m_centre->indicatorLine.GSEExclusive = 0; });
    return foldedAway(Group(
        "Diagnose",
        Across{check("Log IO", appl.log).named("chkLog"),
               check("DW", m_panel.log.log_directwrite).toolTip("Elke lijn meteen wegschrijven").named("chkDW"),
               options("", m_panel.log.optionLogIoType, {"Aanduiders", "Badge", "Alles"}).named("optionLogIoType"),
               check("Exclusive", exclusive).enabledWhen(isExclusive).named("chkExclusive")}));
}

bool CommcentForm::initvar()
{
    appl.horpos = 0;
    // Its place comes before those of the windows that its centre opens.
    if (appl.debug)
        joinStackNow();
    else
        minimise();

    const bool unattended = appl.restartcomm;
    try {
        m_centre = std::make_unique<CommCentre>(m_panel, [this] { nvexit(); });
        m_centre->start(static_cast<StationMode>(parameter(1).integer()));
    } catch (const Error& error) {
        m_centre.reset();
        const QString text = "COMMUNICATION ERROR\n\n" + errorText(error);
        logError(error.message());
        // A message box would keep the restart from trying again.
        if (unattended)
            showNotice(text, 15s);
        else
            Dsp_Message(text, MessageKind::Warning);
        return false;
    }
    every(500ms, [] {}); // A tick refreshes the form.
    return true;
}

void CommcentForm::closeRequested()
{
    if (!refusedForWeighingScreen() && !refusedForCycles())
        nvexit();
}

} // namespace quendral
