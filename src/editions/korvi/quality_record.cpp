// The weighing record of the site that assesses its incoming loads in a quality matrix and measures them in stacks.

#include "editions/korvi/form_names.h"
#include "editions/korvi/quality_matrix.h"
#include "editions/korvi/register_korvi.h"
#include "lib/appl/appl.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/herkomst.h"
#include "schema/kwalmt.h"
#include "schema/lvpx.h"
#include "schema/produkt.h"
#include "schema/tarra.h"
#include "schema/transp.h"
#include "schema/weeg.h"
#include "stations/form_names.h"
#include "ui/controls/choice_controls.h"
#include "ui/data_forms.h"
#include "ui/form/commands.h"
#include "ui/search/column_search.h"
#include "weighing/form_names.h"
#include "weighing/rules/tickets/ticket.h"

#include <QLabel>

namespace quendral::korvi {
namespace {

/// "Weeg fiche - Kwaliteitsmatrix": completes the reception of a weighing that was made.
class QualityRecord final : public tmqdataform {
public:
    // Records cannot be added here and their key cannot be typed. Browsing and the search form
    // both use the index nr2, so a change of order has to be made here and in the search that
    // registerKorvi registers.
    QualityRecord()
        : tmqdataform("Weeg fiche - Kwaliteitsmatrix", Weeg::lookup,
                      {.windowing = {.windowName = forms::wgkwmt.name(), .captionWidth = 12},
                       .rights = {.allowadd = false},
                       .searching = {.navindex = &*Weeg::nr2, .opzform = forms::serweegkwmt},
                       .numbering = {.allowkeyinput = false}})
    {
        addAction("-", {}, [this] { return status() == FormStatus::Browse; });
        addAction(
            "Inlezen Badgewegingen", [] { DoForm(forms::readbadgewg); },
            [this] { return status() == FormStatus::Browse; });
    }

private:
    Weeg& r = bind<Weeg>();
    // The matrix that wg_kwmt names, or nothing when the code is empty or unknown. It is a copy
    // that does not follow the field by itself: whatever changes wg_kwmt has to call defineMatrix,
    // or the buttons and the saved quotations come from the previous matrix.
    std::optional<Kwalmt> m_matrix;
    // Created in layout(), which also attaches the refresh hook that uses it, so the hook does not
    // run before the label exists.
    QLabel* m_exportState = nullptr;

    Layout layout() override
    {
        m_exportState = new QLabel;
        m_exportState->setAlignment(Qt::AlignCenter);
        // Without this the label would not paint the background colour that showExportState puts
        // in its palette.
        m_exportState->setAutoFillBackground(true);
        return Column{
            Across{field(r.wg_nr).readOnly(), field(r.wg_datum).readOnly(),
                   custom(m_exportState).named("lblExport").stretch().onRefresh([this] { showExportState(); }),
                   button("Print", [this] { print(); }).named("btnPrint").tabStop(false)},
            Columns{
                Column{key(r.wg_nrplaat, Tarra::lookup).readOnly().withoutDescription(),
                       key(r.wg_lev, Lvpx::lookup).fills(r.wg_lvnam), key(r.wg_trsp, Transp::lookup).fills(r.wg_trnam),
                       key(r.wg_prod, Produkt::lookup)
                           .named("keyProdukt")
                           .fills(r.wg_prnam)
                           .mask("!!!!!!!!!!")
                           .changed([this] { productChanged(); }),
                       key("Losplaats", r.wg_herkomst, Herkomst::lookup).fills(r.wg_hkwerf),
                       field("Herkomst", r.wg_info1), field("Opmerking", r.wg_info2),
                       key(r.wg_kwmt, Kwalmt::lookup).named("keyKwaliteitsmatrix").changed([this] { defineMatrix(); })},
                Column{Group{"AFMETINGEN", stacks()},
                       Group{"CORRECTIE", Across{field("", r.wg_corr).named("txtCorr1").changed(volume),
                                                 field("", r.wg_corr2).named("txtCorr2").changed(volume)}},
                       Across{field(r.wg_steren).changed(weights), field("M3", r.wg_m3).changed(weights)},
                       Across{field("gw/steren", r.wg_gwst).readOnly(), field("gw/m3", r.wg_gwm3).readOnly()},
                       Across{field(r.wg_prijs).mask("9999999.99"), field(r.wg_atro)}}},
            matrix()};
    }

    /// What a changed measurement or volume recomputes.
    Hook volume = [this] { bereksteren(r); };
    // A volume typed by hand recomputes the weights only. Running bereksteren here would replace
    // the typed value with the volume of the stacks.
    Hook weights = [this] { berekgewicht(r); };

