/*
 * Makes the letters of the repair projects, merging a project with the customer, vehicle, insurer,
 * expert and broker that its codes name. readRecord() loads the project first and then follows
 * those codes, filling the tables that the shared letter code merges. The form can be opened by
 * name or started by the projects' exchange through the service set at registration, in which case
 * the event decides which project is read.
 */
#include "claims/form_names.h"
#include "claims/letters/claim_letters.h"
#include "claims/platform/informex_events.h"
#include "claims/platform/informex_projects.h"
#include "claims/register_claims.h"
#include "schema/f_expx.h"
#include "schema/f_makpx.h"
#include "schema/f_pjpx.h"
#include "schema/f_plpx.h"
#include "schema/f_vzpx.h"
#include "schema/klpx.h"
#include "schema/projlog.h"

namespace quendral {
namespace {

/// "Word automatisatie" of the repair projects (wrdProject): their letters, with the project's customer, vehicle,
/// insurer, expert and broker; those of the events that the platform's answers raise; and the reminders due.
class wrdprojectauto final : public ClaimLetters<Projlog> {
public:
    wrdprojectauto() : ClaimLetters("wrdProject")
    {
        // Only these three of the claim events are offered, in the order of the full list.
        keyCaption = "Project";
        // The events that the projects' exchange raises.
        prtEvents = claimEvents({informex_events::assignment, informex_events::changed, informex_events::closed});
        // The positions matter twice: the log must be entry 0, as the only list type, and
        // readRecord() addresses customer to broker by the numbers 2 to 6. A table put in between
        // shifts those numbers.
        tExpTables = {{&m_log}, {&m_project}, {&m_customer}, {&m_vehicle}, {&m_insurer}, {&m_expert}, {&m_broker}};
    }

private:
    Projlog m_log;
    F_pjpx m_project;
    Klpx m_customer;
    F_plpx m_vehicle;
    F_vzpx m_insurer;
    F_expx m_expert;
    F_makpx m_broker;

    std::vector<LetterListType> listTypes() const override
    {
        return {{"Logging", "L", &Projlog::staticTable(), "dl_dossier", &*Projlog::code}};
    }

    bool readRecord(const QString& code) override
    {
        const auto project = find(F_pjpx::code, code);
        if (!project)
            return false;
        // The project comes first because the lookups below take their codes from it.
        m_project = *project;
        // A code that names nothing gives blanks, not the values of the project before.
        const auto take = [this](auto& into, size_t at, const auto& found) {
            // The blank flag is set anew for every record, so a customer found for one project
            // does not count as present for the next. The lookup and the reset go together:
            // nothing found means flag on and an empty record.
            tExpTables[at].blank = !found;
            into = found ? *found : std::decay_t<decltype(into)>();
        };
        take(m_customer, 2, find(Klpx::code, m_project.pj_klt));
        take(m_vehicle, 3, find(F_plpx::code, m_project.pj_wagen));
        take(m_insurer, 4, find(F_vzpx::code, m_project.pj_vzm));
        take(m_expert, 5, find(F_expx::code, m_project.pj_expev));
        take(m_broker, 6, find(F_makpx::code, m_project.pj_mak));
        // A missing customer, vehicle, insurer, expert or broker does not refuse the letter; only
        // a missing project does.
        return true;
    }

    bool makedata(const QString& listType) override
    {
        const Row* raised = Event && Event->record ? &*Event->record : nullptr;
        // An event goes before the form's own project: its record gives pj_cod, and without a
        // record its dossier field serves as the project code.
        const QString code = !Event ? dossier : raised ? raised->get("pj_cod").toString() : Event->dossier;
        return recordRows(code, listType);
    }

    /// A project's letters are in the language of its customer.
    QString recordLanguage(const QString& key) const override
    {
        const auto project = find(F_pjpx::code, key);
        // A missing project or customer gives an empty language.
        const auto customer = project ? find(Klpx::code, project->pj_klt) : std::nullopt;
        return customer ? customer->kl_t : QString();
    }

    QStringList reminderCaptions() const override { return {"Naam klant", "Nummerplaat", "Merk", "Chassisnummer"}; }

    std::optional<QStringList> reminderColumns(const QString& code) const override
    {
        // Looked up apart from the members, so listing reminders leaves the project loaded for the
        // merge as it is.
        const auto project = find(F_pjpx::code, code);
        if (!project)
            return std::nullopt;
        return QStringList{project->pj_nam, project->pj_nrpl, project->pj_merk, project->pj_chassis};
    }

    QString missingRecordText() const override { return "Project niet gevonden : "; }
};

} // namespace

void registerProjectLetters()
{
    registerForm<wrdprojectauto>(forms::wrdprojectauto, {"000123"});
    // The projects have a service of their own, next to the one for dossiers, so their events open
    // this form. It points at the caller's events and lists for as long as the modal run lasts.
    projectExchangeServices.letters = [](LetterEvents& events, PlatformLists& lists) {
        wrdprojectauto letters;
        letters.events = &events;
        letters.lists = &lists;
        runModal(letters, {"", Value(), Value()});
    };
}

} // namespace quendral
