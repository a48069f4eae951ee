/*
 * Searches the digital archive by index values or by full text, lists the files found and opens
 * them. initvar() connects to the archive and reads its index names, which decide what criteria
 * the form offers. go() follows the chosen mode: the keyword path builds conditions, lets the
 * archive search and then filters by date here, while the free path hands one term to the archive.
 * The results go into member lists that the grids show, so a change to a list needs a refresh of
 * its grid. A value is corrected in a separate dialog, after which the search can be run again.
 */
#include "archive/client/archive_client.h"
#include "archive/form_names.h"
#include "archive/register_archive.h"
#include "lib/appl/appl.h"
#include "lib/interaction/forms.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/paths.h"
#include "platform/db/data.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "schema/pelidor.h"
#include "ui/forms.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace quendral {
namespace {

/// A document type that the archive's index can be searched for.
struct IndexDocumentType {
    const char* caption;
    const char* code;
    // Pointer to the setting that switches this type on: initvar() reads it as
    // sysvar.*type.offered, so one loop serves the whole table.
    bool tmqSysVarDos::*offered;
    // Must be spelled exactly as in sel_derdentype, because layout() compares the text to choose
    // between the customer and the supplier lookup.
    const char* relatie;
};

constexpr IndexDocumentType indexDocumentTypes[] = {
    {"Zendnota", "ZND", &tmqSysVarDos::__pelidorzendnota, "Klant"},
    {"Aankoopfacturen", "AKF", &tmqSysVarDos::__pelidorfacturen, "Leverancier"},
    {"Kredietnota's", "AKN", &tmqSysVarDos::__pelidorkredietnota, "Leverancier"},
    {"Leveringsbons", "LVB", &tmqSysVarDos::__pelidorleveringsbons, "Klant"},
    {"Verkoopsfacturen", "VKF", &tmqSysVarDos::__pelidorvkpfacturen, "Klant"},
};

// Also the size of m_criteria. An archive with ten index names still gives seven rows, each of
// which can be set to one of the ten.
constexpr int criteriaRows = 7;
// Lines in the index panel, the last kept for the date of change: 9 leaves room for 8 values.
constexpr int panelRows = 9;
// The numbers are those of the two options in layout(), which store their choice in m_mode as an
// int.
enum class Mode { Keywords = 1, FreeText = 2 };

/// How a criterion's value is matched (sel_exact), by the number of its `Match`.
Choices matchModes()
{
    // conditions() casts these numbers to Match, so they have to follow that enum's values.
    return {{QString("1"), "Bevat"},
            {QString("2"), "Begint met"},
            {QString("3"), "Eindigt met"},
            {QString("4"), "Exact match"}};
}

/// One criterion on any index name: the name, how the value is matched and the value.
struct Criterion {
    QString index;
    // Text "1" to "4"; empty until a choice is made, which conditions() treats as 1.
    QString match;
    QString value;
};

struct IndexValue {
    QString name;
    QString value;
    bool isIndex = true; ///< false for the line of the last change
};

/// Searches the archive's own index: the index names it holds, each with a match mode, besides company, document type,
/// relation and date, and a free text; or the full text of its files. Shows a file's index values and corrects one.
class old_tmqpelidor final : public tmqform {
public:
    old_tmqpelidor()
        : tmqform("PelidorSearch", {.windowing = {.borderstyle_sizeable = true, .preferredSize = {900, 675}}})
    {
    }

private:
    Layout layout() override
    {
        const auto isKeywords = [this] { return m_mode == int(Mode::Keywords); };
        const auto isCustomer = [this] { return sel_derdentypevalue == "Klant"; };
        const auto isSupplier = [this] { return sel_derdentypevalue == "Leverancier"; };
        Column criteria;
        // Rows appear as far as there are index names: with three names, rows 1 to 3 are visible
        // and the other four stay hidden. The visibility lambda captures i by value, as it still
        // runs after the loop has ended.
        for (int i = 0; i < criteriaRows; ++i) {
            Criterion& row = m_criteria[i];
            criteria.add(Across{
                choice(i == 0 ? "Index" : "", row.index, [this] { return sel_combovalue; })
                    .named(QString("cboIndex%1").arg(i + 1)),
                choice("", row.match, matchModes()).named(QString("cboExact%1").arg(i + 1)),
                field("", row.value).width(30).named(QString("txtValue%1").arg(i + 1)).changed([this] {
                    resetResults();
                })}.visibleWhen([this, i] { return i < int(sel_combovalue.size()); }));
        }
        // The two relation keys share sel_derdenvalue and sel_derdenomschrijving. They can,
        // because isCustomer and isSupplier are never true together, so at most one key is
        // visible. Invalid input is allowed: a part of a code is a usable search value, since
        // conditions() asks for a match anywhere in the text.
        Pages pages{
            Page("Opzoeken via keywords",
                 field("Vrije ingave", sel_KeySearchValue).width(40).named("sel_KeySearchValue").changed([this] {
                     resetResults();
                 }),
                 criteria,
                 Across{choice("Datum", sel_datumoperator, {"<=", "=", ">=", "tussen"}).named("cboDatum"),
                        dateField("", sel_datumvan).named("sel_datumvan").changed([this] { resetResults(); }),
                        dateField("tot", sel_datumtot)
                            .named("sel_datumtot")
                            .changed([this] { resetResults(); })
                            .visibleWhen([this] { return sel_datumoperator == "tussen"; })}
                     .visibleWhen([this] { return m_showDate; }),
                 choice("Maatschappij", sel_firma, [this] { return m_companies; })
                     .named("sel_firma")
                     .enabledWhen([] { return sysvar.__pelidordossierkeuze; })
                     .visibleWhen([this] { return m_showCompany; }),
                 choice("Type document", sel_document, [this] { return sel_doctypes; })
                     .named("sel_document")
                     .changed([this] { typeChosen(); })
                     .visibleWhen([this] { return m_showDocumentType; }),
                 Across{choice("Relatie", sel_derdentypevalue, sel_derdentype).named("sel_derdentype"),
                        key("", sel_derdenvalue, Klpx::lookup)
                            .allowinvalidinput()
                            .fills(sel_derdenomschrijving)
                            .visibleWhen(isCustomer)
                            .named("klant"),
                        key("", sel_derdenvalue, Lvpx::lookup)
                            .allowinvalidinput()
                            .fills(sel_derdenomschrijving)
                            .visibleWhen(isSupplier)
                            .named("leverancier")}
                     .visibleWhen([this] { return m_showRelation; }))
                .named("pgKeywords")
                .as(m_keywordsPage),
            Page("Vrij opzoeken",
                 field("Zoekterm", sel_zoekterm1).width(40).named("sel_zoekterm1").changed([this] { resetResults(); }),
                 grid(m_freeFound, {column("Document naam", &ArchivedFile::fileName).width(60)})
                     .named("grdFree")
                     .as(m_freeGrid)
                     .lines(6)
                     .onRightClick([this] { openFreeFound(); }),
                 label("Rechts klikken op de bestandsnaam om het bestand te openen"))
                .named("pgFree")
                .as(m_freePage)};
        pages.withoutTabs().named("pgfMode");
        return Column{
            options("", m_mode, {{1, "Opzoeken via keywords"}, {2, "Vrij opzoeken"}}).named("mode").changed([this] {
                modeChosen();
            }),
            pages,
            Columns{
                grid(m_found, {column("Document", [](const KeyFound& each) { return each.file.fileName; }).width(40)})
                    .named("grdDocuments")
                    .as(m_foundGrid)
                    .lines(9)
                    .onRowChanged([this] { own_getindexinfo(); })
                    .onRightClick([this] { openFound(); }),
                grid(m_indexValues,
                     {column("Index", &IndexValue::name).width(20), column("Waarde", &IndexValue::value).width(30)})
                    .named("grdIndex")
                    .as(m_indexGrid)
                    .lines(9)
                    .onRightClick([this] { changeCurrentIndex(); })}
                .visibleWhen(isKeywords),
            label("Rechts klikken op de bestandsnaam om het bestand te openen").visibleWhen(isKeywords),
            label("Rechts klikken om de keyvalue te wijzigen").visibleWhen(isKeywords),
            Buttons{button("GO", [this] { go(); }).icon("edit-find").named("btGo"),
                    button("Reset", [this] { reset(); }).icon("edit-clear").named("btReset"),
                    button("Lijst", [] { openForm(forms::pelidorprint); }).icon("view-list-details").named("btLijst")}};
    }

