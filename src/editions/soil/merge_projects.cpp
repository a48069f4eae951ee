// Merge projects (samenvoegprojecten): their storage places, the soil projects in them, the municipalities they take
// soil from and the regions of those.

#include "editions/soil/document_pages.h"
#include "editions/soil/form_names.h"
#include "editions/soil/rules/storage_exports.h"
#include "editions/soil/soil_forms.h"
#include "editions/soil/soil_mail.h"
#include "editions/soil/storage_sheet.h"
#include "lib/files/files.h"
#include "lib/interaction/messages.h"
#include "lib/text/numbers.h"
#include "lib/translation/translation.h"
#include "masterdata/form_names.h"
#include "platform/base/background.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/grond.h"
#include "schema/grond_samenvoegproject.h"
#include "schema/grond_samenvoegproject_stockageplaatsen.h"
#include "schema/klpx.h"
#include "schema/popx.h"
#include "schema/samenvoegproject_documenten_log.h"
#include "schema/samenvoegproject_gemeentes.h"
#include "schema/samenvoegproject_office_log.h"
#include "schema/samenvoegproject_regios.h"
#include "schema/weeg.h"
#include "ui/data_forms.h"
#include "ui/search/column_search.h"
#include "weighing/rules/dispatch.h"

#include <QFileInfo>

namespace quendral {
namespace {

using StoragePlace = Grond_samenvoegproject_stockageplaatsen;
using Municipality = Samenvoegproject_gemeentes;
using Region = Samenvoegproject_regios;
using MergeLog = Samenvoegproject_documenten_log;

// Ties the lists of a merge project to its code and the pages of documents, mails and letters to
// one chosen storage place. That choice holds the place's gss_det, which also goes into folders
// and log rows, and not the name that the user sees. The exports and the weighings go by the
// current line of the place list instead, so the two can point at different places.
class MergeProjectForm final : public tmqdataform {
public:
    MergeProjectForm()
        : tmqdataform("Samenvoegproject gronden", Grond_samenvoegproject::lookup,
                      {.numbering = {.keyNamesFolder = true}, .direct_search = {.enable = true}})
    {
        // The three predicates are true for a line whose identifying field is still blank, which
        // is how a line that was opened but not filled in is recognised.
        places.linefilter([](const StoragePlace& place) { return isBlank(place.gss_stockageplaats); });
        municipalities.linefilter([](const Municipality& m) { return isBlank(m.spg_postcode); });
        regions.linefilter([](const Region& region) { return isBlank(region.spr_code); });
        // Reads the choice through this when it is called; a value taken here would be the empty
        // choice of a form under construction. The constructor's body can use words, declared
        // last, because the members are complete by then.
        words.where(&Samenvoegproject_office_log::sol_stockageplaats, [this] { return Value(sel_stockageplaats); });
    }

private:
    // Must stay ahead of the lines and pages below, which take a reference to r.gs_code while they
    // are constructed.
    Grond_samenvoegproject& r = bind<Grond_samenvoegproject>();
    // gss_det tells the places of a project apart. Other code refers to a place by it, so a place
    // can be renamed without losing its documents.
    Lines<StoragePlace> places{&StoragePlace::gss_samenvoegproject, r.gs_code, &StoragePlace::gss_det};
    Lines<Municipality> municipalities{&Municipality::spg_samenvoegproject, r.gs_code};
    Lines<Region> regions{&Region::spr_samenvoegproject, r.gs_code};
    // Set by as() in soilProjectsPage and used by record_selected, so the layout has to be built
    // before a record is shown.
    tmqbrowse* m_soilProjects = nullptr;
    Layout layout() override
    {
        return Column{masterKey(r.gs_code),
                      field(r.gs_omschrijving),
                      choice("Actieve stockageplaats", r.gs_stockageplaats, [this] { return namedPlaces(); })
                          .named("cbxStockageplaats")
                          .allowEmpty(),
                      check(r.gs_buiten_gebruik),
                      Group{"Email Gegevens", field(r.gs_email_to), field(r.gs_email_cc), field(r.gs_email_onderwerp)},
                      Pages{storagePlacesPage(), soilProjectsPage(), documentsPage(documents), documentsPage(mails),
                            wordPage(), municipalitiesPage(), regionsPage()}
                          .named("frameProjectdetail")};
    }

