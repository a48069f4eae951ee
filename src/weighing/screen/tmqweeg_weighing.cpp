// The weighing screen: from a press on a weigh button to a stored weighing, its ticket and an open barrier.

#include "devices/hubs/gse.h"
#include "lib/interaction/errors.h"
#include "lib/settings/sysvar.h"
#include "schema/codes/products.h"
#include "schema/codes/weighing.h"
#include "weighing/dialogs/camera_wait.h"
#include "weighing/dialogs/manual_weight.h"
#include "weighing/form_names.h"
#include "weighing/rules/outside/camera.h"
#include "weighing/rules/passage/checks.h"
#include "weighing/rules/passage/completion.h"
#include "weighing/rules/passage/finishing.h"
#include "weighing/rules/passage/numbering.h"
#include "weighing/rules/products/product.h"
#include "weighing/rules/tickets/print_settings.h"
#include "weighing/rules/tickets/spool.h"
#include "weighing/screen/dialogs/small_dialogs.h"
#include "weighing/screen/tmqweeg.h"
#include "weighing/screen/weight_panel.h"

#include <QScopeGuard>

namespace quendral {
namespace {

/// On this stream protocol indicator 3 stands for indicators 1 and 2 together.
bool isCombined(int indicator)
{
    return indicator == 3 && tSlave[indicator].prot == IndicatorProtocol::Vanst;
}

/// The weighing is stored by now: a step that fails is reported, and keeps no other from running.
void afterSaving(const Action& step)
{
    reportingErrors(step, translated("De weging is bewaard, maar er ging daarna iets mis:"));
}

} // namespace

// The buttons

void tmqweeg::weeg()
{
    if (!mayWeigh(MessageKind::Error))
        return;
    if (afhaling_produkten) {
        saveAndFinish([this] {
            completeWithoutWeight(record, today(), now().timeText());
            record.wg_netto = 0;
        });
    } else if (record.wg_wgm3) {
        weeg_m3();
    } else {
        showStatus(translated("Read weight ..."));
        startReading(Deel::Whole);
    }
}

void tmqweeg::deelweeg(Deel part)
{
    if (!mayWeigh(MessageKind::Information))
        return;
    if (part == Deel::Second && record.wg_type != WeegType::Preparatory &&
        weightOf(record, record.wg_type, WeightPart::A).kg.isZero()) {
        Dsp_Message(KiesTaal("Weging.Eerst eerste deelweging"));
        return;
    }
    showStatus(translated("Lezen gewicht ..."));
    startReading(part);
}

/// Ends a reading that still runs, and tells the operator what stands in the way of a new one.
bool tmqweeg::mayWeigh(MessageKind refusal)
{
    wegen.stop();
    m_reader.cancel();
    if (const QString text = isStoredComplete() ? translated("Deze weging is al afgewerkt") : bewaren_controle();
        !text.isEmpty()) {
        Dsp_Message(text, refusal);
        return false;
    }
    if (record.wg_type == 0)
        Dsp_Message(KiesTaal("Weging.Kies Weegtype"));
    return record.wg_type != 0;
}

QString tmqweeg::bewaren_controle()
{
    for (const QString& warning : logoWarnings(record))
        Dsp_Message(warning);
    if (Control* empty = windowing.LoadProperties ? firstEmptyMandatory() : nullptr) {
        empty->setFocus();
        return KiesTaal("_SYSTEEM.VERPLICHT VELD NIET INGEVOERD");
    }
    if (record.wg_nrplaat.isEmpty() && !afhaling_produkten) {
        keyNummerplaat->setFocus();
        return KiesTaal("weeg.Vul Nummerplaat in");
    }
    return checkWeighing(record);
}

void tmqweeg::weeg_m3()
{
    if (const std::optional<Volume> volume = askVolume(record.wg_gwm3)) {
        record.wg_gwm3 = volume->m3;
        saveAndFinish([&] {
            completeWithoutWeight(record, volume->date, volume->time);
            record.wg_weerinfo = GetWeather();
        });
    }
}

// Reading the weight

void tmqweeg::startReading(Deel part)
{
    windowing.closable = false;
    m_wasSaved = false;
    deel = part;
    btnWeeg->setFocus();
    wegen.start(500ms);
}

void tmqweeg::weighingTick()
{
    const bool succeeded = attempt([this] {
        if (record.wg_type == WeegType::Preparatory || readNextWeight())
            weightWasRead();
    });
    if (!succeeded)
        wegen.stop();
    if (!isReading())
        perform({});
}

/// True once all that is to be read is in the record.
bool tmqweeg::readNextWeight()
{
    if (!isCombined(aanduider))
        return read_weight(aanduider);
    switch (deel) {
    case Deel::Whole:
        showStatus(translated("start read weight"));
        deel = Deel::First;
        return false;
    case Deel::First:
        showStatus(translated("read weight 1"));
        if (read_weight(1))
            deel = Deel::Second;
        return false;
    case Deel::Second: showStatus(translated("read weight 2")); break;
    }
    return read_weight(2);
}

bool tmqweeg::read_weight(int indicator)
{
    if (read_weight_user())
        return true;
    const WeightPart part = deel == Deel::Second ? WeightPart::B : WeightPart::A;
    if (gse[aanduider].Manual) {
        m_reader.cancel();
        if (!readTypedWeight(part)) {
            wegen.stop();
            showStatus({});
            return false;
        }
    } else if (const std::optional<Weight> weight = m_reader.poll(indicator)) {
        recordWeight(record, record.wg_type, part, *weight);
    } else {
        return false;
    }
    showStatus(translated("Gewicht OK"));
    return true;
}

bool tmqweeg::readTypedWeight(WeightPart part)
{
    const ManualWeights typed = askManualWeights(record);
    return typed.WegingOk && recordTypedWeights(record, part, {typed.gewicht1, typed.dat1, typed.uur1},
                                                {typed.gewicht2, typed.dat2, typed.uur2});
}

void tmqweeg::weightWasRead()
{
    wegen.stop();
    windowing.closable = true;
    if (record.wg_eh == PriceUnit::CubicMetre) {
        if (const std::optional<Volume> volume = askVolume(record.wg_gwm3))
            record.wg_gwm3 = volume->m3;
    }
    if (deel != Deel::First)
        saveAndFinish([this] { bewaren_gewicht(); });
}

// Saving

void tmqweeg::saveAndFinish(const Action& complete)
{
    // Unless it is stored, the record goes back to its inputs and weights. It keeps a number that was shown.
    auto takeBack = qScopeGuard([this, before = record]() mutable {
        before.wg_nr = record.wg_nr;
        record = before;
        showStatus({});
    });
    showStatus(translated("saving ..."));
    complete();
    if (!bewaren())
        return;
    takeBack.dismiss();

    showStatus(translated("print ticket ..."));
    if (!sel_weigering_geenticket)
        afterSaving([this] { printSpooled(record, {.preview = m_lastKeyWasF8}); });
    showStatus({});
    bewaren_afwerken();
}

void tmqweeg::bewaren_gewicht()
{
    completeWeighing(record);
}

bool tmqweeg::bewaren()
{
    set_data();
    record.wg_weegbrug = QString::number(aanduider);
    if (!bewaren_before(record.isNew()))
        return false;
    const auto spool = [this](const Weeg& wg) {
        if (!sel_weigering_geenticket)
            spoolTickets(wg, ticketsDue(wg.wg_instprt, wg),
                         {.indicator = aanduider, .setting = wg.wg_instprt, .ask = askBeforePrinting()});
    };
    storeWeighing(record, {.table2 = table2,
                           .book = [this](const Weeg& wg) { bewaren_boeken(wg); },
                           .spool = spool,
                           .link = [this](const Weeg& wg) { bewaren_koppelen(wg); }});
    m_wasSaved = windowing.closable = true;

    afterSaving([this] { bewaren_vedizizu(record); });
    afterSaving([this] { set_outputs(record, aanduider); });
    afterSaving([this] { bewaren_export(record); });
    runExportScript(record, [](std::exception_ptr failure) {
        if (failure)
            afterSaving([&] { std::rethrow_exception(failure); });
    });
    afterSaving([this] { bewaren_after(); });
    return true;
}

bool tmqweeg::bewaren_before(bool isNew)
{
    if (isComplete(record) && sysvar._signpad) {
        giveNumber(record);
        const Value signature = runForm(forms::quendral_signpad, {record.wg_nr});
        if (signature.isNull() || signature.number() < 0)
            return false;
    }
    if (const QString selections = productOf(record).av_selectie; !selections.isEmpty())
        askSelections(selections, record, isNew);
    storeTakeOverChoice(record, sel_laatste_weging_overnemen);
    return true;
}

/// Finishes (afwerken) the passage.
void tmqweeg::bewaren_afwerken()
{
    afterSaving([this] { awaitPhotos(camera_foto_record(record)); });
    if (isComplete(record) && record.wg_opvolg) {
        afterSaving([this] {
            record = storeFollowUp(record);
            if (table2)
                table2->detachRow();
        });
    }
    afterSaving([this] { releaseVehicle(aanduider); });
    if (sysvar.weegsluit)
        nvexit();
}

// The display

bool tmqweeg::isStoredComplete() const
{
    return record.getStored(fieldOf(&Weeg::wg_status)) == WeegStatus::Complete;
}

QString tmqweeg::stateText() const
{
    if (isReading())
        return record.wg_type == WeegType::Preparatory ? translated("Voorbereidende weging")
                                                       : translated("Wachten op een stabiel gewicht ...");
    if (isStoredComplete())
        return record.wg_wgm3 ? translated("Afgewerkt: %1 m3").arg(record.wg_gwm3.toString())
                              : translated("Afgewerkt: netto %1").arg(kgText(record.wg_netto));
    if (m_wasSaved)
        return record.wg_opvolging ? translated("Opvolgweging bewaard") : translated("Weging bewaard");
    if (record.wg_type == WeegType::Preparatory)
        return translated("Voorbereidende weging");
    if (const Decimal kg = weightOf(record, record.wg_type, WeightPart::A).kg; deel == Deel::First && !kg.isZero())
        return translated("Eerste deelweging: %1").arg(kgText(kg));
    if (record.wg_type == WeegType::Second)
        return record.wg_vasttar ? translated("Weging met gekende tarra") : translated("Tweede weging");
    return translated("Eerste weging");
}

/// Reads nothing but the hub and the record, as it runs four times a second.
void tmqweeg::showWeights()
{
    m_weights->showState(stateText(), isReading()                        ? Tone::Warning
                                      : m_wasSaved || isStoredComplete() ? Tone::Good
                                                                         : Tone::Accent);
    m_weights->showWeights(gse[aanduider], record, displayedNet());
}

} // namespace quendral
