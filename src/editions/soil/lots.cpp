// Soil lots: a stock of processed soil, its weighings and the soil projects that draw from it.

#include "editions/soil/document_pages.h"
#include "editions/soil/form_names.h"
#include "editions/soil/rules/soil_rules.h"
#include "editions/soil/soil_forms.h"
#include "editions/soil/soil_weighings.h"
#include "lib/files/files.h"
#include "lib/text/numbers.h"
#include "lib/translation/translation.h"
#include "masterdata/form_names.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/expr/expression.h"
#include "schema/bestem.h"
#include "schema/grond.h"
#include "schema/grond_lot.h"
#include "schema/grond_lot_documenten_log.h"
#include "schema/grond_lot_office_log.h"
#include "schema/grond_loten.h"
#include "schema/herkomst.h"
#include "schema/praanv.h"
#include "schema/prafvoer.h"
#include "ui/data_forms.h"
#include "ui/search/column_search.h"
#include "weighing/rules/stock/soil.h"

#include <QFileInfo>

namespace quendral {
namespace {

/// A soil project that draws from the lot, with the code of its link.
struct LotProject {
    // Plain copies of the texts shown, so that the grid can list a link together with the data of
    // its project.
    QString code, customer, site, linkCode;
};

// The members build on one another in declaration order: r is bound first, since the pages and
// lines below take references to its code, and words precedes letters, which keeps a reference to
// it.
class LotForm final : public tmqdataform {
public:
    LotForm() : tmqdataform("Grond lot", Grond_lot::lookup, {.numbering = {.keyNamesFolder = true}}) {}

private:
    Grond_lot& r = bind<Grond_lot>();
    // The text beside the start quantity. It is kept and not worked out at each repaint;
    // selecting, creating or saving a lot renews it.
    QString m_available;
    // The owner is an expression in text form. For a lot LOT1 it compares wg_grond_lot with that
    // code, written by literal() as a constant of the expression; an empty table gives an empty
    // text.
    SoilWeighings weighings{
        *this,
        {.owner = [this] { return nvtableempty() ? QString() : "wg_grond_lot == " + literal(r.gl_code); },
         .showsDestination = true,
         .choosesKind = isMorandeel()}};
    QString document_archief_path = archiveRoot();
    QString document_path; ///< the folder of the lot on screen
    // Has no takes and no refusal, so a drop in browse mode is accepted whatever the type of file.
    // Since deletesAtOnce is set, rows go through the "Schrappen" button and take their file
    // along.
    DocumentPage<Grond_lot_documenten_log> files{
        *this,
        lotLog,
        r.gl_code,
        {.caption = "Bestanden",
         .name = "vwgrond_lot_documenten_log",
         .kind = "D",
         .folder = [this] { return lotFolder(document_archief_path, r.gl_code); },
         .deletesAtOnce = true}};
    Lines<Grond_lot_office_log> words{&Grond_lot_office_log::gll_code, r.gl_code};
    // folder leads to the letters of this lot, while archive gives the root, which the copying
    // dialog needs to reach another lot.
    LetterPage<Grond_lot_office_log> letters{
        *this,
        words,
        {.columns = {column(&Grond_lot_office_log::gll_document).width(30),
                     column(&Grond_lot_office_log::gll_opmerking).width(24), column(&Grond_lot_office_log::gll_aanmaak),
                     column(&Grond_lot_office_log::gll_user)},
         .document = &Grond_lot_office_log::gll_document,
         .remark = &Grond_lot_office_log::gll_opmerking,
         .folder = [this] { return lotFolder(document_archief_path, r.gl_code); },
         .copy = forms::grondrecyclage_weeg_grond_lot_document_kopieren,
         .archive = [this] { return document_archief_path; }}};
    // Filled by gronden_select and passed to the grid anew at each selection; changing this vector
    // alone is not how the grid gets its rows.
    std::vector<LotProject> m_projectRows;
    // Null until projectsPage has built the grid, so record_selected depends on the layout being
    // there first.
    tmqbrowse* m_projects = nullptr;

    Layout layout() override
    {
        // Read once, so that the fields that depend on it appear or stay away together.
        const bool morandeel = isMorandeel();
        return Column{
            Across{masterKey("Code", r.gl_code), button("", [this] { openLetters(); })
                                                     .named("btnDocumenten")
                                                     .icon("x-office-document")
                                                     .toolTip("Documenten")
                                                     .editableIn(FormStatus::Browse)
                                                     .enabledWhen([this] { return !nvtableempty(); })},
            field("$_term.Omschrijving", r.gl_omschrijving),
            // What is left stands beside what it started with, in sight however narrow the room beside the bridges.
            Across{field("Starthoeveelheid", r.gl_hoeveelheid).mask("999999.99"), label("TON"),
                   label([this] { return m_available; }).named("lblBeschikbaar").bold().stretch()},
            check(r.gl_actief),
            Group{"Gegevens grondverwerking", key(r.gl_produkt, Prafvoer::lookup).named("keyProdukt"),
                  key(r.gl_produkt_aanvoer, Praanv::lookup).named("keyProduktAanvoer").onlyIf(morandeel),
                  Across{field("Aftrek verwerking", r.gl_aftrek).mask("999999.99"), label("TON")}.onlyIf(morandeel),
                  field("Interne locatie", r.gl_locatie).onlyIf(morandeel),
                  options("Status", r.gl_soort, {"Aanvoer", "Afvoer", "Beide"}).named("optSoort").onlyIf(morandeel),
                  field("Grondtransporttoelating voor afvoer", r.gl_grondtransporttoelating),
                  field(r.gl_conformverklaring), field("Driedelignummer (xyz)", r.gl_driedelignummer),
                  key(r.gl_herkomst, Herkomst::lookup).named("keyHerkomst"),
                  key(r.gl_bestemming, Bestem::lookup).named("keyBestemming")},
            Pages{letters.page(), weighings.page(), files.page(), projectsPage()}.named("frameGegevens")};
    }