    Layout storagePlacesPage()
    {
        tmqdatadetail& block =
            detail(places, {column(&StoragePlace::gss_stockageplaats), column(&StoragePlace::gss_omschrijving)},
                   Column{field(places->gss_stockageplaats), field(places->gss_omschrijving)});
        // Choosing a line opens the weighings of that place; a line that is not stored yet has
        // none to show and is turned away by currentPlace().
        block.withGrid([this](tmqbrowse& list) { list.onChosen([this] { showWeighings(); }); });
        // Both buttons are marked always(), so they can be pressed while a new line is being
        // typed. The exports therefore rely on currentPlace() to stop for a line without a stored
        // place.
        return Page{
            "Stockageplaatsen", block,
            Buttons{button("Excel aanmaken", [this] { exportSheet(); })
                        .named("btnNTMG")
                        .icon("x-office-spreadsheet")
                        .always(),
                    button("CSV bestand aanmaken", [this] { exportCsv(); }).named("btnCSV").icon("text-csv").always()}};
    }

    /// A page of documents or mails, with the choice of the storage place whose folder they are in.
    Layout documentsPage(DocumentPage<MergeLog>& page)
    {
        // The common page comes first and the merge project's own controls are added to it, so
        // that DocumentPage needs no knowledge of storage places beyond its filter.
        Layout shown = page.page();
        // A change of place has to requery the details, because the rows of the page are filtered
        // on that choice. The button for a new mail is shown only on the page of mails, recognised
        // by its address.
        shown.add(Across{choice("Stockageplaats", sel_stockageplaats, [this] { return namedPlaces(); })
                             .named("cbxStockageplaats")
                             .allowEmpty()
                             .editableIn(FormStatus::Browse)
                             .changed([this] { requerydetail(true); }),
                         button("", [this] { composeMail(); })
                             .named("btnOutlook")
                             .icon("mail-message-new")
                             .toolTip("Nieuwe e-mail")
                             .always()
                             .onlyIf(&page == &mails)});
        return shown;
    }

    /// The letters of the chosen storage place; their rows can be deleted with an edit, the files stay.
    Layout wordPage()
    {
        using Word = Samenvoegproject_office_log;
        // Looks up the customer for the line at hand; a code that is not found gives a blank name
        // and the line stays.
        const auto customer = [](const Word& line) { return find(Klpx::code, line.sol_klt).value_or(Klpx()).kl_nam; };
        tmqdatadetail& block =
            detail(words,
                   {column(&Word::sol_document).width(30), column("Klant", customer).width(24), column(&Word::sol_info),
                    column(&Word::sol_opmerking), column(&Word::sol_aanmaak), column(&Word::sol_user)},
                   Column{});
        // New letters come in through openLetters(), so the grid itself lets no rows be added.
        block.allownew(false).allowinsert(false).withGrid([this](tmqbrowse& list) {
            list.onChosen([this] {
                const QString path = placeFolder() + '/' + words->sol_document.trimmed();
                // A blank choice has no folder of its own to open from, and a row whose file has
                // gone does nothing.
                if (words.count() > 0 && !isBlank(sel_stockageplaats) && QFileInfo(path).isFile())
                    FileOpen(path);
            });
        });
        // This control is bound to the same field as those on the pages for documents and mails,
        // so a choice made here holds there as well.
        return Page{"Word", block,
                    Across{choice("Stockageplaats", sel_stockageplaats, [this] { return namedPlaces(); })
                               .named("cbxStockageplaatsWord")
                               .allowEmpty()
                               .editableIn(FormStatus::Browse)
                               .changed([this] { requerydetail(true); }),
                           button("", [this] { openLetters(); })
                               .named("btnOfficeAutomation")
                               .icon("x-office-document")
                               .toolTip("Documenten")
                               .editableIn(FormStatus::Browse)}};
    }

    void openLetters()
    {
        // The place is passed on as the third parameter and decides where the letters are filed,
        // so the dialog is not opened without one.
        if (const QString refusal = placeRefusal(); !refusal.isEmpty()) {
            Dsp_Message(refusal);
            return;
        }
        runForm(forms::grondrecyclage_samenvoegproject_documenten,
                {r.gs_code, document_archief_path, sel_stockageplaats});
        // The dialog may have logged new letters, which the list shows only after a new query.
        requerydetail(true);
    }

    // An empty text means that nothing stands in the way. DocumentPage reads its refusal by the
    // same rule, so the page of documents can use this function as it is.
    QString placeRefusal() const
    {
        return isBlank(sel_stockageplaats) ? translated("Selecteer eerst een stockageplaats") : QString();
    }

    // Goes by the chosen place. The exports do not use it, since they work for the current line of
    // the place list.
    QString placeFolder() const { return mergeProjectFolder(document_archief_path, r.gs_code, sel_stockageplaats); }