    Layout stacks()
    {
        Weeg& w = r;
        Matrix lines(QStringList{"Lengte", "Breedte", "Hoogte"});
        // Each row follows the headings: length, width, height. The loop below takes the measures
        // by position, so a swapped pointer would put a value under the wrong heading.
        const std::array<std::array<Decimal*, 3>, 4> measures{{{&w.wg_afml1, &w.wg_afmb1, &w.wg_afmh1},
                                                               {&w.wg_afml2, &w.wg_afmb2, &w.wg_afmh2},
                                                               {&w.wg_afml3, &w.wg_afmb3, &w.wg_afmh3},
                                                               {&w.wg_afml4, &w.wg_afmb4, &w.wg_afmh4}}};
        for (int stack = 0; stack < 4; ++stack) {
            // Index 2 becomes "Stapel 3" with the controls txtL3, txtB3 and txtH3.
            const QString n = QString::number(stack + 1);
            lines.add(Across{field("Stapel " + n, *measures[stack][0]).named("txtL" + n).changed(volume),
                             field("", *measures[stack][1]).named("txtB" + n).changed(volume),
                             field("", *measures[stack][2]).named("txtH" + n).changed(volume)});
        }
        return lines;
    }

    /// The quality matrix (tmqkorvimatrix): a column of toggle buttons for each criterion.
    Layout matrix()
    {
        Weeg& w = r;
        // Columns count from 1 and this array from 0, hence the column - 1 below. Each field holds
        // the row of the chosen option.
        int* chosen[matrixSize] = {&w.wg_kmt1, &w.wg_kmt2, &w.wg_kmt3, &w.wg_kmt4, &w.wg_kmt5, &w.wg_kmt6};
        Layout columns = Columns{};
        // All six columns are made once. Their options, captions and visibility are functions that
        // read m_matrix when asked, so another matrix needs no new layout.
        for (int column = 1; column <= matrixSize; ++column) {
            columns.add(options({}, *chosen[column - 1],
                                [this, column] {
                                    Choices choices;
                                    if (!m_matrix)
                                        return choices;
                                    // Each option stays at its row's place: an empty caption leaves a gap.
                                    for (const MatrixOption& option : optionsOf(*m_matrix, column)) {
                                        // With options at rows 1, 3 and 4, the list holds one
                                        // choice when row 3 comes up; one gap is added and row 3
                                        // lands in third place. This relies on optionsOf returning
                                        // its rows in ascending order.
                                        while (std::ssize(choices) < option.row - 1)
                                            choices.push_back(Choice::gap());
                                        choices.push_back({Value(option.row), option.caption, option.toolTip});
                                    }
                                    return choices;
                                })
                            .named(QString("Kwaliteit%1").arg(column))
                            .captionValue([this, column] { return m_matrix ? headerOf(*m_matrix, column) : QString(); })
                            .vertical()
                            .asButtons()
                            .visibleWhen([this, column] { return m_matrix && column <= columnsOf(*m_matrix); }));
        }
        return columns.named("tmqkorvimatrix").visibleWhen([this] { return m_matrix.has_value(); });
    }

    // An unknown code gives no matrix, just like an empty one: the buttons disappear and
    // beforesave leaves the quotations alone.
    void defineMatrix() { m_matrix = r.wg_kwmt.isEmpty() ? std::nullopt : find(Kwalmt::code, r.wg_kwmt); }

    // Another weighing may name another matrix, so the copy is read again for each record
    // selected.
    void record_selected() override { defineMatrix(); }

    void productChanged()
    {
        // This has to come first: it writes the product's matrix code into wg_kwmt, from which
        // defineMatrix reads. For an unknown product the code stays as it was, and so does the
        // matrix.
        takeProduct(r);
        defineMatrix();
    }

    void showExportState()
    {
        // The refresh of the label also renews the matrix, at the cost of a lookup whenever the
        // weighing has a matrix code.
        defineMatrix();
        // The transfer is tested before the status, so a transferred weighing shows as exported
        // even when its status is Open. std::pair turns the literals into plain pointers, which
        // gives the three branches the same type.
        const auto [text, colour] = r.wg_transfer ? std::pair("Reeds Geëxporteerd", QColor(255, 255, 128))
                                    : r.wg_status == WeegStatus::Open
                                        ? std::pair("Niet Afgewerkt", QColor(255, 128, 128))
                                        : std::pair("Afgewerkt", QColor(128, 255, 128));
        m_exportState->setText(translated(text));
        QPalette palette = m_exportState->palette();
        palette.setColor(QPalette::Window, colour);
        palette.setColor(QPalette::WindowText, Qt::black);
        m_exportState->setPalette(palette);
    }

    bool beforesave() override
    {
        // Quotations are taken at the save and not at each click, so they match the choices as
        // they finally stand. Without a matrix the stored ones remain.
        if (m_matrix)
            takeQuotations(r, *m_matrix);
        // Each save clears wg_nrecep, which the search lists as a column, and notes the current
        // user; a later save replaces the user noted before.
        r.wg_nrecep = false;
        r.wg_pnrecep = appl.user;
        return true;
    }

    /// Ticket 2 of the weighing's layout.
    void print()
    {
        printticket({.layout = r.wg_layout, .printer = r.wg_printer, .type = WeegType::Second, .copies = r.wg_aanttick},
                    r);
        // Set after printticket returns, so that an exception from it leaves the mark as it was.
        r.wg_tick2 = true;
    }
};

} // namespace

// QualityRecord is local to this source, so registerKorvi can reach it only through this function.
void registerQualityRecord()
{
    registerForm<QualityRecord>(forms::wgkwmt);
}

} // namespace quendral::korvi
