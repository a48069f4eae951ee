/*
 * Gives the office its windows on the buffer of badge weighings (`Weeg2`): copying them to the
 * weighing file (`Weeg`), listing, deleting, moving to another badge and printing. Each copy goes
 * through `importWeighing()`, whether the dialog takes the whole buffer or a list takes its
 * current row. The two lists share `BufferList`, which keeps the grid and the row actions, while
 * each supplies its rows by its own `read()`. The rows shown are a snapshot, so an action looks
 * its weighing up again by code and then fills the grid anew. `wg_transfer` tells the copied
 * weighings from those still waiting.
 */
#include "stations/handover/buffer_forms.h"

#include "lib/appl/appl.h"
#include "lib/interaction/progress.h"
#include "lib/numbering/counters.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/lock.h"
#include "platform/expr/filter.h"
#include "printing/print_forms.h"
#include "schema/badges.h"
#include "schema/chauffeur.h"
#include "schema/codes/weighing.h"
#include "schema/weeg2.h"
#include "stations/form_names.h"
#include "weighing/form_names.h"
#include "weighing/rules/records/labels.h"

#include <QTableView>

namespace quendral {
namespace {

/// Copies a row as it is now, since the lanes go on meanwhile. It keeps the code and number of its ticket, also when
/// its copy needs others.
void importWeighing(Weeg2 row)
{
    transaction([&] {
        claimCounters();
        // The row came from a cursor or a lookup and may have changed since. As `row` is a copy of
        // the caller's, the fresh values land here only, and `copyFrom()` below works from them.
        // If the reread fails, nothing is inserted.
        if (!reread(row))
            return;
        Weeg copy;
        copy.copyFrom(row);
        appl.insert_weeg(copy);
    });
}

/// Copies (inlezen: to read in) all complete weighings of the buffer into the weighing file.
class ImportDialog final : public tmqform {
public:
    ImportDialog() : tmqform("Inlezen Badgewegingen", {.windowing = {.modal = true}}) {}

private:
    Layout layout() override
    {
        tmqbutton& start = okButton(importAll);
        start.setCaption("&Start");
        return Column{label("Hiermee kan u de wegingen die via de automatische badge werden uitgevoerd inlezen op het "
                            "algemene weegbestand")
                          .wrap()
                          .width(56),
                      Buttons{start, cancelButton()}};
    }

    // Each weighing gets a transaction of its own through `importWeighing()`, so one long import
    // is not a single unit that succeeds or fails as a whole.
    static void importAll()
    {
        Cursor waiting(Weeg2::import);
        Progress progress(translated("Inlezen Badgewegingen"), waiting.count());
        for (const Weeg2& weighing : waiting.all()) {
            importWeighing(weighing);
            // Asked after the copy, so a stop never cuts a weighing in half. If `step()` returns
            // false at the third of ten, three have been handled and seven stay as they were.
            if (!progress.step())
                break;
        }
    }
};

/// What the two lists of the weighings that have not been copied share. They show the buffer as it was last read.
class BufferList : public tmqform {
protected:
    explicit BufferList(const QString& caption) : tmqform(caption, {.windowing = {.borderstyle_sizeable = true}}) {}

    // The rows for the grid, read afresh at each call. It is called from `list()` and `requery()`,
    // not from the constructor, where the derived version could not be reached yet.
    virtual MemoryTable read() const = 0;

    // To be called from the `layout()` of the derived list: it fills the grid for the first time
    // and sets `m_grid`, on which the row actions rely.
    tmqbrowse& list(GridColumns columns) { return grid(read(), std::move(columns)).as(m_grid).lines(14); }
    void requery() { m_grid->resetRows(read()); }

    /// Of the current row; null without one.
    Value current(const QString& field) const
    {
        const auto row = m_grid->currentRow();
        return row ? row->record().get(field) : Value();
    }

    void importRow()
    {
        if (const auto weighing = selected(); weighing && Lock::tryTake(*weighing))
            importWeighing(*weighing);
        requery();
    }