    /// The storage place of the current line of the list, once it is stored.
    std::optional<StoragePlace> currentPlace() const
    {
        // The count is tested before the line is touched. A new line is refused because its
        // weighings and documents hang on a key that is not stored yet.
        if (places.count() == 0 || places->isNew() || isBlank(places->gss_det))
            return std::nullopt;
        // Returns a copy, so an export goes on with the same place whatever happens to the current
        // line in the meantime.
        return *places;
    }

    // Writes the file, logs it, reads the list again and then opens the file. The row belongs to
    // the place of the current line, so it shows under Documenten only when that same place is
    // chosen there.
    void exportCsv()
    {
        const auto place = currentPlace();
        if (!place)
            return;
        const QString folder = mergeProjectFolder(document_archief_path, r.gs_code, place->gss_det);
        const QString name = storageExportName("Export_CSV_", r.gs_code, place->gss_det, "csv");
        // Precedes the log row, so that a row is not written for a file that could not be.
        replaceFile(folder + '/' + name, storageCsv(r.gs_code, place->gss_det));
        // Kind "D" puts the export on the page of documents. The log gets the bare name, as the
        // folder follows from the project and the place.
        logDocument(mergeProjectLog, r.gs_code, "D",
                    StoredDocument{.name = name, .description = "Export CSV", .when = now(), .type = "E"},
                    place->gss_det);
        requerydetail(true);
        FileOpen(folder + '/' + name);
    }

    // Settles the template first, then the place, then fills the sheet. A missing template is
    // therefore reported even when no storage place is current.
    void exportSheet()
    {
        const QString sheetTemplate = resolvePath("@templates/ntmg.xls");
        // A site without a template of its own starts from the one that the program ships.
        if (const QString shipped = shippedData("templates/ntmg.xls");
            !QFileInfo::exists(sheetTemplate) && QFileInfo(shipped).isFile()) {
            // The folder of the templates may be missing along with the file, so it is made before
            // the copy is written. A template that is already there is left alone and keeps its
            // changes.
            makeFolder(QFileInfo(sheetTemplate).path());
            replaceFile(sheetTemplate, readFile(shipped));
        }
        // Tested again after the copy, since the shipped template may be missing too. The message
        // names the path where the template is expected.
        if (!QFileInfo(sheetTemplate).isFile()) {
            Dsp_Message(translated("Bestand niet gevonden : %1").arg(sheetTemplate), MessageKind::Error);
            return;
        }
        const auto place = currentPlace();
        if (!place)
            return;
        const QString folder = mergeProjectFolder(document_archief_path, r.gs_code, place->gss_det);
        const QString path = folder + '/' + storageExportName("Export_Excel_", r.gs_code, place->gss_det, "xls");
        // The data is collected before the background work starts, so the task has just a
        // template, a path and finished data to deal with.
        const StorageSheet sheet = storageSheet(r.gs_code, place->gss_det);
        try {
            // The lambda refers to local variables, which is sound because the call waits for the
            // work to end before this function goes on.
            awaitInBackground([&] { writeStorageSheet(sheetTemplate, path, sheet); });
        } catch (const Error&) {
            Dsp_Message(translated("Probleem tijdens het openen van Excel"), MessageKind::Error);
            // Leaves before the log row is written, so a failed export does not appear among the
            // documents.
            return;
        }
        // The path was put together above, so fileName() takes the folder off again; the log holds
        // names within the folder of the place.
        logDocument(mergeProjectLog, r.gs_code, "D",
                    StoredDocument{
                        .name = QFileInfo(path).fileName(), .description = "Export Excel", .when = now(), .type = "E"},
                    place->gss_det);
        requerydetail(true);
        FileOpen(path);
    }

    void showWeighings()
    {
        // Project and place go in this order, since StoragePlaceWeighings takes parameters 1 and 2
        // as the two parts of its key.
        if (const auto place = currentPlace())
            runForm(forms::grondrecyclage_grond_samenvoegproject_wegingen, {r.gs_code, place->gss_det});
    }

    void composeMail()
    {
        if (const QString refusal = placeRefusal(); !refusal.isEmpty()) {
            Dsp_Message(refusal);
            return;
        }
        // Code and place are copied before the mail is opened, so that it is logged under the
        // place it was begun for, even if the form moves on to another.
        const QString code = r.gs_code;
        const QString place = sel_stockageplaats;
        // The qualified name is needed: inside this member function a plain composeMail would find
        // the member itself. The callback logs with kind "E", which lists the mail on the Email
        // page.
        quendral::composeMail(
            ownerMail(r.gs_email_to, r.gs_email_cc, r.gs_email_onderwerp), placeFolder(),
            [&](const StoredDocument& sent) { logDocument(mergeProjectLog, code, "E", sent, place); });
        requerydetail(true);
    }