    // The order matters: own_getindexen() queries the archive and reads sel_dossier and
    // sel_doctypes, so it comes last. Without an archive the method gives false and fills nothing.
    bool initvar() override
    {
        m_archive = tmqdigitaal_archief::create();
        if (!m_archive)
            return false;
        for (const QString& folder : QDir(programFolder()).entryList({"*.DOS"}, QDir::Dirs, QDir::Name))
            sel_dossier << folder;
        for (const IndexDocumentType& type : indexDocumentTypes)
            if (sysvar.*type.offered)
                sel_doctypes.push_back({QString(type.code), translated(type.caption)});
        own_getindexen();
        return true;
    }

    /// The criteria that the archive's index names and the caption table allow.
    void own_getindexen()
    {
        // If the query fails, initvar() still succeeds, but there are no index rows and no fields
        // for company, date, document type and relation.
        const auto names = m_archive->sqlexec("select distinct name from fileindex order by name");
        if (!names)
            return;
        std::map<QString, QString> captions;
        for (const Pelidor& row : Cursor(Pelidor::by_indexkey))
            if (row.active && !row.indexcaption.trimmed().isEmpty())
                captions[row.indexkey.trimmed()] = row.indexcaption.trimmed();
        const bool typesOffered = !sel_doctypes.empty();
        for (const OdbcValues& row : *names) {
            const QString name = row.value("name").toString().trimmed();
            const auto caption = captions.find(name);
            // A name in the archive without an active caption is not offered at all. The lookup
            // takes upper and lower case as they are, unlike the comparisons below.
            if (caption == captions.end())
                continue;
            const QString lower = name.toLower();
            if (lower == "maatschappij") {
                m_showCompany = true;
                m_companies.clear();
                if (sysvar.__pelidordossierkeuze) {
                    for (const QString& folder : sel_dossier)
                        m_companies.push_back({folder, folder});
                } else {
                    // Where the company can't be chosen, the current one is the single entry and
                    // is already filled in; the field is disabled, so it stays part of the search.
                    m_companies.push_back({appl.dossier, appl.dossier});
                    sel_firma = appl.dossier;
                }
            } else if (lower == "datum") {
                m_showDate = true;
            } else if (lower == "document type" && typesOffered) {
                m_showDocumentType = true;
            } else if (lower == "derde" && sysvar.__pelidorderden) {
                m_showRelation = true;
            } else {
                // Ordinary names land here, and so do "document type" when no type is offered and
                // "derde" when relations are switched off: they are then searched as plain
                // criteria.
                sel_combovalue.push_back({name, caption->second});
            }
        }
    }

