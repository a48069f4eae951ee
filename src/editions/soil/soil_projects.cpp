// The soil projects (gronden) of the soil-recycling edition: the kind, the mail data, the processing data, the prices
// of products, the lots they draw from and their weighings.

#include "editions/soil/document_pages.h"
#include "editions/soil/form_names.h"
#include "editions/soil/rules/soil_rules.h"
#include "editions/soil/soil_forms.h"
#include "editions/soil/soil_mail.h"
#include "editions/soil/soil_weighings.h"
#include "lib/appl/appl.h"
#include "lib/appl/code_lists.h"
#include "lib/files/files.h"
#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "masterdata/soil/tmqweeggrond.h"
#include "office/form_names.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/expr/expression.h"
#include "schema/grond_documenten_log.h"
#include "schema/grond_lot.h"
#include "schema/grond_loten.h"
#include "schema/grond_office_log.h"
#include "schema/grond_produkt.h"
#include "schema/grond_samenvoegproject.h"
#include "schema/grond_status.h"
#include "schema/klpx.h"
#include "schema/praanv.h"
#include "schema/prafvoer.h"
#include "ui/data_forms.h"
#include "ui/search/column_search.h"

#include <QFileInfo>

namespace quendral {
namespace {

// The value of gr_soort for "Afvoer", the second option of optSoort counted from 1. Products are
// then looked up among the outgoing ones.
constexpr int outgoingOnly = 2;

// The question which firm a new project belongs to makes sense only with several firms, of which
// at least one has a counter code for incoming or outgoing soil. A single firm gives false even
// when it has such codes.
bool firmsNumberSoil()
{
    return appl.tFirma.size() > 1 && std::any_of(appl.tFirma.begin(), appl.tFirma.end(), [](const Firm& firm) {
               return !firm.grondav_code.isEmpty() || !firm.grondaf_code.isEmpty();
           });
}

// Builds on the general soil form, which holds the record r, and adds this edition's fields, pages
// and rules. The detail lines, letters, documents and weighings all follow r.gr_code, so they
// change with the project on screen. Saving runs beforesave() for the date of the status and
// eventsave() for the accounting project.
class SoilProjectForm final : public tmqweeggrond {
public:
    SoilProjectForm()
    {
        printing.afdform = forms::grondrecyclage_weeg_grond_print;
        // The chooser hands back the code of a counter, not a firm number; initvalues() finds the
        // firm again by that code.
        if (firmsNumberSoil())
            numbering.dbform = forms::grond_firma_kies;
        direct_search.enable = true;
        products.lastlinefilter([](const Grond_produkt& line) { return isBlank(line.gp_produkt); });
        lots.linefilter([](const Grond_loten& link) { return isBlank(link.glt_lot); });
        // The user and time shown in the list of lots are stamped here. The edit part of
        // lotsPage() offers only the lot, so they are not typed in.
        lots.setkey([](Grond_loten& link) {
            link.glt_aanmaak_user = appl.user;
            link.glt_aanmaak_datum = now();
        });
        lots.updaterecproc([](Grond_loten& link) { numberProjectLot(link); });
    }

private:
    // The lines bind to r.gr_code while this object is being built. That works because r belongs
    // to the base class, which is complete before these members are made.
    Lines<Grond_produkt> products{&Grond_produkt::gp_grond, r.gr_code, &Grond_produkt::gp_det};
    Lines<Grond_loten> lots{&Grond_loten::glt_grond, r.gr_code};
    Lines<Grond_office_log> words{&Grond_office_log::gol_grond, r.gr_code};
    // Takes `words` by reference, so that member must stay declared above this one. The folders
    // are given as functions because they depend on the project on screen when they are asked for.
    LetterPage<Grond_office_log> letters{
        *this,
        words,
        {.columns = {column(&Grond_office_log::gol_document).width(30),
                     column("Klant",
                            [](const Grond_office_log& line) {
                                // A customer code that is not found gives an empty name instead of
                                // an error.
                                return find(Klpx::code, line.gol_klt).value_or(Klpx()).kl_nam;
                            })
                         .width(24),
                     column(&Grond_office_log::gol_info).width(20), column(&Grond_office_log::gol_opmerking).width(20),
                     column(&Grond_office_log::gol_aanmaak), column(&Grond_office_log::gol_user)},
         .document = &Grond_office_log::gol_document,
         .remark = &Grond_office_log::gol_opmerking,
         .folder = [this] { return projectFolder(); },
         .copy = forms::grondrecyclage_weeg_grond_document_kopieren,
         .archive = [this] { return document_archief_path; }}};
    QString document_path; ///< the folder of the project on screen
    // Runs parallel to m_documentPages: the same index in both means the same kind of document, in
    // the order of `kinds` in pages(). seleted_file() depends on that. The pages are held by
    // pointer, so each keeps its address while the vector grows.
    std::vector<std::unique_ptr<DocumentPage<Grond_documenten_log>>> m_documents;
    std::vector<PageRef> m_documentPages;
    // Limits the weighings to those of the project on screen by an expression on wg_grond. Without
    // a record the expression is empty.
    SoilWeighings weighings{
        *this, {.owner = [this] { return nvtableempty() ? QString() : "wg_grond == " + literal(r.gr_code); }}};

