/*
 * Lets the user search the archive by keywords or by free text and opens the chosen file.
 * initvar() must come before a search: it opens the archive and builds the list of types on offer.
 * search() fills m_logged or m_found according to m_method, the grids show these, and openLogged()
 * or openFound() fetches the file of the current row and hands it to open(). F9 leads to the
 * options form.
 */
#include "archive/client/archive_client.h"
#include "archive/form_names.h"
#include "archive/register_archive.h"
#include "archive/search/archive_search.h"
#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/paths.h"
#include "platform/db/data.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "schema/nrpx.h"
#include "ui/form/keys.h"
#include "ui/forms.h"

#include <QDir>

namespace quendral {
namespace {

/// A document type that the archive can be searched for, with the kind of its relation.
struct DocumentType {
    const char* caption;
    const char* code;
    // Points to the sysvar flag that offers the type; null leaves it to the type's Nrpx record, as
    // for "ORD".
    bool tmqSysVarDos::*offered;
    // Must be spelled like a choice of sel_relatietype, with which it is compared; its first
    // letter becomes the relation kind in the log search.
    const char* relatie;
};

constexpr DocumentType documentTypes[] = {
    {"Aankoopfactuur", "AKF", &tmqSysVarDos::__digitaal_archief_aankoopfacturen, "Leverancier"},
    {"Aankoopcreditnota", "AKN", &tmqSysVarDos::__digitaal_archief_aankoopfacturen, "Leverancier"},
    {"Leveringsbon", "LVB", &tmqSysVarDos::__digitaal_archief_leveringsbons, "Klant"},
    {"Retourbon", "RTB", &tmqSysVarDos::__digitaal_archief_retourbons, "Klant"},
    {"Verkoopfactuur", "VKF", &tmqSysVarDos::__digitaal_archief_verkoopfacturen, "Klant"},
    {"Verkoopcreditnota", "VKN", &tmqSysVarDos::__digitaal_archief_verkoopfacturen, "Klant"},
    {"Interventiefiche", "IVF", &tmqSysVarDos::__digitaal_archief_interventiefiche, "Klant"},
    {"Werkfiche", "WKF", &tmqSysVarDos::__digitaal_archief_werkfiche, "Klant"},
    {"Order", "ORD", nullptr, "Klant"},
};

// Points into documentTypes, so the result needs no owner; null for the blank choice or an unknown
// code.
const DocumentType* typeOf(const QString& code)
{
    const auto found = std::ranges::find_if(documentTypes, [&](const DocumentType& type) { return code == type.code; });
    return found == std::end(documentTypes) ? nullptr : found;
}

enum class Method { Keywords = 1, Free = 2 };

/// Finds archived documents by what the archive log knows of them or by their text, and opens them (digitaal
/// archief).
class tmqdigitaal_archief_form final : public tmqform {
public:
    tmqdigitaal_archief_form()
        : tmqform("Digitaal archief", {.windowing = {.borderstyle_sizeable = true, .preferredSize = {900, 600}}})
    {
    }

private:
    Layout layout() override
    {
        // The free method depends on a setting; the keywords method, with which the form starts,
        // is there in both cases.
        Choices methods{{1, "Opzoeken via keywords"}};
        if (sysvar.__digitaal_archief_user)
            methods.push_back({2, "Vrij opzoeken"});
        const auto isKeywords = [this] { return m_method == int(Method::Keywords); };
        const auto isFree = [this] { return m_method == int(Method::Free); };
        const auto isCustomer = [this] { return sel_relatietypevalue == "Klant"; };
        const auto isSupplier = [this] { return sel_relatietypevalue == "Leverancier"; };
        // The two relation keys write to the same sel_relatievalue and sel_relatieomschrijving,
        // and the kind decides which one is visible. The types come through a lambda, so m_types
        // is read when it is needed, not when this runs.
        return Column{
            Across{options("", m_method, methods).named("method"),
                   field("Zoekterm", sel_zoekterm1).width(40).visibleWhen(isFree).named("sel_zoekterm1")},
            Column{
                choice("Type document", sel_documenttype, [this] { return m_types; })
                    .changed([this] { typeChosen(); })
                    .named("sel_documenttype"),
                Across{choice("Relatie", sel_relatietypevalue, {"Klant", "Leverancier"})
                           .allowEmpty()
                           .changed([this] { kindChosen(); })
                           .named("sel_relatietype"),
                       key("", sel_relatievalue, Klpx::lookup)
                           .fills(sel_relatieomschrijving)
                           .visibleWhen(isCustomer)
                           .named("klant"),
                       key("", sel_relatievalue, Lvpx::lookup)
                           .fills(sel_relatieomschrijving)
                           .visibleWhen(isSupplier)
                           .named("leverancier")},
                field("Document No", sel_documentno).width(20).named("sel_documentno"),
                field("Dagboek", sel_dagboek).width(10).named("sel_dagboek"),
                field("Bedrag", sel_bedrag).mask("999999999999.99").named("sel_bedrag"),
                Across{choice("Datum", sel_operator, {"<=", "=", ">=", "tussen"}).named("sel_operator"),
                       dateField("", sel_datumvan).named("sel_datumvan"),
                       dateField("tot", sel_datumtot)
                           .visibleWhen([this] { return sel_operator == "tussen"; })
                           .named("sel_datumtot")},
                field("Vrij zoeken", sel_keysearchvalue).width(40).named("sel_keysearchvalue"),
                grid(m_logged, {column("Datum", &LoggedDocument::datum), column("Type", &LoggedDocument::type),
                                column("Nummer", &LoggedDocument::nummer), column("Relatie", &LoggedDocument::relatie),
                                column("Bedrag", &LoggedDocument::bedrag)})
                    .headerclick_sort()
                    .onChosen([this] { openLogged(); })
                    .as(m_loggedGrid)
                    .named("keywords")}
                .visibleWhen(isKeywords),
            Column{grid(m_found, {column("Document", &FoundFile::id), column("Datum", &FoundFile::datum),
                                  column("Type", &FoundFile::soort), column("Nummer", &FoundFile::nummer),
                                  column("Relatie", &FoundFile::naam)})
                       .onChosen([this] { openFound(); })
                       .as(m_foundGrid)
                       .named("files")}
                .visibleWhen(isFree),
            label("Dubbel klikken op de bestandsnaam om het bestand te openen"),
            Buttons{button(" Zoeken", [this] { search(); }).icon("edit-find").named("btZoeken"),
                    button(" Reset", [this] { reset(); }).icon("edit-clear").named("btReset"),
                    button(" Controlelijst", [] { openForm(forms::digitaal_archief_controlelijst); })
                        .icon("view-list-details")
                        .named("btControlelijst"),
                    button(" Sluiten", [this] { nvexit(); }).icon("window-close").named("btSluiten")}};
    }