    void openLetters()
    {
        // The letters merged in that dialog are logged by the dialog itself, so the details are
        // read again afterwards to show them.
        runForm(forms::grondrecyclage_lot_documenten, {r.gl_code, document_archief_path});
        requerydetail(true);
    }

    Layout projectsPage()
    {
        // The rows are no database records, so the columns take functions and not fields. The call
        // to as() sets m_projects, which the return below dereferences.
        grid(m_projectRows, {column("Grond", [](const LotProject& p) { return p.code; }),
                             column("Klant", [](const LotProject& p) { return p.customer; }).width(30),
                             column("Werf", [](const LotProject& p) { return p.site; }).width(30),
                             column("Lotcode", [](const LotProject& p) { return p.linkCode; })})
            .named("grdGronden")
            .as(m_projects)
            .onChosen([this] {
                const auto chosen = m_projects->current<LotProject>();
                // A link whose project was not found has a row with a blank code, and choosing
                // that row opens nothing.
                if (chosen && !isBlank(chosen->code))
                    DoForm(forms::grondrecyclage_weeg_grond, {.code = chosen->code});
            });
        return Page{"Gronden", *m_projects};
    }

    void initvalues() override
    {
        r.gl_actief = true;
        // Set for each new lot because the status options are shown only under isMorandeel();
        // elsewhere the user has no control to fill it in.
        r.gl_soort = 3;
    }

    /// What it has left follows a new or changed start quantity at once.
    void aftercreate() override { m_available = availability(); }
    void aftersave() override { m_available = availability(); }

    // Tests the code and not nvtableempty(), so that the first lot of a table gets its figure too.
    // A blank code gives an empty label, without a calculation.
    QString availability() const
    {
        return isBlank(r.gl_code) ? QString()
                                  : xTransform(Grond_lot_beschikbaar(r.gl_code).tonnes, "999,999,999.99") + ' ' +
                                        translated("beschikbaar");
    }

    // Brings what depends on the lot in line with the new record: the quantity left, the folder,
    // the weighings and the projects.
    void record_selected() override
    {
        // The first lot of an empty table is current as soon as its code is accepted.
        const bool current = !isBlank(r.gl_code);
        m_available = availability();
        document_path = current ? lotFolder(document_archief_path, r.gl_code) : QString();
        // The weighings are found by an expression that contains the lot's code, so they have to
        // start over when the lot changes.
        weighings.reset();
        m_projectRows = gronden_select();
        // Follows the assignment above, as the grid has to be given the new rows; otherwise it
        // would go on showing the projects of the previous lot.
        m_projects->setRows(m_projectRows);
    }

    // Walks the links of the lot and looks up the project of each, giving one row per link. A
    // project linked twice is listed twice, with a different link to tell the rows apart.
    std::vector<LotProject> gronden_select() const
    {
        std::vector<LotProject> rows;
        if (nvtableempty())
            return rows;
        for (const Grond_loten& link : Cursor(Grond_loten::lotnummer).range(r.gl_code)) {
            // A link to a project that is gone is still listed: its code, customer and site are
            // blank, and its link code shows which link it is.
            const Grond project = find(Grond::code, link.glt_grond).value_or(Grond());
            // The site is gr_hkwerf, or gr_bswerf when that is blank. With a blank gr_hkwerf and
            // "Kaai 4" in gr_bswerf, the row shows "Kaai 4".
            rows.push_back({project.gr_code, project.gr_klnam,
                            isBlank(project.gr_hkwerf) ? project.gr_bswerf : project.gr_hkwerf, link.glt_code});
        }
        // The links come in the order of the lot index, so they are sorted by project and then by
        // link. (G2, A), (G1, B), (G1, A) become (G1, A), (G1, B), (G2, A); a blank project code
        // comes first.
        std::sort(rows.begin(), rows.end(), [](const LotProject& a, const LotProject& b) {
            return std::tie(a.code, a.linkCode) < std::tie(b.code, b.linkCode);
        });
        return rows;
    }
};

} // namespace

void registerLots()
{
    registerForm<LotForm>(forms::grondrecyclage_lot);
    // The columns name the index that sorts them, so both the code and the description can order
    // the list; it starts on the code.
    registerSearch(forms::grondrecyclage_lot_search, [] {
        return ColumnSearch{.caption = "Opzoeken loten",
                            .index = Grond_lot::code,
                            .regfrm = "SRLOT",
                            .columns = {column(&Grond_lot::gl_code).order(Grond_lot::code),
                                        column(&Grond_lot::gl_omschrijving).order(Grond_lot::oms).width(30)}};
    });
}

} // namespace quendral