    // Puts this edition's fields in the places that the base form leaves for them, and then has
    // the base build the whole. The places are filled first, so that the base finds them when it
    // lays out the form.
    Layout layout() override
    {
        fill(Places::afterParties,
             Columns{Column{options(r.gr_soort, {"Aanvoer", "Afvoer", "Beide"}).named("optSoort"),
                            field(r.gr_klant_ref), Across{field(r.gr_klant_contact), picker(r.gr_klant_contact, false)},
                            check(r.gr_buiten_gebruik)},
                     Group{"Email Gegevens", Across{field(r.gr_email_to), picker(r.gr_email_to, true)},
                           Across{field(r.gr_email_cc), picker(r.gr_email_cc, true)},
                           Across{field(r.gr_email_onderwerp), button("", [this] { composeMail(); })
                                                                   .named("btnOutlook")
                                                                   .icon("mail-message-new")
                                                                   .toolTip("Nieuwe e-mail")
                                                                   .always()}}});
        fill(Places::outgoing, Across{field("$_term.transportprijs", r.gr_transport_prijs).mask("99999.99"),
                                      choice("", r.gr_transport_eh, lists::tArtikelPrijsEenheid).allowEmpty()}
                                   .named("transport"));
        return tmqweeggrond::layout();
    }

    // Makes one DocumentPage for each kind of document and sets these among the other pages. For
    // Morandeel the lot page takes the place of the processing page, and the page with several
    // lots is left out.
    Layout pages() override
    {
        const bool morandeel = isMorandeel();
        // The pages of documents, by their captions and the letters of their rows.
        const std::pair<const char*, const char*> kinds[] = {{"Analyse", "A"}, {"Verwerking", "V"}, {"Emails", "E"},
                                                             {"Excel", "X"},   {"Foto's", "P"},     {"Diverse", "D"}};
        m_documents.clear();
        // All page references are made before the loop hands them out one by one. Growing this
        // vector inside the loop could move those already given to a page.
        m_documentPages.assign(std::size(kinds), PageRef());
        std::vector<Layout> documentPages;
        for (std::size_t n = 0; n < std::size(kinds); ++n) {
            const QString kind = kinds[n].second;
            // Stays empty for the other kinds; only the Excel page sets its own test, which
            // accepts spreadsheets and also mails.
            std::function<bool(const QStringList&)> takes;
            if (kind == "X")
                takes = [](const QStringList& paths) { return areSpreadsheets(paths) || areMails(paths); };
            // For the fourth kind, "X", this gives the caption "Excel" and the name
            // "vwgrond_documenten_log_x". The folder is a function, so that it follows the project
            // on screen and not the one present when the pages were built.
            m_documents.push_back(std::make_unique<DocumentPage<Grond_documenten_log>>(
                *this, soilProjectLog, r.gr_code,
                DocumentPage<Grond_documenten_log>::Shape{.caption = kinds[n].first,
                                                          .name = "vwgrond_documenten_log_" + kind.toLower(),
                                                          .kind = kind,
                                                          .folder = [this] { return projectFolder(); },
                                                          .takes = takes}));
            documentPages.push_back(m_documents.back()->page().as(m_documentPages[n]));
        }
        // The indexes are positions in `kinds`, not positions of the tabs: documentPages[2] is
        // "Emails" although other pages stand before it. Reordering `kinds` would change the tabs
        // here and also the exception in seleted_file().
        return Pages{lotPage().onlyIf(morandeel),
                     incomingPage(),
                     outgoingPage(),
                     processingPage().onlyIf(!morandeel),
                     letters.page(),
                     productsPage(),
                     documentPages[0],
                     documentPages[1],
                     lotsPage().onlyIf(!morandeel),
                     documentPages[2],
                     documentPages[3],
                     documentPages[4],
                     documentPages[5],
                     weighings.page()}
            .named("frameGegevens");
    }