    bool initvar() override
    {
        // Opened documents need a folder that exists, so a blank or missing one is replaced by the
        // temporary folder. The replacement goes into the shared sysvar: the options form shows
        // it, and saves it on OK.
        if (sysvar.__digitaal_archief_directory.trimmed().isEmpty() ||
            !QDir(resolvePath(sysvar.__digitaal_archief_directory)).exists())
            sysvar.__digitaal_archief_directory = appl.tempdir;
        m_archive = tmqdigitaal_archief::create();
        // The searches and the open methods use m_archive without testing it.
        if (!m_archive)
            return false;
        for (const DocumentType& type : documentTypes) {
            // "AKF" takes its flag from sysvar, while "ORD" has none and takes nr_pelidor_output
            // from its Nrpx record, or from an empty record when there is none. The flags are read
            // here once, so a change made through F9 does not alter m_types in a form that is
            // open.
            const bool offered = type.offered
                                     ? sysvar.*type.offered
                                     : find(Nrpx::master, QString(type.code)).value_or(Nrpx()).nr_pelidor_output;
            if (offered)
                m_types.push_back({QString(type.code), translated(type.caption)});
        }
        // The blank choice in front lets the user search without a type; typeOf() gives null for
        // it.
        m_types.insert(m_types.begin(), Choice(QString(), QString()));
        return true;
    }

    bool keyPressed(const QKeyEvent& key) override
    {
        if (isKey(key, Qt::Key_F9)) {
            tmqDigitaalArchiefOpties();
            return true;
        }
        return tmqform::keyPressed(key);
    }

    // Takes the relation kind from the type: "AKF" gives "Leverancier", a blank type clears it.
    // The kind then fits the type, so kindChosen() has nothing to report.
    void typeChosen()
    {
        const DocumentType* type = typeOf(sel_documenttype);
        sel_relatietypevalue = type ? type->relatie : "";
        kindChosen();
    }

    // Without a type, any kind passes. With "VKF", a switch to "Leverancier" is reported and
    // turned back to "Klant", while an emptied kind is reported but stays empty.
    void kindChosen()
    {
        const DocumentType* type = typeOf(sel_documenttype);
        if (type && !sel_relatietypevalue.isEmpty() && sel_relatietypevalue != type->relatie) {
            Dsp_Message(translated("Verkeerde derde - document relatie !"), MessageKind::Error, "TMQ");
            sel_relatietypevalue = type->relatie;
        } else if (type && sel_relatietypevalue.isEmpty()) {
            Dsp_Message(translated("Ongeldige combinatie tussen document- en klanttype !"), MessageKind::Error,
                        translated("Document type aanpassen !"));
        }
    }

    // The closing status appears whatever the outcome, as both searches return here after their
    // own messages.
    void search()
    {
        showStatus(translated("Bezig met opzoeken..."));
        if (m_method == int(Method::Free))
            searchFree();
        else
            searchKeywords();
        showStatus(translated("klaar met opzoeken"));
    }