    void modeChosen()
    {
        (m_mode == int(Mode::Keywords) ? m_keywordsPage : m_freePage).show();
        // The free page has no document list or index panel below it, so the window shrinks from
        // 675 to 305 in height and keeps its width.
        if (QWidget* outer = outerWindow())
            outer->resize(outer->width(), m_mode == int(Mode::Keywords) ? 675 : 305);
    }

    // Sets the kind of relation that goes with the type. "AKF" gives "Leverancier" and so shows
    // the supplier key; an unknown or empty code gives an empty text, which hides both keys.
    void typeChosen()
    {
        const auto type = std::ranges::find_if(
            indexDocumentTypes, [this](const IndexDocumentType& each) { return sel_document == each.code; });
        sel_derdentypevalue = type == std::end(indexDocumentTypes) ? QString() : QString(type->relatie);
        sel_derdenvalue.clear();
        sel_derdenomschrijving.clear();
    }

    void go()
    {
        m_freeFound.clear();
        m_freeGrid->refreshgrid();
        showStatus(translated("Bezig met opzoeken..."));
        if (m_mode == int(Mode::Keywords))
            own_pelidorykeywords();
        else
            own_pelidorfreetextsearch();
        showStatus(translated("klaar met opzoeken"));
        (m_mode == int(Mode::Keywords) ? m_foundGrid : m_freeGrid)->setFocus();
    }

