/*
 * Runs the window of one indicator: it creates the station, shows its readings, and turns the
 * operator's buttons into calls on the station or into weighing forms. Init() settles the number,
 * layout() creates the station that the controls read, and initvar() hooks the station's
 * callbacks, so each of these needs the one before it. After that every tick of the station
 * refreshes the form, and refreshed() brings the title, the background and the height up to date.
 * unload() releases the station again.
 */
#include "stations/windows/station_window.h"

#include "stations/cycle/terminal/input_checks.h"

#include "devices/centre/comm_centre.h"
#include "devices/centre/device_names.h"
#include "devices/lines/stream_line.h"
#include "lib/editions/edition.h"
#include "lib/settings/sysvar.h"
#include "platform/base/text.h"
#include "stations/form_names.h"
#include "stations/indicator/polled_station.h"
#include "stations/windows/station_display.h"
#include "ui/form/keys.h"
#include "ui/forms.h"
#include "ui/style/style.h"
#include "weighing/form_names.h"
#include "weighing/rules/tickets/spool.h"

#include <QScreen>

namespace quendral {
namespace {

const QColor manualColour(128, 0, 0);

// Hands its argument back, so that a caller tests and tells the operator in one expression. The
// caller decides what counts as off-line: weigh() lets manual weighing through, zero() does not.
bool refusedAsOffLine(bool offLine)
{
    if (offLine)
        Dsp_Message(translated("Aanduider is off-line"));
    return offLine;
}

/// The newest open form of that name for indicator `n`, which is the second argument of those that a station opens.
tmqform* formOfIndicator(const FormRef& name, int n)
{
    const std::vector<tmqform*> open = openForms();
    // The name alone is not enough, since the same form may be open for another indicator. The
    // search runs from the back of the list and gives null when nothing matches.
    const auto found = std::find_if(open.rbegin(), open.rend(), [&](const tmqform* form) {
        return FormRef::fromData(form->name()) == name && form->parameter(2) == Value(n);
    });
    return found == open.rend() ? nullptr : *found;
}

} // namespace

StationWindow::StationWindow() : DeviceWindow("Aanduider")
{
    // The station ends the window instead, through the onClose that initvar() sets.
    windowing.closable = false;
}

// Defined here because the header only declares Station, and the unique_ptr needs the complete
// type to delete it.
StationWindow::~StationWindow() = default;

// Start and end

bool StationWindow::Init()
{
    // The number must be checked before anything else runs, because the rest of the window uses it
    // as an index into gse and tSlave.
    Aanduider = parameter(1).integer();
    return checkDeviceNumber(Aanduider, "Ongeldige aanduider") && DeviceWindow::Init();
}

bool StationWindow::initvar()
{
    // Both callbacks hold a pointer to this window, which owns the station and drops it in
    // unload().
    m_station->onTick = [this] { refreshform(); };
    m_station->onClose = [this] { nvexit(); };

    const auto& colours = sysvar.weeg_aanduiderN_bgcolor;
    // The list may be shorter than the indicator's number: with five colours, indicator 6 gets 0
    // and so the window colour of the palette, as does an indicator whose stored colour is 0.
    const int colour = Aanduider <= colours.count() ? colours[Aanduider] : 0;
    backcolor_default = colour > 0 ? storedColour(colour) : window()->palette().color(QPalette::Window);
    // It keeps its own colour, which its labels are made for.
    QWidget* service = m_serviceArea->widget();
    service->setContentsMargins(QMargins() + spacing::betweenLines);
    fillWithColour(service, window()->palette().color(QPalette::Window));
    joinStack();
    return true;
}

void StationWindow::unload()
{
    // Functions behind the controls dereference m_station without a test, so none of those may run
    // after this.
    m_station.reset();
}

bool StationWindow::isStream() const
{
    return isStreamProtocol(tSlave[Aanduider].prot);
}

PolledStation* StationWindow::polled() const
{
    // The cast gives null for another kind of station, and also while there is no station yet.
    return dynamic_cast<PolledStation*>(m_station.get());
}

// What it holds

Layout StationWindow::layout()
{
    // Not before the rights were checked, and not after the controls have begun to read it.
    m_station = Station::create(Aanduider);
    // Whether the display is compact is settled once, here; whether it paints the title in its
    // panel is asked again at each refresh.
    auto* display = new StationDisplay(isInDock());
    const auto present = [this, display] { display->present(*m_station, isInDock() ? title() : QString()); };
    // A printer that stays away keeps its tickets due, and the station says so.
    const auto waiting = [this] { return ticketsWaiting(Aanduider); };
    // So does a site script that was ended for its limits.
    const auto ended = [this] { return siteScriptNotice(Aanduider); };
    return Column{custom(display).stretch().onRefresh(present),
                  label(waiting).named("ticketsWaiting").bold().visibleWhen([waiting] { return !waiting().isEmpty(); }),
                  label(ended).named("scriptEnded").bold().visibleWhen([ended] { return !ended().isEmpty(); }),
                  buttons(),
                  serviceArea()
                      .named("serviceArea")
                      .as(m_serviceArea)
                      .visibleWhen([this] { return m_showsService; })
                      .builtWhenShown()};
}

Layout StationWindow::buttons()
{
    // The enabling functions below capture this by reference, so what Regs() refers to has to live
    // as long as the buttons do. The flag weighs is copied and stays as it was when the window was
    // laid out.
    const Aanduid& map = gse.Regs(Aanduider);
    const bool weighs = isStream() || !map.ad_volgdisplay;
    // The names matter outside this method: keyPressed() finds the buttons weeg1, weeg2 and weegvb
    // by them.
    const auto action = [this](const char* name, const char* caption, const char* tip, Action run) -> tmqbutton& {
        return button(caption, std::move(run)).named(name).toolTip(tip).compact();
    };
    return Across{
        action("weeg1", "1", "Eerste weging", [this] { weigh(Weighing::First); }).primary().enabledWhen([&map, weighs] {
            return weighs && !map.ad_nweeg1;
        }),
        action("weeg2", "2", "Tweede weging", [this] { weigh(Weighing::Second); })
            .primary()
            .enabledWhen([&map, weighs] { return weighs && !map.ad_nweeg2; }),
        action("weegvb", "V", "Voorbereidende weging", [this] { weigh(Weighing::Preparatory); }).enabledWhen([] {
            return sysvar.weegvb;
        }),
        action("nul", ">0<", "Nul zetten", [this] { zero(); }).enabledWhen([weighs] { return weighs; }),
        action("btnSchemaOutputs", "io", "Uitgangen bedienen", [this] { showOutputs(); })
            .onlyIf(!isStream() && !map.ad_outputs.isEmpty()),
        action("reconnect", "R", "Opnieuw on-line zetten",
               [] {
                   // The centre may not be there, in which case the button does nothing.
                   if (gse.Commcent)
                       gse.Commcent->InitComm();
               })
            .onlyIf(isNetworkClient()),
        check("M", gse[Aanduider].Manual).named("manual").toolTip("Manueel wegen").enabledWhen([] {
            return sysvar.weegmanueel;
        }),
        // Room for the word whether it shows or not, so that the buttons stay where they are.
        label([this] { return gse[Aanduider].Manual ? translated("Manueel") : QString(); }).bold().width(8).stretch(),
        action("service", ">>", "Service", [this] { foldServiceArea(false); }).captionFrom([this] {
            // Each of the two buttons turns its arrow only when pressing it would fold the area
            // away. With the status lines shown, this one still says ">>", because it then leaves
            // the area open and hides just those lines.
            return m_showsService && !m_showsStatus ? "<<" : ">>";
        }),
        action("statuslist", "<<", "Service met de verbinding", [this] {
            foldServiceArea(true);
        }).captionFrom([this] {
              return m_showsStatus ? ">>" : "<<";
          }).onlyIf(tSlave[Aanduider].prot == IndicatorProtocol::Tcp)};
}

Layout StationWindow::serviceArea()
{
    // A stream indicator has no lane.
    const auto ofLane = [this]<class T>(T Lane::*member) {
        // A stream indicator reads as false or 0, the default of the member's type.
        return Binding([this, member] { return Value(polled() ? polled()->lane.*member : T()); },
                       [this, member](const Value& value) {
                           // There is no test for null here or in the next binding: their row is
                           // disabled for a stream indicator, and that keeps them from being
                           // written without a polled station.
                           polled()->lane.*member = std::same_as<T, bool> ? value.logical() : value.integer();
                       });
    };
    const Binding vrijNaWeging([this] { return Value(polled() && polled()->weegbrug_vrij_na_weging); },
                               [this](const Value& on) { polled()->weegbrug_vrij_na_weging = on.logical(); });
    const Binding showcoils([this] { return Value(m_station->showcoils); },
                            [this](const Value& on) { m_station->showcoils = on.logical(); });
    return Group{
        "Service",
        Across{shown("Status", [this] { return m_station->view.Stable; }).named("Stable").width(4),
               label([this] { return m_station->view.statusstring; }).named("statusstring").stretch(),
               button("Rf", [this] { window()->update(); }).toolTip("Vernieuwen").compact()},
        shown("Laatste antwoord", [this] { return m_station->view.answer; }).named("answer").stretch(),
        shown("GSE input", [this] { return m_station->view.gseinput; }).named("gseinput").stretch(),
        memo("Wachtrij", Binding([this] { return Value(queueText()); })).named("CommandBuffer").monospaced().readOnly(),
        Across{field("SL", ofLane(&Lane::lastbaropen)).named("lastbaropen").mask("9"),
               check("1", ofLane(&Lane::bar1open)).named("bar1open"),
               check("2", ofLane(&Lane::bar2open)).named("bar2open"), check("Vrij na wg", vrijNaWeging)}
            .enabledWhen([this] { return !isStream(); }),
        Across{spinner("Coil", m_serviceCoil, 0, 999), button("Activate coil", [this] { switchServiceCoil(true); }),
               button("Deactivate coil", [this] { switchServiceCoil(false); })},
        check("Show Coils", showcoils),
        connectionPanel().onlyIf(tSlave[Aanduider].prot == IndicatorProtocol::Tcp)};
}

/// What an indicator reached over TCP shows of its connection.
Layout StationWindow::connectionPanel()
{
    // What changes with each frame is not followed while the service area is folded.
    const auto ofLine = [this](QString TcpLineView::*member) {
        // Makes the reading function for one field. The line is looked up at each call and not
        // kept, so it may be absent at one refresh and present at the next.
        return [this, member] {
            const TcpIndicatorLine* line = m_showsService ? tcpLine() : nullptr;
            return line ? line->view.*member : QString();
        };
    };
    // Each reply adds a line: laid out on every tick by four stations, a hidden list would cost more than the polling.
    const Binding statusLines([this] {
        const TcpIndicatorLine* line = m_showsStatus ? tcpLine() : nullptr;
        return Value(line ? QStringList(line->view.lstStatus.begin(), line->view.lstStatus.end()).join(u'\n')
                          : QString());
    });
    return Group{"Verbinding",
                 shown("Adres", ofLine(&TcpLineView::host)).named("host").stretch(),
                 shown("Toestand",
                       [this] {
                           // Unlike the other fields, this one looks the line up whether the area
                           // is folded or not.
                           const TcpIndicatorLine* line = tcpLine();
                           return line ? connectionName(line->connection()) : translated("Niet gestart");
                       })
                     .named("connection_state")
                     .stretch(),
                 shown("Send", ofLine(&TcpLineView::lbSend)).named("lbSend").stretch(),
                 shown("Receive", ofLine(&TcpLineView::lbReceive)).named("lbReceive").stretch(),
                 shown("Ontvangen", ofLine(&TcpLineView::lblReceiveRaw)).named("lblReceiveRaw").stretch(),
                 memo("Status", statusLines).named("lstStatus").monospaced().readOnly().visibleWhen([this] {
                     return m_showsStatus;
                 })};
}

TcpIndicatorLine* StationWindow::tcpLine() const
{
    return gse.Commcent ? gse.Commcent->tcpLine(Aanduider) : nullptr;
}

void StationWindow::refreshed()
{
    // With three commands queued the title ends in " : (OQ 3)"; a stream indicator shows the name
    // only.
    setTitle(bridgeName(Aanduider) + (isStream() ? "" : QString(" : (OQ %1)").arg(m_station->view.queued)));
    const QColor colour = gse[Aanduider].Manual ? manualColour : backcolor_default;
    // This runs at each refresh, so the background is set only when it really differs.
    if (colour != window()->palette().color(QPalette::Window))
        setBackground(colour);
    // In the dock the window keeps the height it was stacked with, and a notice would be drawn over the lane's lights.
    const std::pair notices{!ticketsWaiting(Aanduider).isEmpty(), !siteScriptNotice(Aanduider).isEmpty()};
    // Stores the new pair and compares the old one, so the window is fitted once per change and
    // not at each refresh. Both start as false, so the first notice to appear counts as a change.
    if (std::exchange(m_notices, notices) != notices)
        fitToContents();
}

void StationWindow::foldServiceArea(bool withStatus)
{
    // Pressing the button of the view that is open folds the area; anything else opens the view
    // asked for. With the status lines open, true folds everything, while false keeps the area and
    // drops the lines.
    const bool unfolds = !m_showsService || m_showsStatus != withStatus;
    m_showsService = unfolds;
    m_showsStatus = unfolds && withStatus;
    fitToContents();
}

void StationWindow::switchServiceCoil(bool on)
{
    // The number goes back to 0 as it is used, so a second press does not switch the same coil
    // again unless it is entered anew.
    m_station->link.switchCoil(std::exchange(m_serviceCoil, 0), on);
}

QString StationWindow::queueText() const
{
    QStringList lines;
    // Latin-1 turns each byte into one character, and simplified() folds line ends and other white
    // space into single spaces, so each command takes one line.
    for (const QByteArray& command : gse[Aanduider].CommandBuffer)
        lines << QString::fromLatin1(command).simplified();
    return lines.join(u'\n');
}

// The operator's buttons

void StationWindow::zero()
{
    // Manual mode makes no difference here: an off-line indicator is refused even then.
    if (!refusedAsOffLine(gse[Aanduider].isOffLine()))
        m_station->zero();
}

/// The keys 1, 2 and V press their buttons, except while something is typed in the service area.
bool StationWindow::keyPressed(const QKeyEvent& key)
{
    static const QHash<QString, QString> buttons{{"1", "weeg1"}, {"2", "weeg2"}, {"V", "weegvb"}};
    // Upper case makes "v" work like "V". A key without a button here, or one typed into a text
    // input, goes on to the base class.
    auto* pressed = dynamic_cast<tmqbutton*>(control(buttons.value(typedText(key).toUpper())));
    if (!pressed || dynamic_cast<TextInput*>(activeControl()))
        return DeviceWindow::keyPressed(key);
    // Presses the button rather than calling weigh(), so that key and button take the same path.
    pressed->click();
    return true;
}

void StationWindow::weigh(Weighing weighing)
{
    // In manual mode an indicator that is off-line does not stop the weighing.
    if (refusedAsOffLine(gse[Aanduider].isOffLine() && !gse[Aanduider].Manual))
        return;
    // Without an edition value, a site's menu may still bring a screen of its own; the stream window keeps to its own.
    const bool inEdition = hasEdition() ? !(isStream() && weighing == Weighing::Preparatory)
                                        : !isStream() && bool(editionForm(FormRole::Screen));
    // A preparatory weighing on a stream indicator is never in the edition and passes both
    // messages, so it reaches the last branch. For indicator 4 the plain form gets {true, 4} for a
    // first weighing, {false, 4, 2} for a second and {true, 4, 3} for a preparatory one.
    if (inEdition)
        weighInEdition(weighing);
    else if (isStream() && weighing == Weighing::First)
        Dsp_Message(translated("Geen weegversie ingesteld"), MessageKind::Error);
    else if (isStream() && weighing == Weighing::Second)
        Dsp_Message(translated("Weegversie niet ingesteld"), MessageKind::Error);
    else if (weighing == Weighing::First)
        openForm(forms::weeg, {true, Aanduider});
    else
        openForm(forms::weeg, {weighing != Weighing::Second, Aanduider, static_cast<int>(weighing)});
}

void StationWindow::weighInEdition(Weighing weighing)
{
    // The number has to stay in second place, where formOfIndicator() looks for it. A third
    // argument follows for a preparatory weighing, the number 3, and for a second weighing, the
    // result of the search.
    FormArguments arguments{weighing != Weighing::Second, Aanduider};
    if (weighing == Weighing::Preparatory)
        arguments << static_cast<int>(weighing);
    if (weighing == Weighing::Second) {
        const FormRef own = editionForm(FormRole::SecondSearch);
        // The edition's own search form is used only when it is both named and registered;
        // otherwise the general one runs.
        arguments << runForm(own && isFormRegistered(own) ? own : forms::serweeg, {""});
        // An empty result means that nothing was chosen, and the weighing ends before any screen
        // opens.
        if (arguments.last().isEmpty())
            return;
    }
    const FormRef screen = editionForm(FormRole::Screen);
    openForm(screen, arguments);
    // The screen may not have opened, and then there is nothing to place.
    if (const tmqform* opened = formOfIndicator(screen, Aanduider))
        weegscherm_position(*opened);
}

void StationWindow::weegscherm_position(const tmqform& screen) const
{
    QWidget* other = screen.outerWindow();
    // Beside the dock, the screen has the room of the forms already.
    if (!other->isWindow() && other->parentWidget() != outerWindow()->parentWidget())
        return;
    const QWidget* host = other->isWindow() ? nullptr : other->parentWidget();
    // The limits must be in the coordinates that move() uses: those of the parent for a child
    // window, those of the desktop for a window of its own.
    const QRect desktop = host ? host->rect() : other->screen()->availableGeometry();
    const QRect own = outerWindow()->frameGeometry();
    // Takes the larger of the present height and the height that the contents ask for, so a screen
    // that has not grown yet is judged by its later size.
    const QSize size = other->frameSize().expandedTo({0, other->sizeHint().height()});

    // With this window's right edge at 399 and the desktop's at 1023, a screen 600 wide ends at
    // 999 and moves to x = 400; one 700 wide would end at 1099, so the place below is tried.
    // Beside this window the tops are aligned only if the height allows it, and otherwise the
    // screen keeps its own y. If neither place fits, it stays where it is.
    if (own.right() + size.width() <= desktop.right())
        other->move(own.right() + 1, own.top() + size.height() <= desktop.bottom() ? own.top() : other->y());
    else if (own.bottom() + size.height() <= desktop.bottom())
        other->move(other->x(), own.bottom() + 1);
}

void StationWindow::showOutputs()
{
    const FormRef& panel = forms::aanduider_schema_outputs;
    // One panel for each indicator: an open one is brought forward instead of opening a second.
    if (tmqform* schemaoutputs = formOfIndicator(panel, Aanduider)) {
        schemaoutputs->activate();
        return;
    }
    openForm(panel, {tSlave[Aanduider].name, Aanduider});
    const tmqform* opened = formOfIndicator(panel, Aanduider);
    // Positions can be compared only under the same parent, so a panel under another one is left
    // where it opened. There may also be no panel at all, when the indicator has no schema.
    if (opened && opened->outerWindow()->parentWidget() == outerWindow()->parentWidget())
        opened->outerWindow()->move(outerWindow()->frameGeometry().topRight() + QPoint(5, 0));
}

} // namespace quendral
