// The weighing screen: from a press on a weigh button to a stored weighing, its ticket and an open barrier.

#include "lib/settings/sysvar.h"
#include "platform/db/errors.h"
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

namespace quendral {

WeighingHooks tmqweeg::loopHooks()
{
    return {
        .take = [this](WeightPart part, const Weight& weight) { recordWeight(record, record.wg_type, part, weight); },
        .takeTyped =
            [this](WeightPart part, const ManualWeights& typed) {
                return recordTypedWeights(record, part, {typed.gewicht1, typed.dat1, typed.uur1},
                                          {typed.gewicht2, typed.dat2, typed.uur2});
            },
        .weighsItself = [this] { return read_weight_user(); },
        .weighed =
            [this] {
                // For a price per cubic metre the volume is asked after each reading; a dialog
                // left without an answer keeps the volume that the record had.
                if (record.wg_eh != PriceUnit::CubicMetre)
                    return;
                if (const std::optional<Volume> volume = askVolume(record.wg_gwm3))
                    record.wg_gwm3 = volume->m3;
            },
        .complete = [this] { bewaren_gewicht(); },
        .store = [this] { return bewaren(); },
        .printsTickets = [this] { return !sel_weigering_geenticket; },
        .previewsTickets = [this] { return m_lastKeyWasF8; },
        .finish = [this] { bewaren_afwerken(); }};
}

// The buttons

void tmqweeg::weeg()
{
    // Of the three ways to weigh, a pick-up and a weighing in m3 go straight to the loop's save,
    // with a completion of their own instead of bewaren_gewicht. The third starts a reading, and
    // the loop saves after it.
    if (!mayWeigh(MessageKind::Error))
        return;
    if (afhaling_produkten) {
        m_loop.save([this] {
            completeWithoutWeight(record, today(), now().timeText());
            // Set after the completion, so that a pick-up is stored with a net of zero whatever
            // the completion made of it.
            record.wg_netto = 0;
        });
    } else if (record.wg_wgm3) {
        weeg_m3();
    } else {
        m_loop.start(Deel::Whole, translated("Read weight ..."));
        readingStarted();
    }
}

void tmqweeg::deelweeg(Deel part)
{
    if (!mayWeigh(MessageKind::Information))
        return;
    m_loop.start(part);
    readingStarted();
}

void tmqweeg::readingStarted()
{
    // The loop may have declined to start, for instance when the bridge was not taken or the first
    // part is missing; the focus then stays where it is.
    if (isReading())
        btnWeeg->setFocus();
}

/// Ends a reading that still runs, and tells the operator what stands in the way of a new one.
bool tmqweeg::awaitsServer()
{
    if (!m_loop.awaitsServer())
        return false;
    // The operator has read that the server is away: what the screen reads as it shows itself meets the same absence.
    lostConnectionTold();
    return true;
}

bool tmqweeg::mayWeigh(MessageKind refusal)
{
    // Asked before the stop below, because stopping releases the bridge, and a save in doubt must
    // keep its claim on it.
    if (awaitsServer())
        return false;
    m_loop.stop();
    // A weighing that is complete in the dossier is refused at once, without running the checks
    // and their messages.
    if (const QString text = m_loop.isStoredComplete() ? translated("Deze weging is al afgewerkt") : bewaren_controle();
        !text.isEmpty()) {
        Dsp_Message(text, refusal);
        return false;
    }
    if (record.wg_type == 0)
        Dsp_Message(KiesTaal("Weging.Kies Weegtype"));
    return record.wg_type != 0;
}

// An empty text means that nothing stands in the way. Logo warnings are shown but refuse nothing;
// after them the first refusal ends the checks, with the focus on the field to fill in where there
// is one.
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
        // The loop copies the record when the save begins. Set before that, the volume survives a
        // save that fails, while the date, time and weather set inside the completion are taken
        // back.
        record.wg_gwm3 = volume->m3;
        m_loop.save([&] {
            completeWithoutWeight(record, volume->date, volume->time);
            record.wg_weerinfo = GetWeather();
        });
    }
}

// Saving

void tmqweeg::bewaren_gewicht()
{
    completeWeighing(record);
}