    // Turns the filled-in fields into conditions for keysearch(). Empty fields add nothing, so an
    // untouched form gives an empty list, apart from a company that is preset. Values are put in
    // upper case before the pattern is made.
    std::vector<KeyCondition> conditions() const
    {
        std::vector<KeyCondition> all;
        // At most eight characters of the folder name are compared: "GARAGE01.DOS" becomes
        // "GARAGE01", while "DEMO.DOS" has just eight and stays whole.
        if (m_showCompany && !sel_firma.trimmed().isEmpty())
            all.push_back({"Maatschappij", likePattern(sel_firma.trimmed().toUpper().left(8), Match::Contains)});
        if (m_showDocumentType && !sel_document.isEmpty())
            all.push_back({"Document type", likePattern(sel_document.toUpper(), Match::Contains)});
        if (m_showRelation && !sel_derdenvalue.trimmed().isEmpty()) {
            // A code that finds no relation has no name, and an empty name would match every relation.
            const QString name = sel_derdenomschrijving.trimmed().toUpper();
            all.push_back({"derde", likePattern(sel_derdenvalue.trimmed().toUpper(), Match::Contains),
                           name.isEmpty() ? QString() : likePattern(name, Match::Contains), true});
        }
        // Stops at whichever is smaller, so a hidden row never adds a condition.
        for (int i = 0; i < std::min(criteriaRows, int(sel_combovalue.size())); ++i) {
            const Criterion& row = m_criteria[i];
            if (row.value.trimmed().isEmpty())
                continue;
            // An empty match becomes 0 in toInt() and is raised to 1, "Bevat"; the clamp keeps the
            // cast to Match within 1 to 4.
            const int mode = std::clamp(row.match.toInt(), 1, 4);
            all.push_back({row.index, likePattern(row.value.trimmed().toUpper(), Match(mode))});
        }
        return all;
    }

    void own_pelidorykeywords()
    {
        m_found.clear();
        auto found = m_archive->keysearch(conditions(), sel_KeySearchValue);
        if (!found)
            return refreshResults();
        // The date is filtered here, on the rows that came back, and not in conditions(). It needs
        // both a first date and an operator; with one of them missing the dates are ignored.
        if (!sel_datumvan.isEmpty() && !sel_datumoperator.isEmpty()) {
            // The lambda returns true for a file to remove, hence the negated tests. With "<=" and
            // 15 March, a file of 10 March gives false and stays, one of 16 March gives true and
            // goes.
            std::erase_if(*found, [this](const KeyFound& each) {
                const std::optional<Date> date = Date::parse(each.datum);
                // A file whose date can't be read is left out as soon as a date is asked for.
                if (!date)
                    return true;
                if (sel_datumoperator == "<=")
                    return !(*date <= sel_datumvan);
                if (sel_datumoperator == "=")
                    return *date != sel_datumvan;
                if (sel_datumoperator == ">=")
                    return !(*date >= sel_datumvan);
                // What remains is "tussen", with both end dates included.
                return !(*date >= sel_datumvan && *date <= sel_datumtot);
            });
        }
        m_found = std::move(*found);
        refreshResults();
    }

    void own_pelidorfreetextsearch()
    {
        // After a failed search the list stays empty, as go() has cleared it. The company is
        // passed on just when the archive offers that index name.
        if (auto found = m_archive->getfilenames(sel_zoekterm1, m_showCompany ? sel_firma : QString()))
            m_freeFound = std::move(*found);
        m_freeGrid->refreshgrid();
        m_freeGrid->goFirst();
    }

    // The index panel follows the current row, so it is filled after the grid has gone to the
    // first one. With nothing found there is no current row and the panel is emptied.
    void refreshResults()
    {
        m_foundGrid->refreshgrid();
        m_foundGrid->goFirst();
        own_getindexinfo();
    }

    /// The index values of the current file, at most eight, and when they last changed.
    void own_getindexinfo()
    {
        m_indexValues.clear();
        if (const auto current = m_foundGrid->current<KeyFound>()) {
            if (const auto values = m_archive->getfilenamesindexkeys(current->file.id)) {
                DateTime last;
                for (const OdbcValues& row : *values) {
                    if (m_indexValues.size() == panelRows - 1)
                        break;
                    // A value can have several lines, of which the first is shown: "A12" above
                    // "B7" becomes "A12".
                    m_indexValues.push_back({row.value("name").toString().trimmed(),
                                             row.value("data").toString().section('\n', 0, 0).trimmed()});
                    last = row.value("utctimestamp").dateTime();
                }
                // Marked as no index, so that changeCurrentIndex() refuses it. A file without
                // values gets no such line.
                if (!values->empty())
                    m_indexValues.push_back({translated("Laatste wijziging"), last.toString(), false});
            }
        }
        m_indexGrid->refreshgrid();
    }

