// The stored weighing filters of a consultation: the list, with its export at once, and one filter's settings.

#include "weighing/filters/stored_filters_forms.h"

#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/interaction/prompts.h"
#include "lib/text/characters.h"
#include "lib/translation/translation.h"
#include "office/form_names.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/db/cursor.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/expimp_definitie.h"
#include "schema/weeg_filters.h"
#include "ui/forms.h"
#include "weighing/form_names.h"
#include "weighing/rules/expressions/periods.h"
#include "weighing/rules/filters/stored_filters.h"

#include <QDir>

namespace quendral {
namespace {

constexpr int maxFilterName = 50;
constexpr int maxDefinitionName = 20;

/// The export file that a new definition starts with: "Export/NAME.csv" in the program folder.
QString newExportFile(const QString& definition)
{
    QString name = definition.trimmed().toLower() + ".csv";
    validFileName(name);
    const QString folder = QDir(programFolder()).filePath("Export");
    makeFolder(folder);
    return QDir::toNativeSeparators(QDir(folder).filePath(name));
}

/// A filter as the list adds it: today's weighings, every day, not yet scheduled.
Weeg_filters newFilter(const QString& naam, const QString& filter)
{
    Weeg_filters added;
    added.wf_naam = naam;
    added.wf_filter = filter;
    added.wf_periode = int(FilterPeriod::Today);
    added.wf_frequentie = int(RunFrequency::Daily);
    return added;
}

/// One stored filter, edited in place: `Save` keeps what was changed, `Cancel` leaves the record as it was given.
class StoredFilterForm final : public tmqform {
public:
    explicit StoredFilterForm(Weeg_filters& filter)
        : tmqform("Wijzigen filter", {.windowing = {.modal = true, .closable = false}}), m_filter(filter)
    {
        rename(forms::conweegqerna_filters_update);
    }
    StoredFilterForm() : StoredFilterForm(m_sample) {}

private:
    Weeg_filters m_sample = newFilter("DAGELIJKS", ".T.");
    Weeg_filters& m_filter;
    Weeg_filters& r = bind<Weeg_filters>();
    /// The addresses and the subject of the mail, in the room beside the dock; they scroll within their fields.
    static constexpr int mailWidth = 36;

    Layout layout() override
    {
        const auto definitions = [] {
            QStringList names{QString()};
            for (const Expimp_definitie& each : Cursor(Expimp_definitie::code).all())
                names << each.ed_naam;
            return names;
        };
        return Column{
            Group{"Filter instellingen",
                  options(r.wf_periode, {"Huidige dag", "Huidige week", "Huidige maand", "Vorige maand", "Vorige dag",
                                         "Niet geëxporteerde"})
                      .vertical(3),
                  field(r.wf_filter)},
            Group{"Export instellingen",
                  Across{choice(r.wf_definitie, definitions).named("cboDefinitie"),
                         button("Nieuwe definitie", [this] { newDefinition(); })
                             .icon("document-new")
                             .named("btNieuweDefinitie"),
                         button("Wijzig definitie", [this] { changeDefinition(); })
                             .icon("document-edit")
                             .named("btWijzigDefinitie")
                             .enabledWhen([this] { return !r.wf_definitie.trimmed().isEmpty(); })},
                  check(r.wf_filterconweeg), check("Status \"geëxporteerd\" aanzetten", r.wf_set_export),
                  field(r.wf_email).width(mailWidth).stretch(), field(r.wf_subject).width(mailWidth).stretch(),
                  memo(r.wf_body)},
            Group{"Automatisch uitvoeren", options(r.wf_frequentie, {"Iedere dag", "Iedere week", "Iedere maand"}),
                  Across{field(r.wf_rundat), check(r.wf_weekdagen)}},
            Buttons{button("$_term.bewaren", [this] { save(); }).icon("document-save").named("btBewaren").primary(),
                    button("$_term.annuleren", [this] { accept(false); }).icon("dialog-cancel").named("btAnnuleren")}};
    }

    bool initvar() override
    {
        r.copyFrom(m_filter);
        return true;
    }

    void save()
    {
        m_filter.copyFrom(r);
        accept(true);
    }

    void newDefinition()
    {
        const QString definition =
            tmqInputBox(translated("Nieuwe exportdefinitie aanmaken"), translated("Naam")).trimmed().toUpper();
        if (definition.isEmpty())
            return;
        if (definition.size() > maxDefinitionName)
            return inform(translated("Naam mag maximum 20 karakters lang zijn"), MessageKind::Warning);
        if (exists(Expimp_definitie::code, definition))
            return inform(translated("Definitie bestaat al"), MessageKind::Warning);
        Expimp_definitie name;
        name.ed_naam = definition;
        insert(name);
        runForm(forms::tmqimportexport, {"weeg", "weeg.wg_code", "code", "WGN", definition, false, true, true,
                                         definition, 2, newExportFile(definition)});
        r.wf_definitie = definition;
    }

