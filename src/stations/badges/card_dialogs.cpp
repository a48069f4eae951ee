/*
 * Two small dialogs around one badge card. The first sets the state of a card found by its badge
 * number and hands that state back to its caller; while someone else holds the record, it keeps
 * trying. The second edits the card's list of sites and is registered twice, for origins and for
 * destinations, which share one table and differ by a type letter. Both take their card from
 * parameter 1.
 */
#include "platform/base/clock.h"
#include "platform/db/lock.h"
#include "schema/badgeloc.h"
#include "schema/badges.h"
#include "schema/bestem.h"
#include "schema/codes/badges.h"
#include "schema/herkomst.h"
#include "stations/badges/badge_forms.h"
#include "stations/form_names.h"
#include "ui/data_forms.h"
#include "ui/detail/lines.h"

namespace quendral {
namespace {

/// Asks (opvragen) which state a card gets that was presented at the issuing desk. Its result is that state.
class BadgeStateDialog final : public tmqform {
public:
    BadgeStateDialog() : tmqform("Badgestatus wijzigen", {.windowing = {.modal = true, .closable = false}}) {}

private:
    QString badgecard;
    int badgestatus = Toestand::Free;
    // Set by store() when the record was locked; it shows the message and lets the timer try
    // again.
    bool m_waitsForLock = false;

    Layout layout() override
    {
        return Column{shown("$_term.badge", [this] { return badgecard; }).width(8),
                      options("$_term.status", badgestatus, {"Vrij", "Wegen", "Continu"}).named("badgestatus"),
                      label([this] { return m_waitsForLock ? translated("Record in gebruik !") : QString(); })
                          .named("lblLocked")
                          .tone(Tone::Bad),
                      Buttons{button("O.K.", [this] { store(); }).named("btOk").primary().byDefault()}};
    }

    bool initvar() override
    {
        badgecard = parameter(1).toString();
        const auto card = find(Badges::badge, badgecard);
        badgestatus = card ? card->bd_toestand : Toestand::Free;
        // Does nothing until O.K. has met a lock. Each retry then stores the state that is
        // selected at that moment, so the user can still change the choice while waiting.
        every(5s, [this] {
            if (m_waitsForLock)
                store();
        });
        return card.has_value();
    }

    // Ignores requests to close, so that the caller gets a state; the way out is store().
    void closeRequested() override {}

    void store()
    {
        // Read again, because the card may have changed or gone since the dialog opened. If it is
        // gone, the dialog ends without a result.
        auto card = find(Badges::badge, badgecard);
        if (!card)
            return nvexit();
        // Does not wait for the lock. The lock lives until the end of this function and so covers
        // the update below.
        const auto lock = Lock::tryTake(*card);
        m_waitsForLock = !lock;
        if (m_waitsForLock)
            return;
        card->bd_toestand = badgestatus;
        update(*card, OnConflict::Overwrite);
        accept(badgestatus);
    }
};

/// The origins or the destinations from which the driver of one card may choose. It takes the card's code.
class BadgeSitesDialog final : public tmqform {
public:
    BadgeSitesDialog(const QString& caption, const char* type, const QString& keyCaption, const Lookup& sites)
        : tmqform(caption, {.windowing = {.modal = true}}), m_keyCaption(keyCaption), m_sites(sites)
    {
        // Keeps the two uses apart: the "H" dialog does not show the "B" lines of the same card,
        // nor the reverse.
        lines.where(&Badgeloc::bl_type, type);
        // A line without a site offers the driver nothing: Ok on a blank last line adds no other, and no blank line
        // is stored.
        lines.linefilter(hasNoSite);
        lines.new_before([this] { return lines.count() == 0 || !hasNoSite(lines[lines.count() - 1]); });
    }

private:
    static bool hasNoSite(const Badgeloc& line) { return line.bl_locatie.trimmed().isEmpty(); }

    const QString m_keyCaption;
    // A reference, so the lookup that is passed in must outlive the dialog.
    const Lookup& m_sites;
    Lines<Badgeloc> lines{&Badgeloc::bl_badge, [this] { return parameter(1); }, &Badgeloc::bl_code};
    tmqkeyinput* naam = nullptr;

    Layout layout() override
    {
        // Choosing a site copies its description into `bl_werf`, so the line carries the name as
        // well as the code.
        const Column fields{
            key(m_keyCaption, lines->bl_locatie, m_sites).as(naam).named("naam").withoutDescription().changed([this] {
                lines->bl_werf = m_sites.descriptionOf(naam->record());
            }),
            field(lines->bl_werf)};
        return Column{detail(lines, {column("Code", &Badgeloc::bl_locatie), column(&Badgeloc::bl_werf)}, fields)
                          .named("namen")
                          .lines(8)
                          .allowinsert(false),
                      Buttons{button("$_term.afsluiten", [this] { closeRequested(); }).named("btnClose")}};
    }

    bool initvar() override
    {
        lines.requery();
        return true;
    }

    void closeRequested() override
    {
        // The button and the window's own closing both end here. The line being edited goes to the
        // buffer first, then the lines are stored; if either step fails, the dialog stays open
        // with what was typed.
        if (writebuffer() && attempt([this] { lines.storeview(); }))
            nvexit();
    }
};

} // namespace

void registerBadgeDialogs()
{
    registerForm<BadgeStateDialog>(forms::badgestatusopvragen, {"000001"});
    // One class serves both forms, and its constructor needs arguments, hence a factory for each.
    // The letter given here must stay the one under which the lines are stored.
    registerForm(forms::badgeherkomst,
                 [] { return std::make_unique<BadgeSitesDialog>("Herkomsten", "H", "Herkomst", Herkomst::lookup); },
                 {"000001"});
    registerForm(forms::badgebestem,
                 [] { return std::make_unique<BadgeSitesDialog>("Bestemmingen", "B", "Bestem", Bestem::lookup); },
                 {"000002"});
}

} // namespace quendral