    Layout soilProjectsPage()
    {
        // Built on a cursor without rows, because no project is current while the layout is made;
        // record_selected puts the real rows in.
        grid(noSoilProjects(), {column(&Grond::gr_oms), column("Klant", &Grond::gr_klnam)})
            .named("grdGronden")
            .as(m_soilProjects)
            .onChosen([this] {
                const auto chosen = m_soilProjects->current<Grond>();
                // Without a current row, or with a blank code, no form is opened.
                if (chosen && !isBlank(chosen->gr_code))
                    DoForm(forms::qerna_weeg_grond, {.code = chosen->gr_code});
            });
        return Page{"Gronden", *m_soilProjects};
    }

    Layout municipalitiesPage()
    {
        // Choosing a postal code also fills in the municipality. The region is picked from those
        // of this project, or left empty.
        return Page{"Gemeentes", detail(municipalities,
                                        {column(&Municipality::spg_postcode), column(&Municipality::spg_gemeente),
                                         column(&Municipality::spg_regio)},
                                        Column{key(municipalities->spg_postcode, Popx::lookup)
                                                   .named("keyPostnr")
                                                   .mask("99999")
                                                   .fills(municipalities->spg_gemeente),
                                               choice(municipalities->spg_regio, [this] { return savedRegions(); })
                                                   .named("cbxRegios")
                                                   .allowEmpty()})
                                     .allowinsert(false)};
    }

    Layout regionsPage()
    {
        return Page{"Regios",
                    detail(regions, {column(&Region::spr_code), column("Omschrijiving", &Region::spr_omschrijving)},
                           Column{field(regions->spr_code), field(regions->spr_omschrijving)})
                        .allowinsert(false)};
    }

    // A cursor of the right type that matches nothing, used for the empty grid at the start and
    // for a project without a code.
    static Cursor<Grond> noSoilProjects() { return Cursor(Grond::code).where(Condition::never()); }

    /// The storage places with a name, those added in this edit too.
    Choices namedPlaces() const
    {
        Choices named;
        for (const StoragePlace& place : places.all()) {
            // A place without a name could not be recognised in the list. For the others the name
            // is shown and gss_det is stored: a place "Noord" with key 000020 reads "Noord" and
            // puts 000020 in the field.
            if (!isBlank(place.gss_stockageplaats))
                named.emplace_back(Value(place.gss_det), place.gss_stockageplaats);
        }
        return named;
    }

    Choices savedRegions() const
    {
        Choices codes;
        // Reads the table and not the lines on screen, so a region typed in the current edit can
        // be picked for a municipality only once it has been saved. Value and text are both the
        // code.
        for (const Region& region : Cursor(Region::code).range(r.gs_code))
            codes.emplace_back(Value(region.spr_code), region.spr_code);
        return codes;
    }

    void record_selected() override
    {
        // The keys of places belong to one project, so a choice kept from the previous record
        // could point at a wrong place or at none.
        sel_stockageplaats.clear();
        // A blank code gets the empty cursor, because a range on it would ask for the soil
        // projects that have no merge project filled in.
        m_soilProjects->setRows(isBlank(r.gs_code) ? noSoilProjects() : Cursor(Grond::samenvoeg).range(r.gs_code));
    }

    // Checks the places before a save and returns the message for the first one that is refused;
    // an empty text lets the save go on.
    QString controledata() override
    {
        // A storage place names a folder of the archive; one stored before keeps working.
        for (const StoragePlace& place : places.all()) {
            // A name counts as typed when its line is new or its text differs from the stored one.
            // A stored "A/B" that was not touched passes, while changing it to "A/C" is refused.
            const bool typed = place.isNew() || place.getStored(*place.fieldOf(&place.gss_stockageplaats)).text() !=
                                                    place.gss_stockageplaats;
            if (typed && leadsElsewhere(place.gss_stockageplaats))
                return translated("Deze code wordt de naam van een map en mag geen schuine streep of \"..\" bevatten");
        }
        return {};
    }

    // Offers to make a new place the active one. It returns true whatever the answer, so declining
    // keeps the old active place and does not stop the save.
    bool beforesave() override
    {
        QString newest;
        for (const StoragePlace& place : places.all()) {
            // Keeps the highest key among the new places with a name, so the question is asked
            // once however many were added. Of new keys 000020 and 000030 the second is proposed;
            // the comparison is on text, which fits keys of equal length.
            if (place.isNew() && !isBlank(place.gss_stockageplaats) && place.gss_det > newest)
                newest = place.gss_det;
        }
        // Not asked when the edit added no named place, so an ordinary change is saved without
        // this question.
        if (!newest.isEmpty() && confirm(translated("Nieuwe stockageplaats als actieve stockageplaats instellen ?")))
            r.gs_stockageplaats = newest;
        return true;
    }

