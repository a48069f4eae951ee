// The read-and-save loop of the weighing screens.

#include "weighing/screen/weighing_loop.h"

#include "devices/centre/device_names.h"
#include "devices/hubs/gse.h"
#include "devices/lines/stream_line.h"
#include "lib/appl/appl.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/settings/device_tables.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/log.h"
#include "platform/db/commit_doubt.h"
#include "schema/codes/weighing.h"
#include "schema/weeg.h"
#include "ui/form/tmqform.h"
#include "weighing/dialogs/manual_weight.h"
#include "weighing/rules/passage/finishing.h"
#include "weighing/rules/tickets/spool.h"
#include "weighing/screen/weight_panel.h"

#include <QScopeGuard>

namespace quendral {
namespace {

/// On this stream protocol indicator 3 stands for indicators 1 and 2 together.
bool isCombined(int indicator)
{
    return indicator == 3 && tSlave[indicator].prot == IndicatorProtocol::Vanst;
}

/// The operator's question before he takes a bridge that a lane holds, or whose truck a lane weighed; empty where he
/// may not take it at all.
QString takeOverQuestion(int bridge, BridgeAnswer answer, const QString& by)
{
    switch (answer) {
    case BridgeAnswer::Held:
        return translated("Weegbrug %1 is bezet door %2.\nToch wegen? %2 stopt dan zijn weging.").arg(bridge).arg(by);
    case BridgeAnswer::Weighed:
        return translated("De vrachtwagen op weegbrug %1 is al gewogen door %2 en is nog niet weggereden.\n"
                          "Toch opnieuw wegen?")
            .arg(bridge)
            .arg(by);
    default: return {};
    }
}

/// While the server cannot say whether a save is stored; also to the operator who would weigh or close meanwhile.
QString inDoubtText()
{
    return translated("De server antwoordt nog niet: het is niet bekend of de weging bewaard is. Het weegscherm vraagt "
                      "het na zodra de server terug is.");
}

/// How often the server is asked about a save in doubt. A server that is away answers at once that it is, or within
/// the engine's short wait for a new connection.
constexpr Milliseconds askingInterval = 2s;

} // namespace

void afterSaving(const Action& step)
{
    reportingErrors(step, translated("De weging is bewaard, maar er ging daarna iets mis:"));
}

WeighingLoop::WeighingLoop(tmqform& screen, Weeg& record, const int& indicator, WeighingHooks hooks)
    : m_screen(screen),
      m_record(record),
      m_indicator(indicator),
      m_hooks(std::move(hooks)),
      m_bridge(weighingScreenName(appl.user))
{
}

void WeighingLoop::start(Deel part, const QString& text)
{
    if (awaitsServer())
        return;
    stop();
    if (part == Deel::Second && lacksFirstPart(m_record)) {
        Dsp_Message(KiesTaal("Weging.Eerst eerste deelweging"));
        return;
    }
    if (!takesBridge())
        return;
    m_screen.windowing.closable = false;
    m_part = part;
    m_saved = false;
    m_emptyBridge = 0;
    m_weighedStay = 0;
    m_readingText = text.isEmpty() ? translated("Lezen gewicht ...") : text;
    tell(m_readingText);
    m_timer.start(500ms);
}

void WeighingLoop::stop()
{
    m_timer.stop();
    m_reader.cancel();
    m_bridge.release();
}

/// The operator weighs the truck that stands on the bridge: his own screen may weigh it again, but what a lane holds or
/// weighed he takes over only when he answers that he should. A preparatory weighing and a simulation read no bridge,
/// and two indicators read as one have no bridge of their own.
bool WeighingLoop::takesBridge()
{
    if (appl.sim || m_record.wg_type == WeegType::Preparatory || isCombined(m_indicator))
        return true;
    const int n = m_indicator;
    const BridgeAnswer answer = m_bridge.take(n, WeighAgain::Allowed);
    if (answer == BridgeAnswer::Taken)
        return true;
    const QString by = m_bridge.heldBy(n);
    if (answer == BridgeAnswer::ServedElsewhere) {
        Dsp_Message(
            translated("Weegbrug %1 wordt bediend door werkpost %2: hier wordt er niet gewogen.").arg(n).arg(by),
            MessageKind::Warning);
        return false;
    }
    const QString question = takeOverQuestion(n, answer, by);
    if (question.isEmpty() || !confirm(question, MessageKind::Question))
        return false;
    return m_bridge.takeOver(n) == BridgeAnswer::Taken;
}

/// While it reads, the bridge stays the operator's and his truck on it; another screen that took it over, or a truck
/// that drove off, ends the reading.
bool WeighingLoop::keepsBridge()
{
    if (m_bridge.holds() && m_bridge.truckLeft()) {
        endAtEmptyBridge(m_indicator);
        return false;
    }
    if (const QString by = m_bridge.takenBy(); !by.isEmpty()) {
        stop();
        m_screen.windowing.closable = true;
        tell(translated("Weegbrug %1 is overgenomen door %2").arg(m_indicator).arg(by));
        return false;
    }
    return true;
}

void WeighingLoop::endAtEmptyBridge(int indicator)
{
    stop();
    m_emptyBridge = indicator;
    m_screen.windowing.closable = true;
    tell(emptyBridgeText());
}

bool WeighingLoop::isStoredComplete() const
{
    return m_record.getStored(fieldOf(&Weeg::wg_status)) == WeegStatus::Complete;
}

void WeighingLoop::show(WeightPanel& panel, const QString& state, std::optional<Decimal> net) const
{
    if (isInDoubt()) {
        panel.showState(translated("Bewaard? Wacht op de server"), Tone::Warning);
        panel.showWeights(gse[m_indicator], m_record, net);
        return;
    }
    const bool empty = findsBridgeEmpty();
    const Tone tone = isReading() || empty ? Tone::Warning : m_saved || isStoredComplete() ? Tone::Good : Tone::Accent;
    panel.showState(empty ? emptyBridgeText() : state, tone);
    // Against an empty bridge the first weight would show as the net.
    panel.showWeights(gse[m_indicator], m_record, empty ? std::optional(Decimal(0)) : net);
}

bool WeighingLoop::findsBridgeEmpty() const
{
    return !isReading() && m_emptyBridge != 0;
}

QString WeighingLoop::title(const QString& caption) const
{
    return caption + '(' + appl.user + " - " + tSlave[m_indicator].name.trimmed() + ')';
}

bool WeighingLoop::streams() const
{
    return isStreamProtocol(tSlave[m_indicator].prot);
}

void WeighingLoop::tick()
{
    if (m_hooks.wanted && !m_hooks.wanted()) {
        stop();
        m_screen.refreshform();
        return;
    }
    if (!keepsBridge()) {
        m_screen.refreshform();
        return;
    }
    const bool succeeded = m_screen.attempt([this] {
        if (m_record.wg_type == WeegType::Preparatory || readNextWeight())
            weightWasRead();
    });
    if (!succeeded) {
        stop();
        m_screen.windowing.closable = true;
    }
    if (!isReading())
        m_screen.refreshform();
}

/// True once all that is to be read is in the record.
bool WeighingLoop::readNextWeight()
{
    if (!isCombined(m_indicator))
        return readWeight(m_indicator);
    switch (m_part) {
    case Deel::Whole:
        tell(translated("start read weight"));
        m_part = Deel::First;
        return false;
    case Deel::First:
        tell(translated("read weight 1"));
        if (readWeight(1))
            m_part = Deel::Second;
        return false;
    case Deel::Second: tell(translated("read weight 2")); break;
    }
    return readWeight(2);
}

bool WeighingLoop::readWeight(int indicator)
{
    if (m_hooks.weighsItself && m_hooks.weighsItself())
        return true;
    const WeightPart part = partOf(m_part);
    if (!appl.sim && gse[m_indicator].Manual) {
        m_reader.cancel();
        const ManualWeights typed = askManualWeights(m_record);
        if (!typed.WegingOk || !m_hooks.takeTyped(part, typed)) {
            m_timer.stop();
            tell({});
            return false;
        }
        m_weighedStay = m_bridge.stay();
    } else {
        const std::optional<Weight> weight = appl.sim ? Weight::takenNow(appl.gewicht) : m_reader.poll(indicator);
        if (!weight)
            return false;
        // The truck drove off while its weight settled. The next one to drive on is not this record's: the reading
        // ends, and only the operator, who sees which truck stands there, starts another.
        const bool othersTruck = m_bridge.holds() && !m_bridge.isOwnWeight(weight->stay);
        if (isEmptyBridge(indicator, weight->kg) || othersTruck) {
            endAtEmptyBridge(indicator);
            return false;
        }
        m_weighedStay = weight->stay;
        m_hooks.take(part, *weight);
    }
    tell(translated("Gewicht OK"));
    return true;
}

QString WeighingLoop::emptyBridgeText()
{
    return translated("Weegbrug leeg: weeg opnieuw");
}

void WeighingLoop::weightWasRead()
{
    m_timer.stop();
    m_screen.windowing.closable = true;
    if (m_hooks.weighed)
        m_hooks.weighed();
    if (m_part != Deel::First)
        save(m_hooks.complete);
    else
        m_bridge.release();
}

void WeighingLoop::save(const Action& complete)
{
    if (awaitsServer())
        return;
    const bool isStored = stored(complete);
    // Until the server says what became of a save in doubt, the bridge stays the operator's.
    if (isInDoubt())
        return;
    if (isStored)
        goOnAsSaved();
    else
        m_bridge.release();
}

/// What follows a save on the screen and at the bridge, once.
void WeighingLoop::goOnAsSaved()
{
    // Stored, its truck is a weighed one until it leaves.
    m_bridge.releaseWeighed(m_weighedStay);
    m_saved = m_screen.windowing.closable = true;
    if (!m_hooks.printsTickets || m_hooks.printsTickets()) {
        tell(m_hooks.printingText.isEmpty() ? translated("print ticket ...") : m_hooks.printingText);
        const bool preview = m_hooks.previewsTickets && m_hooks.previewsTickets();
        afterSaving([this, preview] { printSpooled(m_record, {.preview = preview, .isLastTry = true}); });
    }
    tell({});
    if (m_hooks.finish)
        m_hooks.finish();
    if (m_hooks.releasesVehicle)
        afterSaving([this] { releaseVehicle(m_indicator); });
    const bool staysOpen = m_hooks.startsNext && m_hooks.startsNext();
    if (!staysOpen && sysvar.weegsluit)
        m_screen.nvexit();
}

bool WeighingLoop::stored(const Action& complete)
{
    // Unless it is stored, the record goes back to its inputs and weights. It keeps a number that was shown.
    std::optional<Weeg> before;
    if (complete)
        before = m_record;
    auto takeBack = qScopeGuard([&] {
        if (!before)
            return;
        Weeg inputs = *before;
        inputs.wg_nr = m_record.wg_nr;
        m_record = inputs;
        tell({});
    });
    if (complete) {
        tell(translated("saving ..."));
        complete();
    }
    try {
        if (!m_hooks.store())
            return false;
    } catch (const CommitInDoubtError& doubt) {
        takeBack.dismiss();
        awaitOutcome(doubt, std::move(before));
        return false;
    }
    takeBack.dismiss();
    return true;
}

/// The record stays as it was saved, and the screen neither weighs nor closes (its buttons ask `awaitsServer` first),
/// until the server says whether it is stored.
void WeighingLoop::awaitOutcome(const CommitInDoubtError& doubt, std::optional<Weeg> unsaved)
{
    m_inDoubt = doubt;
    m_unsaved = std::move(unsaved);
    logError(m_screen.oldcaption() + ": " + QString::fromUtf8(doubt.what()));
    tell({});
    Dsp_Message(inDoubtText(), MessageKind::Warning);
    if (isInDoubt())
        m_asking.start(askingInterval);
}

bool WeighingLoop::awaitsServer()
{
    if (!isInDoubt())
        return false;
    const std::optional<bool> isStored = askServer();
    if (isInDoubt())
        Dsp_Message(inDoubtText(), MessageKind::Warning);
    return isInDoubt() || isStored == true;
}

/// Of the save in doubt: once the server says that it is stored, what was to follow its commit is done and the screen
/// goes on as after that save; once it says that it is not, the operator weighs again.
std::optional<bool> WeighingLoop::askServer()
{
    std::optional<bool> isStored;
    if (!isInDoubt()) {
        m_asking.stop();
        return isStored;
    }
    m_screen.attempt([&] {
        isStored = settleCommit(*m_inDoubt);
        if (!isStored)
            return;
        m_asking.stop();
        m_inDoubt.reset();
        if (*isStored) {
            goOnAsSaved();
            if (m_screen.isOpen())
                m_screen.refreshform();
            Dsp_Message(translated("De server zegt nu dat de weging bewaard is."));
            return;
        }
        if (m_unsaved)
            m_record = *std::exchange(m_unsaved, std::nullopt);
        m_bridge.release();
        m_screen.refreshform();
        Dsp_Message(translated("De verbinding met de server viel weg tijdens het bewaren: de weging is niet bewaard. "
                               "Weeg opnieuw."),
                    MessageKind::Warning);
    });
    return isStored;
}

void WeighingLoop::tell(const QString& text) const
{
    if (m_hooks.tell)
        m_hooks.tell(text);
    else
        showStatus(text);
}

} // namespace quendral
