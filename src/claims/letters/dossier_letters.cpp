/*
 * Makes the letters of the repair dossiers and prints the platform's text lists. The letters form
 * chooses which dossier, and for an appointment event which appointment, feeds the merge, and
 * leaves the rows themselves to recordRows(). Registration also installs both forms as services,
 * so that the exchange and the waiting dossiers can start them without knowing their classes.
 */
#include "claims/form_names.h"
#include "claims/letters/claim_letters.h"
#include "claims/platform/dossier_record.h"
#include "claims/platform/informex.h"
#include "claims/register_claims.h"
#include "platform/db/memory_table.h"
#include "printing/print_forms.h"
#include "schema/afspraken.h"
#include "schema/doslog.h"
#include "schema/dossiers2.h"

namespace quendral {
namespace {

/// "Word automatisatie" of the repair dossiers (wrdDossier): their letters, those of the platform's events and the
/// reminders that are due.
class wrddossierauto final : public ClaimLetters<Doslog> {
public:
    wrddossierauto() : ClaimLetters("wrdDossier")
    {
        prtEvents = claimEvents();
        // The appointment and the log come first, in the order of listTypes(), because
        // setdossier() finds a list's table by its position. The entries point at members, so a
        // new record is copied into those members and never put in their place.
        tExpTables = {{&m_appointment}, {&m_log}, {&m_dossier.ds}, {&m_dossier.ds2}};
    }

private:
    Afspraken m_appointment;
    Doslog m_log;
    DossierRecord m_dossier;

    std::vector<LetterListType> listTypes() const override
    {
        return {{"Afspraken", "A", &Afspraken::staticTable(), "as_dossier", &*Afspraken::code},
                {"Logging", "L", &Doslog::staticTable(), "dl_dossier", &*Doslog::code}};
    }

    bool makedata(const QString& listType) override
    {
        const Row* raised = Event && Event->record ? &*Event->record : nullptr;
        // Reads the event when it carries no record, so it may be called only when there is an
        // event; both uses below see to that.
        const auto raisedBy = [&](const char* field) {
            return raised ? raised->get(field).toString() : Event->dossier;
        };
        if (Event && Event->event == "NAS") {
            // The appointment of the event, not the latest one of its dossier.
            return recordRows(raisedBy("as_dossier"), listType, [&] {
                // The record's own number picks the appointment. When it is not found, the
                // callback refuses and no merge row is made.
                const auto appointment = find(Afspraken::code, raisedBy("as_dossier"),
                                              raised ? raised->get("as_det").toString() : QString());
                if (!appointment)
                    return false;
                m_appointment = *appointment;
                // Entry 0 is the appointment table, filled here by hand instead of by
                // setdossier().
                tExpTables[0].blank = false;
                return true;
            });
        }
        // Without an event, and for "NWD" and "NWV", the form's own dossier is used. For another
        // event, a record with ds_code gives the key, and an event without a record gives its
        // dossier.
        const bool ownDossier = !Event || Event->event == "NWD" || Event->event == "NWV";
        return recordRows(ownDossier ? dossier : raisedBy("ds_code"), listType);
    }

    QString recordLanguage(const QString& key) const override
    {
        const auto second = find(Dossiers2::code, key);
        return second ? second->ds_utaal : QString();
    }

    QStringList reminderCaptions() const override { return {"Schadelijder", "Hersteller", "Model", "Merk"}; }

    std::optional<QStringList> reminderColumns(const QString& code) const override
    {
        const auto found = DossierRecord::read(code);
        if (!found)
            return std::nullopt;
        // The values stand in the order of reminderCaptions(), so both lists must change together.
        // A missing dossier gives no columns, on which dueReminders() warns and drops the whole
        // run.
        return QStringList{found->ds.ds_bschlnaam, found->ds.ds_hnaam, found->ds.ds_vmodel, found->ds.ds_vmerk};
    }

    QString missingRecordText() const override { return "Dossier niet gevonden : "; }

    bool readRecord(const QString& code) override
    {
        auto found = DossierRecord::read(code);
        if (found)
            m_dossier = *found;
        // When nothing is found the members keep their former contents; the false result keeps
        // setdossier() from going on with them.
        return bool(found);
    }
};

/// "Afdruk lijsten informex": the text lists that the claims platform returns, page by page. Opened with an output
/// or true, it prints them at once and closes, since the exchange that returned them does not wait for the user.
class prtlstmelkorp final : public tmqmultiprint {
public:
    prtlstmelkorp() : tmqmultiprint("Afdruk lijsten informex")
    {
        lists = {{"Lijst Melkorp", "lstMelkorp"}};
        directcloseparameter = true;
    }

    std::vector<MelkorpLine> lines;

private:
    ReportData rows() override
    {
        // The table carries the name that the print service passes to runModal() as its first
        // argument.
        const MemoryTable listed("curMelkorpLst", "cur_pagina integer(4) \n cur_lijn text(250)");
        for (const MelkorpLine& line : lines)
            listed.add({line.cur_pagina, line.cur_lijn});
        return listed;
    }
};

} // namespace

void registerDossierLetters()
{
    registerForm<wrddossierauto>(forms::wrddossierauto, {"000123"});
    registerForm<prtlstmelkorp>(forms::prtlstmelkorp);
    // The form keeps pointers to the caller's events and lists, so both must outlive the modal
    // run. The third argument stays blank, so no reminders are asked for.
    informexServices.letters = [](LetterEvents& events, PlatformLists& lists) {
        wrddossierauto letters;
        letters.events = &events;
        letters.lists = &lists;
        runModal(letters, {"", Value(), Value()});
    };
    informexServices.printLists = [](const std::vector<MelkorpLine>& lines, const Value& output) {
        prtlstmelkorp print;
        // The lines must be set before the form runs, since rows() builds the report from them.
        print.lines = lines;
        runModal(print, {"curMelkorpLst", output});
    };
}

} // namespace quendral