    void searchKeywords()
    {
        // A type or a relation is required; the other criteria can only narrow the result. The
        // earlier rows stay in m_logged on this return.
        if (sel_documenttype.isEmpty() && sel_relatievalue.trimmed().isEmpty()) {
            Dsp_Message(translated("Geef een selectie in"));
            return;
        }
        // The values follow the order of the members of ArchiveCriteria. The first letter of
        // "Klant" or "Leverancier" is the "K" or "L" that the log holds.
        m_logged = loggedDocuments({sel_documenttype, sel_relatietypevalue.left(1), sel_relatievalue, sel_documentno,
                                    sel_dagboek, sel_bedrag, sel_operator, sel_datumvan, sel_datumtot});
        // The text narrows the rows found in the log, so without rows the archive is not asked.
        if (!sel_keysearchvalue.trimmed().isEmpty() && !m_logged.empty()) {
            const auto ids = m_archive->archiveIdsByText(sel_keysearchvalue);
            if (!ids) {
                // Without the ids, the list would show documents whose text was not checked.
                m_logged.clear();
                Dsp_Message(translated("Fout tijdens het opzoeken van de gegevens ?"), MessageKind::Error, "TMQ");
                return;
            }
            // Compared in upper case, which requires ids in upper case from archiveIdsByText().
            std::erase_if(m_logged, [&](const LoggedDocument& row) { return !ids->contains(row.id.toUpper()); });
        }
        if (m_logged.empty())
            Dsp_Message(translated("Geen resultaten gevonden"), MessageKind::Error, "TMQ");
        m_loggedGrid->goFirst();
    }

    void searchFree()
    {
        // On a failure, m_found keeps the rows of the search before.
        if (auto found = filesWithText(*m_archive, sel_zoekterm1)) {
            m_found = std::move(*found);
            m_foundGrid->goFirst();
        }
    }

    void openLogged()
    {
        const auto row = m_loggedGrid->current<LoggedDocument>();
        if (!row)
            return;
        showStatus(translated("Openen document....."));
        // The log knows an id rather than a file, so the newest version under that id is taken. A
        // failed fetch is reported here, an absent document by open().
        const auto newest = m_archive->newestVersion(row->id);
        if (!newest)
            Dsp_Message(translated("Fout tijdens het ophalen van het document !"), MessageKind::Error, "TMQ");
        else
            open(*newest);
    }

    void openFound()
    {
        const auto row = m_foundGrid->current<FoundFile>();
        if (!row)
            return;
        showStatus(translated("Openen document"));
        // The row carries the archive's own file id, so this asks for the very file listed, where
        // openLogged() asks for the newest.
        if (const auto file = m_archive->fileById(row->idSql))
            open(*file);
    }

    void open(const std::optional<ArchivedFile>& file) const
    {
        showStatus({});
        if (!file) {
            Dsp_Message(translated("Geen Document gevonden in de archivering"), MessageKind::Error, "TMQ");
            return;
        }
        // Only the last part of the archive's name: it never chooses the folder.
        const QString name = QFileInfo(file->fileName.trimmed()).fileName();
        // The folder is read at this moment, so one changed through F9 counts from the next
        // document on.
        tmqdigitaal_archief::opendoc(file->data, QDir(resolvePath(sysvar.__digitaal_archief_directory)).filePath(name));
    }

    // Gives the criteria their start values, the same as in the member declarations, and empties
    // both lists. The method and m_types stay as they are, so the user remains in the same search.
    void reset()
    {
        sel_documenttype.clear();
        sel_relatietypevalue = "Klant";
        sel_relatievalue.clear();
        sel_relatieomschrijving.clear();
        sel_keysearchvalue.clear();
        sel_datumvan = sel_datumtot = Date();
        sel_documentno.clear();
        sel_dagboek.clear();
        sel_bedrag = Decimal(0);
        sel_operator = ">=";
        sel_zoekterm1.clear();
        m_logged.clear();
        m_found.clear();
    }

    int m_method = int(Method::Keywords);
    QString sel_documenttype;
    QString sel_relatietypevalue = "Klant";
    QString sel_relatievalue;
    QString sel_relatieomschrijving;
    QString sel_documentno;
    QString sel_dagboek;
    Decimal sel_bedrag;
    QString sel_operator = ">=";
    // Empty at the start, unlike in the check list, and onDate() then lets every date pass.
    Date sel_datumvan;
    Date sel_datumtot;
    QString sel_keysearchvalue;
    QString sel_zoekterm1;
    Choices m_types;
    std::vector<LoggedDocument> m_logged;
    std::vector<FoundFile> m_found;
    // Set through as() in layout(); null before that, and used without a test.
    tmqbrowse* m_loggedGrid = nullptr;
    tmqbrowse* m_foundGrid = nullptr;
    std::optional<tmqdigitaal_archief> m_archive;
};

} // namespace

void registerArchiveSearch()
{
    registerForm<tmqdigitaal_archief_form>(forms::digitaal_archief);
}

} // namespace quendral