    /// "Grondvewerking", of the Morandeel variant.
    Layout lotPage()
    {
        // Only active lots are offered; the description is shown and the code is stored.
        return Page{"Grondvewerking", choice("$_term.lot", r.gr_lot, activeLots).named("cbxLot").allowEmpty(),
                    field("Grondtransporttoelating voor aanvoer", r.gr_grondtransporttoelating)};
    }

    Layout processingPage()
    {
        // The date of the status need not be typed: beforesave() sets it when the status changes.
        // The merge project can be filled in only while the box above it is ticked.
        return Page{
            "Grondverwerking",
            check(r.gr_sanering),
            choice("$_term.status", r.gr_status, rowsOf(&Grond_status::gs_code, &Grond_status::gs_omschrijving))
                .named("cbxStatus")
                .allowEmpty(),
            field(r.gr_status_aangepast_datum),
            check("Samenvoegproject", r.gr_samenvoeg).named("chkSamenvoeg"),
            key(r.gr_samenvoegproject, Grond_samenvoegproject::lookup).named("keySamenvoegproject").enabledWhen([this] {
                return r.gr_samenvoeg;
            }),
            choice("$_term.firma", r.gr_firma, firmChoices).named("cbxFirma").allowEmpty()};
    }

    Layout productsPage()
    {
        // Looks the description up by code for each line, since the line itself supplies only the
        // product code.
        const auto name = [this](const Grond_produkt& line) { return productName(line.gp_produkt); };
        return Page{"Produkten",
                    detail(products,
                           {column("Aanvoer produkt", &Grond_produkt::gp_produkt), column("Omschrijving", name),
                            column(&Grond_produkt::gp_prijs), column(&Grond_produkt::gp_transport_prijs),
                            column("Per", &Grond_produkt::gp_transport_eh)},
                           Column{key(products->gp_produkt, Praanv::lookup).named("keyProdukt").switches([this] {
                                      // Asked for through a function because the kind of project
                                      // can change while the form is open. The lookup of incoming
                                      // products given first does not fit a project that is
                                      // outgoing only.
                                      return std::pair<Lookup, Binding>(productLookup(), products->gp_produkt);
                                  }),
                                  field(products->gp_prijs), field(products->gp_transport_prijs).mask("99999.99"),
                                  choice("Per", products->gp_transport_eh, lists::tArtikelPrijsEenheid).allowEmpty()})};
    }

    Layout lotsPage()
    {
        tmqdatadetail& block = detail(lots,
                                      {column("Gebruiker", &Grond_loten::glt_aanmaak_user),
                                       column("Datum", &Grond_loten::glt_aanmaak_datum), column(&Grond_loten::glt_lot),
                                       column("Lotcode", &Grond_loten::glt_code)},
                                      Column{choice(lots->glt_lot, allLots).named("cbxGrondLot").allowEmpty()});
        // Choosing a line in the list opens the window of that link through openProjectLot().
        block.allowinsert(false).withGrid([this](tmqbrowse& list) { list.onChosen([this] { openProjectLot(); }); });
        return Page{"Loten", block};
    }