    void resetResults()
    {
        m_found.clear();
        m_freeFound.clear();
        m_indexValues.clear();
        m_foundGrid->refreshgrid();
        m_freeGrid->refreshgrid();
        m_indexGrid->refreshgrid();
    }

    QString documentFolder() const
    {
        const QString folder = sysvar.__pelidordirectory.trimmed();
        return folder.isEmpty() ? appl.tempdir : resolvePath(folder);
    }

    void openFound()
    {
        const auto current = m_foundGrid->current<KeyFound>();
        if (!current)
            return;
        showStatus(translated("Openen document....."));
        // Only the last part of the archive's name: it never chooses the folder.
        const QString name = QFileInfo(current->file.fileName).fileName() + "." + current->file.extension;
        tmqdigitaal_archief::opendoc(current->file.data, QDir(documentFolder()).filePath(name));
        showStatus({});
    }

    void openFreeFound()
    {
        const auto current = m_freeGrid->current<ArchivedFile>();
        if (!current)
            return;
        showStatus(translated("Openen document"));
        // The row is used just for its id and the file is read now, whereas openFound() already
        // has the content. The result is tested twice, for the read itself and for the file in it;
        // if either is empty, nothing opens.
        if (const auto file = m_archive->fileById(current->id); file && *file)
            tmqdigitaal_archief::opendoc((*file)->data,
                                         QDir(documentFolder()).filePath(QFileInfo((*file)->fileName).fileName()));
        showStatus({});
    }

    void changeCurrentIndex()
    {
        const auto value = m_indexGrid->current<IndexValue>();
        const auto file = m_foundGrid->current<KeyFound>();
        if (!value || !value->isIndex || !file)
            return;
        // The dialog reads these by position: name, value, id.
        runForm(forms::tmqdigitaalarchiefkeychange, {value->name, value->value, file->file.id});
        // The question follows whether or not the dialog changed anything, since its result isn't
        // used.
        if (Dsp_Message(translated("Scherm opnieuw laden ?"), MessageKind::Question, translated("Ophalen data ?")) ==
            Answer::Yes)
            go();
    }

    void reset()
    {
        resetResults();
        for (Criterion& row : m_criteria)
            row = {};
        sel_document.clear();
        sel_derdentypevalue.clear();
        sel_KeySearchValue.clear();
        sel_derdenvalue.clear();
        sel_derdenomschrijving.clear();
        // A preset company stays, because its field is disabled and the user couldn't fill it in
        // again.
        if (m_showCompany && sysvar.__pelidordossierkeuze)
            sel_firma.clear();
        sel_datumvan = sel_datumtot = Date();
        sel_datumoperator.clear();
    }

    int m_mode = int(Mode::Keywords);
    QString sel_KeySearchValue;
    QString sel_zoekterm1;
    Date sel_datumvan;
    Date sel_datumtot;
    QString sel_datumoperator;
    QString sel_firma;
    QString sel_document;
    QString sel_derdenvalue;
    QString sel_derdenomschrijving;
    QString sel_derdentypevalue = "Klant";
    // Index names for the criteria rows, without those that got a field of their own.
    Choices sel_combovalue;
    Choices sel_doctypes;
    QStringList sel_dossier;
    Choices sel_derdentype{"Klant", "Leverancier"};
    Choices m_companies;
    std::array<Criterion, criteriaRows> m_criteria;
    bool m_showCompany = false, m_showDate = false, m_showDocumentType = false, m_showRelation = false;
    std::vector<KeyFound> m_found;
    std::vector<ArchivedFile> m_freeFound;
    std::vector<IndexValue> m_indexValues;
    PageRef m_keywordsPage, m_freePage;
    tmqbrowse* m_foundGrid = nullptr;
    tmqbrowse* m_freeGrid = nullptr;
    tmqbrowse* m_indexGrid = nullptr;
    // Filled by initvar(), which returns false when this stays empty.
    std::optional<tmqdigitaal_archief> m_archive;
};

} // namespace

void registerIndexSearch()
{
    registerForm<old_tmqpelidor>(forms::old_tmqpelidor);
}

} // namespace quendral