// False stops the save before anything goes to storeWeighing, and the loop then takes the record
// back to what it was before the completion.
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
    try {
        storeWeighing(record, {.table2 = table2,
                               .book = [this](const Weeg& wg) { bewaren_boeken(wg); },
                               .spool = spool,
                               .link = [this](const Weeg& wg) { bewaren_koppelen(wg); }});
    } catch (CommitInDoubtError& doubt) {
        // What follows the store follows it once the server says that it is stored, as what follows its commit does.
        std::vector<std::function<void()>> afterwards = doubt.afterwards();
        // Added last, so it comes after what the doubt already carried. The rethrow takes the
        // doubt to the loop, which keeps it and asks the server.
        afterwards.emplace_back([this] { afterStoring(); });
        doubt.keepAfterwards(std::move(afterwards));
        throw;
    }
    afterStoring();
    return true;
}

// Runs once the weighing is stored, either directly from bewaren or later through the doubt. Each
// step has its own afterSaving, so a failing export does not keep bewaren_after from running.
void tmqweeg::afterStoring()
{
    windowing.closable = true;
    afterSaving([this] { bewaren_vedizizu(record); });
    afterSaving([this] { set_outputs(record, aanduider); });
    afterSaving([this] { bewaren_export(record); });
    // The script hands its failure over as a pointer, null on success; rethrowing it inside
    // afterSaving reports it like that of the other steps.
    runExportScript(record, [](std::exception_ptr failure) {
        if (failure)
            afterSaving([&] { std::rethrow_exception(failure); });
    });
    afterSaving([this] { bewaren_after(); });
}

bool tmqweeg::bewaren_before(bool isNew)
{
    if (isComplete(record) && sysvar._signpad) {
        // The number comes first because the signature form is opened with it. An answer of null
        // or -1 stops the save, 0 or more lets it go on; when stopped, the record still keeps its
        // number.
        giveNumber(record);
        const Value signature = runForm(forms::quendral_signpad, {record.wg_nr});
        if (signature.isNull() || signature.number() < 0)
            return false;
    }
    if (const QString selections = productOf(record).av_selectie; !selections.isEmpty())
        askSelections(selections, record, isNew);
    // Comes after the signature, so a save stopped there leaves the choice unstored.
    storeTakeOverChoice(record, sel_laatste_weging_overnemen);
    return true;
}

/// Finishes (afwerken) the passage: its photos, and its follow-up weighing.
void tmqweeg::bewaren_afwerken()
{
    afterSaving([this] { awaitPhotos(camera_foto_record(record)); });
    if (isComplete(record) && record.wg_opvolg) {
        afterSaving([this] {
            // The loop holds this record by reference, so from here on it works with the
            // follow-up. If storing that fails, neither the record nor table2 changes.
            record = storeFollowUp(record);
            if (table2)
                table2->detachRow();
        });
    }
}

// The display

QString tmqweeg::stateText() const
{
    // The first match wins, so the order counts: a running reading hides what was stored before,
    // and a complete weighing is told apart before one that is merely saved.
    if (isReading())
        return record.wg_type == WeegType::Preparatory ? translated("Voorbereidende weging")
                                                       : translated("Wachten op een stabiel gewicht ...");
    if (m_loop.isStoredComplete())
        return record.wg_wgm3 ? translated("Afgewerkt: %1 m3").arg(record.wg_gwm3.toString())
                              : translated("Afgewerkt: netto %1").arg(kgText(record.wg_netto));
    if (m_loop.wasSaved())
        return record.wg_opvolging ? translated("Opvolgweging bewaard") : translated("Weging bewaard");
    if (record.wg_type == WeegType::Preparatory)
        return translated("Voorbereidende weging");
    // A first part shows once it has a weight: with 0 kg in part A the text falls through to the
    // first or second weighing below.
    if (const Decimal kg = weightOf(record, record.wg_type, WeightPart::A).kg;
        m_loop.part() == Deel::First && !kg.isZero())
        return translated("Eerste deelweging: %1").arg(kgText(kg));
    if (record.wg_type == WeegType::Second)
        return record.wg_vasttar ? translated("Weging met gekende tarra") : translated("Tweede weging");
    return translated("Eerste weging");
}

/// Reads nothing but the hub and the record, as it runs four times a second.
void tmqweeg::showWeights()
{
    m_loop.show(*m_weights, stateText(), displayedNet());
}

} // namespace quendral