    /// A stored link opens its own window, beside this form.
    void openProjectLot()
    {
        // A link that is still new has not been stored, so there is nothing yet for the other
        // window to open.
        if (lots.count() == 0 || lots->isNew())
            return;
        // The first argument joins both keys: the project code filled up with spaces to 8
        // characters, then the lot code. Project "G12" and lot "L5" give "G12", five spaces and
        // "L5", so the lot starts at the ninth character. The padding must stay, as it fixes where
        // the lot begins.
        openForm(forms::grondrecyclage_weeg_grond_lot,
                 {lots->glt_grond.leftJustified(8) + lots->glt_lot.trimmed(), document_archief_path, lots->glt_code});
    }

    /// The "." beside a mail field: the customer's addresses or contact persons, ticked.
    Layout picker(QString& target, bool addresses)
    {
        // Keeps a reference to the field it fills, so the target must live as long as the form.
        // The callers pass fields of r, which do.
        return button(".",
                      [this, &target, addresses] {
                          // The selection windows get the customer code as their argument, so
                          // without a customer there is nothing to choose from.
                          if (isBlank(r.gr_klt)) {
                              Dsp_Message(translated("Geen klant ingevuld"), MessageKind::Error);
                              return;
                          }
                          // Nothing ticked, or a cancel, keeps what the field holds.
                          const QString chosen =
                              runForm(addresses ? forms::tmqklant_email_select : forms::tmqklant_kontact_select,
                                      {r.gr_klt})
                                  .text();
                          if (!chosen.isEmpty())
                              target = chosen;
                          // The field was changed from code and not by typing, so the form is
                          // redrawn to show it.
                          refreshform();
                      })
            .named(addresses ? "btnPick" + fieldNameOf(target) : "btnKontakt")
            .tabStop(false)
            .compact()
            .editableIn(FormStatus::Edit);
    }

    // Compares addresses and not texts, because both fields may hold the same text. The result
    // makes the button names "btnPickAan" and "btnPickCc".
    QString fieldNameOf(const QString& target) const { return &target == &r.gr_email_to ? "Aan" : "Cc"; }

    QString projectFolder() const { return soilProjectFolder(document_archief_path, r.gr_code); }

    /// The file of the row chosen on the page in front, offered as the attachment of a new mail.
    QString seleted_file() const
    {
        // Only the document page in front counts; on any other page the result is empty and the
        // mail starts without an attachment. Index 2 is "Emails", whose saved mails are not
        // offered as attachments.
        for (std::size_t n = 0; n < m_documents.size(); ++n) {
            if (m_documentPages[n].isInFront())
                return n == 2 ? QString() : m_documents[n]->selectedFile();
        }
        return {};
    }

    // Has the same name as the free function that shows the mail window. Inside this class the
    // plain name finds this method, so the call below needs its `quendral::` prefix.
    void composeMail()
    {
        if (nvtableempty())
            return;
        const QString code = r.gr_code;
        const QString folder = projectFolder();
        QString attachment = seleted_file();
        // Answering no does not stop the mail; it only goes on without the file.
        if (!attachment.isEmpty() &&
            !confirm(translated("Bestand %1 toevoegen ?").arg(QFileInfo(attachment).fileName())))
            attachment.clear();
        const MailMessage mail = ownerMail(r.gr_email_to, r.gr_email_cc, r.gr_email_onderwerp, attachment);
        // The mail goes to the folder and log of the project that composed it.
        quendral::composeMail(mail, folder,
                              [&](const StoredDocument& sent) { logDocument(soilProjectLog, code, "E", sent); });
        // Reads the detail lines again, so that a mail just logged appears among the documents.
        // This also happens after a cancel.
        requerydetail(true);
    }

    // "Beide" counts as incoming here: only a project that is purely outgoing uses the other
    // product table. productName() makes the same choice, and the two must agree or a chosen
    // product would show no description, or that of another product.
    const Lookup& productLookup() const { return r.gr_soort == outgoingOnly ? Prafvoer::lookup : Praanv::lookup; }

    QString productName(const QString& code) const
    {
        if (r.gr_soort == outgoingOnly)
            return find(Prafvoer::code, code).value_or(Prafvoer()).av_oms;
        return find(Praanv::code, code).value_or(Praanv()).av_oms;
    }