    QString document_archief_path = archiveRoot();
    /// The storage place of the pages Documenten and Email: one choice for both.
    QString sel_stockageplaats;
    // Unlike the page of mails, this one has a refusal: a drop without a chosen place ends in the
    // message of placeRefusal().
    DocumentPage<MergeLog> documents{*this,
                                     mergeProjectLog,
                                     r.gs_code,
                                     {.caption = "Documenten",
                                      .name = "vwsamenvoegproject_documenten_log_d",
                                      .kind = "D",
                                      .folder = [this] { return placeFolder(); },
                                      .place = [this] { return sel_stockageplaats; },
                                      .refusal = [this] { return placeRefusal(); }}};
    // Shares table, folder and place with the page above; kind "E" alone keeps the two lists
    // apart.
    DocumentPage<MergeLog> mails{*this,
                                 mergeProjectLog,
                                 r.gs_code,
                                 {.caption = "Email",
                                  .name = "vwsamenvoegproject_documenten_log_e",
                                  .kind = "E",
                                  .folder = [this] { return placeFolder(); },
                                  .place = [this] { return sel_stockageplaats; }}};
    // Gets its filter on the storage place in the constructor, next to the link to the project
    // given here.
    Lines<Samenvoegproject_office_log> words{&Samenvoegproject_office_log::sol_samenvoegproject, r.gs_code};
};

/// "Wegingen samenvoegproject": what was delivered to one storage place.
class StoragePlaceWeighings final : public tmqform {
public:
    StoragePlaceWeighings() : tmqform("Wegingen samenvoegproject", {.windowing = {.modal = true}}) {}

private:
    tmqbrowse* m_grid = nullptr;
    // Empty until initvar has added up the weights; the label shows "? kg" for as long as that
    // lasts.
    std::optional<Decimal> m_total;

    Layout layout() override
    {
        const auto customer = [](const Weeg& wg) { return find(Klpx::code, wg.wg_klt).value_or(Klpx()).kl_nam; };
        // Starts without rows because the parameters are read in initvar, which fills the grid
        // that as() has stored in m_grid.
        grid(Cursor(Weeg::code).where(Condition::never()),
             {column("Nummer", &Weeg::wg_nr), column("Klant", customer).width(30), column(&Weeg::wg_prod),
              column(&Weeg::wg_netto)})
            .named("browseWegingen")
            .as(m_grid)
            .onChosen([this] { weeg_fiche(m_grid->current<Weeg>()->wg_code); });
        return Column{*m_grid,
                      label([this] { return (m_total ? xTransform(*m_total, "999,999,999") : "?") + " kg"; })
                          .named("lblTotaalNetto")
                          .bold()
                          .align(Qt::AlignRight),
                      Buttons{button("Afsluiten", [this] { accept(); }).named("btnAfsluiten").icon("window-close")}};
    }

    bool initvar() override
    {
        // The key has two parts, project and storage place, so the range on the index takes in the
        // weighings of this one place.
        const Key place(parameter(1).text(), parameter(2).text());
        m_grid->setRows(Cursor(Weeg::samenvoeg).range(place));
        // Has to follow setRows, as the sum is taken over the rows of the grid.
        m_total = m_grid->total(&Weeg::wg_netto);
        return true;
    }
};

} // namespace

void registerMergeProjects()
{
    registerForm<MergeProjectForm>(forms::grondrecyclage_grond_samenvoegproject);
    // The values stand in the order that showWeighings passes them: the code of the merge project,
    // then the key of the storage place.
    registerForm<StoragePlaceWeighings>(forms::grondrecyclage_grond_samenvoegproject_wegingen, {"MP1", "000020"});
    // The search opens on the index code, while its two columns sort by indexes of their own,
    // code_act and oms_act.
    registerSearch(forms::grondrecyclage_grond_samenvoegproject_search, [] {
        return ColumnSearch{
            .caption = "Opzoeken samenvoegprojecten",
            .index = Grond_samenvoegproject::code,
            .regfrm = "SVP",
            .columns = {
                column(&Grond_samenvoegproject::gs_code).order(Grond_samenvoegproject::code_act),
                column(&Grond_samenvoegproject::gs_omschrijving).order(Grond_samenvoegproject::oms_act).width(30)}};
    });
}

} // namespace quendral