    // The question comes before the lock, so no record stays locked while the user thinks. Without
    // a row there is no question, and after a refusal the grid keeps its snapshot.
    void deleteRow()
    {
        auto weighing = selected();
        if (!weighing || !confirm(KiesTaal("_SYSTEEM.Wilt u zeker dit record schrappen")))
            return;
        // The named lock lasts until the removal is done. Without a lock the row stays, and the
        // requery below still shows its present state.
        if (const auto lock = Lock::tryTake(*weighing))
            remove(*weighing);
        requery();
    }

    // Passes nothing on: the print form has its own selection, so neither the current row nor a
    // filter of the list affects what is printed.
    static void print() { openForm(forms::prtweegbadge); }

    // Null until `list()` has run; `current()` and `requery()` use it without a check.
    tmqbrowse* m_grid = nullptr;

private:
    /// By its code: two firms may use the same weighing number.
    std::optional<Weeg2> selected() const
    {
        // Neither list has a column for `wg_code`. It comes from the record behind the row, so
        // `read()` must go on delivering it.
        return m_grid->hasRow() ? find(Weeg2::code, current("wg_code").text()) : std::nullopt;
    }
};

/// The buffer, newest first, with the weights of the current row.
class BufferConsultation final : public BufferList {
public:
    BufferConsultation() : BufferList("Consultatie badgewegingen")
    {
        windowing.preferredSize = {1280, 520};
        // Ctrl+F2 asks for a filter. The answer "EXIT" is a signal and not a filter: it becomes an
        // empty one, which lifts the restriction.
        onKey(Qt::CTRL | Qt::Key_F2, [this] {
            const QString answer = runForm(forms::fltweegqerna).toString().trimmed();
            restrictTo(answer == "EXIT" ? QString() : answer);
        });
    }

private:
    QString m_filter;

    Layout layout() override
    {
        // Hands over a function instead of a value, so that the box can follow the current row. It
        // captures `field` by copy because it outlives this call.
        const auto value = [this](const QString& caption, const char* field, int width) -> tmqtextbox& {
            return shown(caption, [this, field] { return current(field); }).named(field).width(width);
        };
        const Column weighings{Across{value("$_term.eerste weging", "wg_wg1a", 8).unit("kg"),
                                      value("", "wg_wg1adat", 10), value("", "wg_wg1auur", 8)},
                               Across{value("$_term.tweede weging", "wg_wg2a", 8).unit("kg"),
                                      value("", "wg_wg2adat", 10), value("", "wg_wg2auur", 8)}};
        return Column{list(columns())
                          .headerclick_sort()
                          .columnorders_save()
                          .textColour([](const Record& row) { return browseColor(bufferStateOf(row)); })
                          .onChosen([this] { changeBadge(); }),
                      // The results stand beside the weights as far as the window's width goes, and below them
                      // on a narrow screen.
                      Columns{weighings, value("$_term.bruto", "wg_bruto", 8).unit("kg"),
                              value("$_term.tarra", "wg_tarra", 8).unit("kg"),
                              value("$_term.netto", "wg_netto", 8).unit("kg")},
                      Buttons{button("$_term.importeren", [this] { importRow(); }).icon("document-import"),
                              button("$_term.schrappen", [this] { deleteRow(); }).icon("edit-delete"),
                              button("$_term.afdrukken", print).icon("document-print"),
                              button("Refresh", [this] { restrictTo({}); }).icon("view-refresh"),
                              button("$_term.afsluiten", [this] { nvexit(); }).cancels()}};
    }