    static Choices activeLots()
    {
        Choices lots;
        for (const Grond_lot& lot : Cursor(Grond_lot::code).where(col(&Grond_lot::gl_actief) == true))
            lots.emplace_back(Value(lot.gl_code), lot.gl_omschrijving);
        return lots;
    }

    /// Every lot, "code / description", the newest codes first.
    static Choices allLots()
    {
        Choices lots;
        // The code is stored as the table holds it; only the text shown is trimmed.
        for (const Grond_lot& lot : Cursor(Grond_lot::code).orderBy({descending(&Grond_lot::gl_code)}))
            lots.emplace_back(Value(lot.gl_code), lot.gl_code.trimmed() + " / " + lot.gl_omschrijving.trimmed());
        return lots;
    }

    void initvalues() override
    {
        // The firm whose counter numbered the project.
        for (const Firm& firm : appl.tFirma) {
            // The check for an empty dagboek() is needed because a firm may have no counter codes:
            // an empty code would match such a firm. There is no stop at the first match, so if
            // two firms share a code the later one is kept.
            if (!dagboek().isEmpty() && (firm.grondav_code == dagboek() || firm.grondaf_code == dagboek()))
                r.gr_firma = firm.number;
        }
    }

    // Runs without a record as well, and then empties the path. The weighings are reset so that
    // those of the previous project do not stay on screen.
    void record_selected() override
    {
        document_path = nvtableempty() ? QString() : projectFolder();
        weighings.reset();
    }

    bool beforesave() override
    {
        // Compares with the stored record, so saving other changes leaves the date alone.
        // SoilProjectList filters on this date, which makes it the day of the last change of
        // status.
        if (r.gr_status != recordold().get("gr_status").text())
            r.gr_status_aangepast_datum = today();
        return true;
    }

    /// The accounting project is written with the project, or not at all.
    void eventsave() override { bookAccountingProject(r); }

    void aftercreate() override { weighings.wegingen_select(); }
};

/// "Kies Firma": the counter of a new soil project, by firm and direction.
class SoilFirmChooser final : public tmqform {
public:
    // The window is modal and cannot be closed by its frame, so the way on is to choose a row.
    SoilFirmChooser() : tmqform("Kies Firma", {.windowing = {.modal = true, .closable = false}}) {}

private:
    // The row chosen, counted from 1; zero means none yet, and OK then does nothing.
    int m_row = 0;

    Layout layout() override
    {
        // Shared by the OK button and by choosing in the list. The counter code becomes the result
        // of the window.
        const auto choose = [this] {
            if (m_row > 0)
                accept(counterOf(m_row));
        };
        return Column{listBox({}, m_row, [] { return rows(); }).named("lstFirmas").onChosen(choose),
                      Buttons{button("&OK", choose).named("btOk").primary()}};
    }

    /// Two rows for each firm: its incoming soil, then its outgoing.
    static Choices rows()
    {
        // The order, incoming before outgoing for each firm, is what counterOf() calculates back
        // from. Leaving out a firm or a direction here would shift every row after it.
        Choices rows;
        int position = 0;
        for (const Firm& firm : appl.tFirma) {
            rows.emplace_back(Value(++position), firm.name.trimmed() + ' ' + translated("(Aanvoer)"));
            rows.emplace_back(Value(++position), firm.name.trimmed() + ' ' + translated("(Afvoer)"));
        }
        return rows;
    }

    // Rows 1 and 2 belong to the first firm, 3 and 4 to the second. Row 3 gives (3 - 1) / 2 = 1,
    // the second firm, and is odd, so it takes the incoming code; row 4 also gives 1 but is even
    // and takes the outgoing code. The row must be at least 1, which `choose` checks.
    static QString counterOf(int row)
    {
        const Firm& firm = appl.tFirma.at((row - 1) / 2);
        return row % 2 == 1 ? firm.grondav_code : firm.grondaf_code;
    }
};

} // namespace

void registerSoilProjectForm()
{
    registerForm<SoilProjectForm>(forms::grondrecyclage_weeg_grond);
    // The name that SoilProjectForm sets for its numbering; the chooser is reached through it and
    // not by a direct call.
    registerForm<SoilFirmChooser>(forms::grond_firma_kies);
}

} // namespace quendral
