/*
 * Lists weighings under a filter text, shows details of the current row and acts on the whole
 * selection. loaddata() sets the filter, period and newest row; showRows() fills the grid from
 * these and from `m_gridFilter`, which narrows the grid alone. Delete, declare, mail and print go
 * by `dataFilter`, while the bulk change takes the grid's cursor. The list period in `appl` is
 * shared with other screens, so `m_period` keeps this screen's own. `m_kind` decides which parts
 * appear.
 */
#include "weighing/consultation/tmqweeg_consultatie.h"

#include "lib/appl/appl.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/pacing.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "platform/base/clock.h"
#include "schema/codes/weighing.h"
#include "schema/weeg2.h"
#include "ui/form/keys.h"
#include "ui/style/style.h"
#include "weighing/consultation/bulk_change.h"
#include "weighing/consultation/selection_actions.h"
#include "weighing/filters/filter_terms.h"
#include "weighing/form_names.h"
#include "weighing/rules/dispatch.h"
#include "weighing/rules/records/labels.h"
#include "weighing/rules/weighing_places.h"

#include <QLabel>
#include <QTableView>

namespace quendral {
namespace {

// Stands for no filter where a text is required, as in printing and the stored filters.
constexpr auto everyWeighing = ".T.";

/// The lists get today as their period too.
QString todaysFilter()
{
    setListPeriod(today(), today());
    return periodTerm(&Weeg::wg_wg1adat, today(), today());
}

} // namespace

// The base is initialised before `m_kind`, so `kind` is still whole when the window name is taken
// from it. Screens of the Qerna line get no such name, so activating `forms::consultatie` does not
// aim at them.
tmqweeg_consultatie::tmqweeg_consultatie(Consultation kind)
    : tmqform("Raadplegen wegingen",
              {.windowing = {.borderstyle_sizeable = true,
                             .preferredSize = {1'240, 580},
                             .windowName = kind.isQernaLine ? QString() : forms::consultatie.name()}}),
      m_kind(std::move(kind))
{
}

// What it holds

Layout tmqweeg_consultatie::layout()
{
    // The parts are built from left to right, so `browseWegingen` is not yet set while
    // filterButtons() runs. Its lambdas may use the grid, the function itself may not.
    return Column{filterButtons(), weighings(), details(), actionButtons()};
}

Layout tmqweeg_consultatie::weighings()
{
    return grid({}, m_kind.columns)
        .named("browseWegingen")
        .as(browseWegingen)
        .headerclick_sort()
        .columnorders_save()
        .textColour([](const Record& wg) { return browseColor(stateOf(wg)); })
        .onChosen([this] {
            // A row has been chosen, so there is a current one to dereference.
            const QString code = browseWegingen->current<Weeg>()->wg_code;
            if (m_kind.isQernaLine)
                QernaWeeg(code);
            else
                weeg_fiche(code);
        });
}

Layout tmqweeg_consultatie::details()
{
    const auto value = [this](const QString& caption, const QString& name, int width) -> tmqtextbox& {
        // `field` is captured by reference below, which relies on the static table outliving the
        // form.
        const Field& field = Weeg::staticTable().field(name);
        const auto current = [this, &field] {
            const std::optional<GridRow> row = browseWegingen->currentRow();
            // Without a current row, as in an empty list, the box gets the blank value of its
            // field.
            return row ? row->record().get(field) : field.blank();
        };
        return shown(caption, current).named(name).width(width).blankWhenZero();
    };
    // Builds field names from a stem: "wg_wg1a" gives wg_wg1anr, wg_wg1a, wg_wg1adat and
    // wg_wg1auur. The compiler does not check these, so renaming such a field in Weeg means
    // changing the stem or suffix here. The caption stands before the first visible box: the
    // number on the Qerna line, the weight elsewhere.
    const auto weighing = [&](const QString& caption, const QString& qernaCaption, const QString& name) {
        return Across{value(qernaCaption, name + "nr", 7).onlyIf(m_kind.isQernaLine),
                      value(m_kind.isQernaLine ? QString() : caption, name, 8).unit("kg"), value({}, name + "dat", 10),
                      value({}, name + "uur", 8)};
    };
    return Columns{
        Column{weighing("$_term.eerste weging", "1ste weging", "wg_wg1a"),
               weighing("$_term.tweede weging", "2de weging", "wg_wg2a")},
        Column{value("$_term.tarra", "wg_tarra", 8).unit("kg"), value("$_term.bruto", "wg_bruto", 8).unit("kg")},
        Column{value("$_term.netto", "wg_netto", 8).unit("kg"),
               value("$_term.prijs", "wg_prijs", 8).mask("999999.99").onlyIf(m_kind.hasPrice)},
        Column{shown("Status", [this] { return Value(stateText()); }).named("lblStatus").width(18)}};
}

/// What the colour of the current row says.
QString tmqweeg_consultatie::stateText() const
{
    const std::optional<GridRow> row = browseWegingen->currentRow();
    return row ? stateCaption(stateOf(row->record())) : QString();
}

Layout tmqweeg_consultatie::legend()
{
    // Takes its colour from browseColor(), as the rows of the grid do, so the legend and the list
    // cannot drift apart.
    const auto sample = [this](const QString& name, WeighingState state) -> Control& {
        auto* swatch = new QLabel;
        swatch->setFixedSize(spacing::margin, spacing::margin);
        fillWithColour(swatch, browseColor(state));
        return custom(swatch).named(name).unindented();
    };
    // Room before it keeps it at the right edge.
    return Across{label(QString()).named("legendRoom").stretch(),
                  sample("colourExported", WeighingState::Exported),
                  label("Reeds geëxporteerd"),
                  sample("colourComplete", WeighingState::Complete),
                  label("$_term.afgewerk"),
                  sample("colourOpen", WeighingState::Open),
                  label("$_term.niet afgewerkt")};
}

Layout tmqweeg_consultatie::filterButtons()
{
    // The narrowing is mentioned first, even when there are rows, because the list then shows less
    // than the filter selects. Otherwise there is a remark only for an empty list, with a second
    // line if badge weighings are still open.
    const auto remark = [this] {
        if (!m_gridFilter.isEmpty())
            return translated("De lijst is verder beperkt met Ctrl+F2");
        if (browseWegingen->hasRow())
            return QString();
        const QString none = translated("Geen wegingen in deze selectie");
        return m_badgeWeighingsOpen
                   ? none + "\n" +
                         translated("Een badgeweging staat hier pas als ze afgewerkt is (Openstaande badgewegingen)")
                   : none;
    };
    // An empty text from the filter form works like removing the filter.
    const auto setFilter = [this] { loaddata(runForm(m_kind.filterform).text()); };
    // The legend stands beside the buttons, or below them where the window is too narrow for both; on a narrower
    // window still, such as beside the dock of a screen of 1024 pixels, the buttons take more lines.
    return Columns{Buttons{button("Filter instellen", setFilter).icon("view-filter"),
                           button("Verwijder filter", [this] { loaddata(); }).icon("edit-clear").enabledWhen([this] {
                               // Today's period counts as a filter too, so the button stays
                               // enabled for it. `dataFilter` is empty on a screen that lists
                               // everything unfiltered, or after a delete on the Qerna line.
                               return !dataFilter.isEmpty();
                           }),
                           button(m_kind.storedFiltersCaption, [this] { storedFilters(); })
                               .named("buttonFilters")
                               .icon("document-save")
                               .onlyIf(isFormRegistered(forms::conweegqerna_filters)),
                           label(remark).named("lblSelectie").tone(Tone::Warning).wrap().visibleWhen([remark] {
                               return !remark().isEmpty();
                           })}
                       .atStart(),
                   legend()};
}

Layout tmqweeg_consultatie::actionButtons()
{
    // Covers declaring and changing; deleting needs only the permission, so the Qerna line can
    // have that button.
    const bool changesInBulk = appl.allowdelconweeg && !m_kind.isQernaLine;
    const auto mail = [this] {
        if (hasSelection())
            mailWeighings(dataFilter);
    };
    Buttons buttons{Place{Places::buttons}};
    for (const auto* editionButtons : extensions(places::consultationButtons)) {
        for (const EditionButton& own : *editionButtons) {
            // `form` is copied into the handler, which runs long after this loop.
            buttons.add(
                button(own.caption, [form = own.form] { openForm(form); }).named(own.name).onlyIf(!m_kind.isQernaLine));
        }
    }
    buttons.add(
        button("Doorsturen Vedizizu", [this] { declareSelection(); }).icon("document-send").onlyIf(changesInBulk));
    buttons.add(button("Lijnen Aanpassen", [this] { changeSelection(); }).icon("document-edit").onlyIf(changesInBulk));
    buttons.add(
        button("Lijnen Schrappen", [this] { deleteSelection(); }).icon("edit-delete").onlyIf(appl.allowdelconweeg));
    buttons.add(button("e-mail", mail).icon("mail-send").onlyIf(m_kind.hasMail));
    buttons.add(button("$_term.afdrukken", [this] { print(); }).named("buttonAfdrukken").icon("document-print"));
    return buttons;
}

// The list

bool tmqweeg_consultatie::initvar()
{
    QPalette palette = browseWegingen->view()->palette();
    palette.setColor(QPalette::Base, browseBackground(0));
    palette.setColor(QPalette::AlternateBase, browseBackground(1));
    browseWegingen->view()->setPalette(palette);
    // The filter is passed explicitly, so a screen that lists everything without one also opens on
    // today.
    loaddata(todaysFilter());
    browseWegingen->setFocus();
    return true;
}

// An empty filter becomes today's, unless the screen lists everything unfiltered: then it stays
// empty and the shared period is cleared to match.
void tmqweeg_consultatie::loaddata(QString filter)
{
    if (filter.isEmpty() && m_kind.listsAllUnfiltered)
        appl.quendral_lijsten_filter_periode.clear();
    else if (filter.isEmpty())
        filter = todaysFilter();
    // Equal here, but they part later: printing can turn `dataFilter` into ".T." and deleting
    // empties it, while `m_listedFilter` keeps what the grid was loaded with.
    dataFilter = m_listedFilter = filter;
    // Must follow the lines above, since todaysFilter() and the clearing both change the shared
    // period.
    m_period = appl.quendral_lijsten_filter_periode;
    // With the search setting on, the narrowing survives a new filter and is applied to it as
    // well.
    if (!sysvar.qerna_consultatie_wegingen_zoeken)
        m_gridFilter.clear();
    // In an empty table this is the row id of a blank weighing. If the newest is 500, a weighing
    // stored later as 501 stays out of the grid until the next loaddata(), also when narrow()
    // rebuilds the rows.
    m_newestRow = Cursor<Weeg>().lastRecord().value_or(Weeg()).rowId();
    Cursor<Weeg2> open;
    open.where(col(&Weeg2::wg_status) != WeegStatus::Complete && col(&Weeg2::wg_transfer) == false);
    // Only the hint under an empty list needs this; on the Qerna line the query is not run.
    m_badgeWeighingsOpen = !m_kind.isQernaLine && open.first();
    showRows();
}

void tmqweeg_consultatie::showRows()
{
    showStatus("Querying ..");
    const bool isListed = reportingErrors([this] {
        Cursor<Row> rows(weighingsOf(m_listedFilter));
        rows.orderBy({descending(&Weeg::wg_nr)});
        applyPacedFilter(rows, m_gridFilter);
        // A bulk change must not reach a weighing that the user has never seen.
        rows.addFilter([newest = m_newestRow](const Record& wg) { return wg.rowId() <= newest; });
        GridSource listed(rows);
        listed.isComplete = true;
        browseWegingen->resetRows(listed);
    });
    // After a failure the grid is emptied. The rows of the previous filter would otherwise remain
    // while `dataFilter` already holds the new one, and the actions would reach other weighings
    // than those on view.
    if (!isListed)
        browseWegingen->resetRows(Cursor<Weeg>().where(Condition::never()));
    showStatus({});
}

void tmqweeg_consultatie::refreshed()
{
    const QString& sought = browseWegingen->ZoekStr();
    // Starts from the original caption each time, so search texts do not pile up: searching for AB
    // gives the caption followed by " <AB>".
    setTitle(sought.isEmpty() ? oldcaption() : oldcaption() + " <" + sought + '>');
}

bool tmqweeg_consultatie::keyPressed(const QKeyEvent& key)
{
    // Other screens leave both keys to tmqform. On the Qerna line an underscore does the same as
    // Ctrl+F2.
    if (!m_kind.isQernaLine || !(isKey(key, Qt::CTRL | Qt::Key_F2) || typedText(key) == "_"))
        return tmqform::keyPressed(key);
    narrow();
    return true;
}

void tmqweeg_consultatie::narrow()
{
    const QString filter = runForm(m_kind.filterform).text();
    // Tries the filter out before it is kept: one that cannot be read leaves the old narrowing and
    // the rows as they are.
    if (!reportingErrors([&] { weighingsOf(filter); }, translated("Index niet aangemaakt")))
        return;
    m_gridFilter = filter;
    showRows();
}

// What is done with the selection

void tmqweeg_consultatie::storedFilters()
{
    const QString current = dataFilter.isEmpty() ? everyWeighing : upperCase(dataFilter);
    // An empty answer means that nothing was chosen, and the list stays.
    if (const Value chosen = runForm(forms::conweegqerna_filters, {current}); !chosen.isEmpty())
        loaddata(chosen.text());
}

void tmqweeg_consultatie::print()
{
    if (dataFilter.isEmpty())
        dataFilter = everyWeighing;
    // Another screen or filter dialog may have left its own since.
    appl.quendral_lijsten_filter_periode = m_period;
    openForm(m_kind.printform, {dataFilter});
}

/// The ".T." that printing takes for want of a filter is no selection: it would stand for the whole table.
bool tmqweeg_consultatie::hasSelection() const
{
    const bool isSelected = !dataFilter.isEmpty() && dataFilter != everyWeighing;
    if (!isSelected)
        Dsp_Message(translated("Er is geen selectie. Stel eerst een filter in."));
    return isSelected;
}

void tmqweeg_consultatie::deleteSelection()
{
    // The checks run from left to right and stop at the first refusal, so neither question appears
    // without a selection.
    if (!hasSelection() || !confirm(KiesTaal("conweeg.Zeker schrappen")) ||
        !confirm(KiesTaal("conweeg.Alle wegingen worden verwijderd")))
        return;
    deleteWeighings(dataFilter);
    // The text would select nothing useful after the delete. On the Qerna line the list is not
    // reloaded, so delete and mail ask for a new filter first.
    dataFilter.clear();
    if (!m_kind.isQernaLine)
        loaddata();
}

void tmqweeg_consultatie::changeSelection()
{
    if (tmqweeg_consultatie_aanpassen dialog; runModal(dialog)) {
        // Passes the cursor of the grid and not the filter text, so the limit of `m_newestRow`
        // holds for the change too.
        applyBulkChange(dialog.change, browseWegingen->cursor());
        // Must precede loaddata(), which copies the shared period into `m_period` and would
        // otherwise adopt one left by another screen.
        appl.quendral_lijsten_filter_periode = m_period;
        loaddata(dataFilter);
    }
}

void tmqweeg_consultatie::declareSelection()
{
    if (!confirm(KiesTaal("conweeg.doorsturen vedizizu")))
        return;
    if (declareWeighings(dataFilter))
        showNotice(translated("doorsturen voltooid"));
    // Runs after a cancelled declaration as well, since some weighings may have got their number.
    // No filter is passed, so the screen returns to its unfiltered list.
    loaddata();
}

} // namespace quendral