    static GridColumns columns()
    {
        const QString info = sysvar.weeg_scherm_N_info1[Soort::Aanvoer];
        // `ch_naam` is no field of the weighing: the second join in `read()` adds it. Several
        // captions come from the settings, and a blank one for the info field falls back to "Info
        // 1".
        GridColumns all{column("$_term.weging", "wg_nr"),
                        column("$_term.nrplaat", "wg_nrplaat").width(10),
                        column(sysvar.weeg_scherm_klant, "wg_klnam").width(16),
                        column("$_term.produkt", "wg_prod").width(10),
                        column("$_term.produkt", "wg_prnam").width(12),
                        column(sysvar.weeg_scherm_leverancier, "wg_lvnam").width(10),
                        column("$_term.transporteur", "wg_trnam").width(12),
                        column(sysvar.weeg_scherm_herkomst, "wg_hkwerf").width(12),
                        column(sysvar.weeg_scherm_bestemming, "wg_bswerf").width(12),
                        column(isBlank(info) ? "Info 1" : info, "wg_info1").width(8),
                        column("$_term.badge", "wg_badge"),
                        column("$_term.chauffeur", "ch_naam").width(12)};
        if (sysvar.qerna_consultatie_wegingen_zoeken)
            std::ranges::for_each(all, &GridColumn::createindex);
        return all;
    }

    // Needs the grid, so the layout must have been built. Only the backgrounds are set here; the
    // text colour of a row follows its state.
    bool initvar() override
    {
        QPalette stripes = m_grid->view()->palette();
        stripes.setColor(QPalette::Base, browseBackground(1));
        stripes.setColor(QPalette::AlternateBase, browseBackground(2));
        m_grid->view()->setPalette(stripes);
        return true;
    }

    void refreshed() override
    {
        // Starts from `oldcaption()` each time, so that search texts do not pile up: searching for
        // "abc" gives "Consultatie badgewegingen <abc>", and an empty search restores the plain
        // title.
        const QString& sought = m_grid->ZoekStr();
        setTitle(sought.isEmpty() ? oldcaption() : QString("%1 <%2>").arg(oldcaption(), sought));
    }

    MemoryTable read() const override
    {
        showStatus(translated("Querying .."));
        // Clears the status line on every way out, also when the query throws.
        const auto done = qScopeGuard([] { showStatus({}); });
        Cursor rows(Weeg2::pending);
        applyFilter(rows, m_filter);
        // Goes from the weighing to its badge and from the badge to its driver. Left joins keep a
        // weighing whose badge or driver is not found; it then merely has no driver's name.
        return Query(rows)
            .leftJoin(Badges::badge, {&Weeg2::wg_badge}, {&Badges::bd_chauffeur})
            .leftJoin(Chauffeur::code, {&Badges::bd_chauffeur}, {&Chauffeur::ch_naam})
            .run("sqlWeeg2");
    }

    // The filter stays in force for the requery after an import, a deletion or a change of badge.
    // The Refresh button passes an empty one, so it lifts the filter as well as reading again.
    void restrictTo(const QString& filter)
    {
        m_filter = filter;
        requery();
    }

    void changeBadge()
    {
        if (runForm(forms::weeg_badge_consultatie_update, {current("wg_code")}) == Value("Ok"))
            requery();
    }
};

/// The short list of the buffer, in the order of arrival.
class OpenBufferList final : public BufferList {
public:
    OpenBufferList() : BufferList("Consultatie openstaande badgewegingen") {}

private:
    Layout layout() override
    {
        // Complete weighings are green and all others red. The text is always black, whatever the
        // state.
        const auto background = [](const Record& row) {
            return bufferStateOf(row) == WeighingState::Complete ? QColor(128, 255, 128) : QColor(255, 128, 128);
        };
        return Column{list({column("BADGENR", "wg_badge"), column("WEEGNR", "wg_nr"), column("DATUM", "wg_datum"),
                            column("TIJD", "wg_wg1auur"), column("GEWICHT", "wg_wg1a"), column("GEWICHT 2", "wg_wg2a"),
                            column("NRPLAAT", "wg_nrplaat").width(11), column("KLANT", "wg_klnam").width(26),
                            column("LEVERANCIER", "wg_lvnam").width(20)})
                          .backColour(background)
                          .textColour([](const Record&) { return QColor(Qt::black); }),
                      Buttons{button("Weging importeren", [this] { importRow(); }).icon("document-import"),
                              button("Weging schrappen", [this] { deleteRow(); }).icon("edit-delete"),
                              button("Afdrukken", print).icon("document-print"),
                              button("&Ok", [this] { nvexit(); }).cancels()}};
    }