    void changeDefinition()
    {
        if (!r.wf_definitie.trimmed().isEmpty())
            runForm(forms::tmqimportexport,
                    {"weeg", "weeg.wg_code", "code", "WGN", r.wf_definitie.trimmed(), false, true, true});
    }
};

/// The stored filters, which a consultation applies, exports at once or adds its own filter to.
class StoredFiltersForm final : public tmqform {
public:
    StoredFiltersForm()
        : tmqform("Instellen automatische filters weegbestand", {.windowing = {.modal = true, .closable = false}})
    {
    }

private:
    QString filter_conweeg;
    QString sel_filter;

    Layout layout() override
    {
        const auto names = [] {
            QStringList all;
            for (const Weeg_filters& each : Cursor(Weeg_filters::code).all())
                all << each.wf_naam;
            return all;
        };
        const auto selected = [this] { return !sel_filter.isEmpty(); };
        return Column{
            listBox("", sel_filter, names).named("lstFilters").onChosen([this] { edit(); }),
            Buttons{
                button("$_term.toepassen", [this] { apply(); })
                    .icon("view-filter")
                    .named("btToepassen")
                    .enabledWhen(selected),
                button("$_term.exporteren", [this] { exportNow(); })
                    .icon("document-export")
                    .named("btExporteren")
                    .toolTip("Het exportbestand van de actieve filterdefinitie aanmaken")
                    .enabledWhen(selected),
                button("$_term.toevoegen", [this] { add(); })
                    .icon("list-add")
                    .named("btToevoegen")
                    .toolTip("De filterinstelling uit het consultatiescherm opslaan"),
                button("$_term.verwijderen", [this] { remove(); })
                    .icon("list-remove")
                    .named("btVerwijderen")
                    .enabledWhen(selected),
                button("$_term.afsluiten", [this] { accept(QString()); }).icon("window-close").named("btAfsluiten")}};
    }

    bool initvar() override
    {
        filter_conweeg = parameter(1).isEmpty() ? QString(".T.") : parameter(1).toString().trimmed().toUpper();
        return true;
    }

    std::optional<Weeg_filters> chosen() const
    {
        return sel_filter.isEmpty() ? std::nullopt : find(Weeg_filters::code, sel_filter);
    }

    void edit()
    {
        auto row = chosen();
        if (!row)
            return;
        Weeg_filters edited = *row;
        StoredFilterForm form(edited);
        if (runModal(form) && form.result().logical()) {
            Lock lock(*row);
            row->copyFrom(edited);
            update(*row);
        }
    }

    void apply()
    {
        const auto row = chosen();
        if (!row)
            return;
        QString title;
        const QString filter = runFilter(*row, title);
        appl.quendral_lijsten_filter_periode = title;
        accept(filter);
    }

    void exportNow()
    {
        const auto row = chosen();
        if (!row || row->wf_periode == 0)
            return;
        QString title;
        const QString filter = row->wf_filterconweeg ? filter_conweeg : runFilter(*row, title);
        appl.quendral_lijsten_filter_periode = title;
        appl.weeg_exportfilter({.definition = row->wf_definitie,
                                .filter = filter,
                                .address = row->wf_email,
                                .title = title,
                                .markExported = row->wf_set_export,
                                .subject = row->wf_subject,
                                .body = row->wf_body});
    }

    void add()
    {
        const QString filter = storableFilter(filter_conweeg);
        const QString naam = tmqInputBox(translated("Naam filter"), translated("Naam voor de filter")).toUpper();
        if (naam.isEmpty())
            return;
        if (naam.size() > maxFilterName)
            return inform(translated("Naam is te lang"), MessageKind::Warning);
        if (auto existing = find(Weeg_filters::code, naam)) {
            if (!confirm(translated("Filter bestaat reeds, wenst u deze te overschrijven ?")))
                return;
            auto lock = Lock::tryTake(*existing);
            if (!lock)
                return inform(translated("Record is in gebruik"), MessageKind::Warning);
            existing->wf_filter = filter;
            update(*existing);
            inform(translated("Filter bewaard"));
            return;
        }
        Weeg_filters added = newFilter(naam, filter);
        StoredFilterForm form(added);
        if (runModal(form) && form.result().logical()) {
            insert(added);
            sel_filter = added.wf_naam;
        }
    }

    void remove()
    {
        auto row = chosen();
        if (!row)
            return;
        auto lock = Lock::tryTake(*row);
        if (!lock)
            return;
        quendral::remove(*row);
        sel_filter.clear();
    }
};

} // namespace

void registerStoredFilterForms()
{
    registerForm<StoredFiltersForm>(forms::conweegqerna_filters, {".T."});
    registerForm<StoredFilterForm>(forms::conweegqerna_filters_update);
}

} // namespace quendral