    // Looks only at the transfer mark, not at the status, so a complete weighing stays listed
    // until it is marked as transferred.
    MemoryTable read() const override
    {
        return Query(Cursor<Weeg2>().where(col(&Weeg2::wg_transfer) == false)).run("sqlWeeg2");
    }
};

/// Puts a weighing of the buffer, given by its code, on another badge. Its result is "Ok" only when that was stored.
class ChangeBadgeDialog final : public tmqform {
public:
    // The result is "Cancel" from the start, so every way out that does not reach the end of
    // `store()` leaves the calling list as it is.
    ChangeBadgeDialog() : tmqform("Aanpassen badgeweging", {.windowing = {.modal = true}}) { setResult("Cancel"); }

private:
    QString sel_badgecode;

    std::optional<Weeg2> weighing() const { return find(Weeg2::code, parameter(1).text()); }

    Layout layout() override
    {
        // A code that is not found gives an empty field instead of an error; `store()` then
        // refuses it.
        sel_badgecode = weighing().value_or(Weeg2()).wg_badge;
        return Column{field("Badgecode", sel_badgecode).named("sel_badgecode").width(10),
                      okCancel([this] { return passes(store()); })};
    }

    // Returns the text of the refusal, or an empty string once stored, for `passes()` to judge.
    QString store()
    {
        auto row = weighing();
        // Looked up again because the weighing may have been deleted or copied while the dialog
        // was open. Both cases get the same message.
        if (!row || row->wg_transfer)
            return translated("De weging staat niet meer in de lijst");
        const auto lock = Lock::tryTake(*row);
        if (!lock)
            return translated("Record in gebruik !");
        // The width comes from the field definition, not from the text box. The consultation finds
        // the driver through this code, so it has to match the badge's own.
        row->wg_badge = NullLead(sel_badgecode, fieldOf(&Weeg2::wg_badge).width);
        update(*row);
        setResult("Ok");
        return {};
    }
};

// Prints the buffer as a list. With the boxes as they start, it holds the incomplete weighings of
// today that were not imported.
class BufferPrint final : public tmqmultiprint {
public:
    BufferPrint() : tmqmultiprint("Afdrukken badgewegingen")
    {
        bestandscode = "WEG";
        lists = {{"Lijst badgewegingen", "weeg_lijst_badgewegingen"}};
        orders = {{"Weegnr", {&Weeg2::wg_nr}}, {"Klantnaam", {&Weeg2::wg_klnam}}, {"Badgecode", {&Weeg2::wg_badge}}};
    }

private:
    bool m_openOnly = true;
    bool m_todayOnly = true;
    bool m_importedToo = false;

    Layout selectie() override
    {
        return Column{check("Enkel openstaande wegingen", m_openOnly).named("openstaand"),
                      check("Enkel wegingen van vandaag tonen", m_todayOnly).named("vandaag"),
                      check("Ook reeds geïmporteerde wegingen tonen", m_importedToo).named("import")};
    }

    ReportData rows() override
    {
        Cursor<Weeg2> buffer;
        // Open means not complete here, unlike in the short list. To see imported weighings that
        // are complete, the user must clear this box as well as tick the last one.
        if (m_openOnly)
            buffer.where(col(&Weeg2::wg_status) != WeegStatus::Complete);
        // Goes by the date of the first weighing: a truck weighed in yesterday evening and out
        // this morning is left out while this box is ticked.
        if (m_todayOnly)
            buffer.where(col(&Weeg2::wg_wg1adat) == today());
        if (!m_importedToo)
            buffer.where(col(&Weeg2::wg_transfer) == false);
        return gather(query(buffer));
    }
};

} // namespace

// The lists open the print form and the badge dialog by these names, so this must have run before
// their buttons are used.
void registerBufferForms()
{
    registerForm<ImportDialog>(forms::readbadgewg);
    registerForm<BufferConsultation>(forms::weeg_badge_consultatie);
    registerForm<OpenBufferList>(forms::conbdweeg);
    registerForm<ChangeBadgeDialog>(forms::weeg_badge_consultatie_update, {""});
    registerForm<BufferPrint>(forms::prtweegbadge);
}

} // namespace quendral
