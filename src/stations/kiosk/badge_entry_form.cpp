// The touch badge entry terminal: a badge card's weighing order set up with large buttons, at the gate.

#include "devices/form_names.h"
#include "devices/forms/touch_choice.h"
#include "lib/interaction/messages.h"
#include "schema/codes/badges.h"
#include "schema/codes/weighing.h"
#include "stations/form_names.h"
#include "stations/kiosk/badge_entry.h"
#include "stations/kiosk/kiosk_form.h"
#include "ui/form/form_registry.h"
#include "ui/forms.h"

namespace quendral {
namespace {

// Transporters, products and load limits use this size; customers, suppliers and sites, whose
// captions join a name and a street, use the larger one below.
constexpr QSize listButton(150, 60);
constexpr QSize partyButton(160, 80);
const QString digits = "0123456789";

/// A touch page of the choices, with a title; the key chosen, or empty.
QString chooseFrom(const QList<KioskButton>& rows, QSize size, const QString& title = {})
{
    // The call returns once the page is closed. What comes back is the code given to addbutton,
    // not the caption, and the choose functions rely on that form.
    tmqtouchscreen page(size.width(), size.height());
    for (const KioskButton& row : rows)
        page.addbutton(row.caption, row.code);
    page.makescreen(title);
    runModal(page);
    return page.result().text();
}

// Shows the touch keyboard and waits for it. The badge number and the Cmr pass the digits as keys;
// the searches and the number plate pass {}. The text comes back untrimmed.
QString typed(const QString& keys, const QString& prompt)
{
    auto keyboard = createForm(forms::touchscreen_qerna_keyboard);
    runModal(*keyboard, {keys, 80, 60, prompt});
    return keyboard->result().text();
}

// Returns nothing, which lets the void methods below write "return tell(...)" to show a message
// and stop.
void tell(const EntryMessage& message)
{
    Dsp_Message(message.text, MessageKind::Error, message.title);
}

// The window around one BadgeEntry. Its controls copy nothing: their captions, lamps and
// visibility are functions that read the entry, so an action need only change the entry. The rules
// of the card stay in the functions of badge_entry.h; the state buttons alone set their field
// directly.
class touchscreen_badge_ingave final : public tmqform {
public:
    // Without a close button or control box, the user leaves through OK or Cancel.
    touchscreen_badge_ingave()
        : tmqform("Badge ingave", {.windowing = {.modal = true, .closable = false, .controlbox = false}})
    {
    }

private:
    // The lambdas of layout() hold this form and a reference to entry.record. Opening a card
    // assigns into that record and does not replace the object, so the reference stays good.
    BadgeEntry entry;

    Layout layout() override;
    bool initvar() override;

    tmqbutton& touch(const QString& caption, Action action) { return button(caption, std::move(action)).large(); }
    /// A choice: its lamp, red while its field is empty, the button, and the button that empties it.
    Layout choice(EntryButton BadgeEntry::*shown, const QString& name, Action choose, const QString& resetCaption,
                  EntryReset reset);
    // A button of a group of which one is current. Its own caption is empty because the whole text
    // is worked out when shown: "✓ Aanvoer" while chosen, "Aanvoer" otherwise. The mark is added
    // after translating, so that the word alone is looked up.
    tmqbutton& marked(const QString& caption, std::function<bool()> chosen, Action action)
    {
        return touch("", std::move(action)).captionValue([caption, chosen = std::move(chosen)] {
            return (chosen() ? "✓ " : "") + translated(caption);
        });
    }

    QString own_getbadgecode() { return typed(digits, "Badgecode ").trimmed(); }
    void own_save();
    void direction(int soort);
    void chooseCustomer();
    void chooseSupplier();
    void chooseSite();
};

// Takes a pointer to the member rather than its present value, so lamp and caption follow later
// changes. The name is the stem of the three control names: "Werf" gives "ledWerf", "btWerf" and
// "btResetWerf".
Layout touchscreen_badge_ingave::choice(EntryButton BadgeEntry::*shown, const QString& name, Action choose,
                                        const QString& resetCaption, EntryReset reset)
{
    return Across{
        lamp("", [this, shown] { return (entry.*shown).filled; }).named("led" + name),
        touch("", std::move(choose)).captionValue([this, shown] { return (entry.*shown).caption; }).named("bt" + name),
        touch(resetCaption, [this, reset] { resetEntry(entry, reset); }).named("btReset" + name)};
}

Layout touchscreen_badge_ingave::layout()
{
    Badges& r = entry.record;
    // The first row is written out instead of using choice(), since it has two buttons for two
    // fields and shows one at a time. Before a party is known neither of them shows.
    Matrix choices{QStringList{"", "", ""},
                   Across{lamp("", [this] { return entry.customer.filled; }).named("ledKlant"),
                          // One of the two shows, by the party of the direction.
                          Across{touch("", [this] { chooseCustomer(); })
                                     .captionValue([this] { return entry.customer.caption; })
                                     .visibleWhen([this] { return entry.party == "K"; })
                                     .named("btKlant"),
                                 touch("", [this] { chooseSupplier(); })
                                     .captionValue([this] { return entry.supplier.caption; })
                                     .visibleWhen([this] { return entry.party == "L"; })
                                     .named("btLeverancier")},
                          touch("", [this] {
                              // Empties more than the party: resetEntry takes the site and the
                              // transporter along.
                              resetEntry(entry, EntryReset::Party);
                          }).captionFrom([this] {
                                // Worked out again from the party, because a change of direction
                                // can turn a customer into a supplier.
                                return QString(entry.party == "L" ? "Reset Lev." : "Reset Klnt");
                            }).named("btResetKlant")}};
    choices.add(choice(
        &BadgeEntry::site, "Werf", [this] { chooseSite(); }, "Reset Werf", EntryReset::Site));
    choices.add(choice(
        &BadgeEntry::transporter, "Transporteur",
        [this] {
            // The search text is asked before the list is built, so the keyboard closes before the
            // touch page opens.
            const QString part =
                typed({}, entryMessageText(entry, "Transporteur bevat ", "Données transporteur contiennent "));
            chooseEntryTransporter(entry, chooseFrom(entryTransporters(part), listButton));
        },
        "Reset transp", EntryReset::Transporter));
    // The list is read at each press, so it follows the direction that the card has at that
    // moment.
    choices.add(choice(
        &BadgeEntry::product, "Product",
        [this] { chooseEntryProduct(entry, chooseFrom(entryProducts(entry), listButton)); }, "Reset Prod",
        EntryReset::Product));
    choices.add(choice(
        &BadgeEntry::weight, "Gewicht",
        [this] { chooseEntryLoadLimit(entry, chooseFrom(entryLoadLimits(), listButton)); }, "Reset gew",
        EntryReset::Weight));
    choices.add(choice(
        &BadgeEntry::cmr, "Cmr", [this] { typeEntryCmr(entry, typed(digits, "Cmr ")); }, "Reset Cmr", EntryReset::Cmr));
    choices.add(choice(
        &BadgeEntry::plate, "Nrplaat",
        [this] { typeEntryPlate(entry, typed({}, entryMessageText(entry, "Nummerplaat ", "Plaque  "))); },
        "Reset Nrplaat", EntryReset::Plate));
    // Directions go through direction(), because they also empty other choices; the three states
    // below touch nothing but bd_toestand. A card whose state is none of the three shows no mark
    // there.
    return Column{
        Across{marked(
                   "Aanvoer", [&r] { return r.bd_soort == Soort::Aanvoer; }, [this] { direction(Soort::Aanvoer); })
                   .named("btAanvoer"),
               marked(
                   "Afvoer", [&r] { return r.bd_soort == Soort::Afvoer; }, [this] { direction(Soort::Afvoer); })
                   .named("btAfvoer")},
        choices,
        Across{marked(
                   "Vrij", [&r] { return r.bd_toestand == Toestand::Free; }, [&r] { r.bd_toestand = Toestand::Free; })
                   .named("btVrij"),
               marked(
                   "1X", [&r] { return r.bd_toestand == Toestand::Once; }, [&r] { r.bd_toestand = Toestand::Once; })
                   .named("bt1X"),
               marked(
                   "Continu", [&r] { return r.bd_toestand == Toestand::Continuous; },
                   [&r] { r.bd_toestand = Toestand::Continuous; })
                   .named("btContinu")},
        Buttons{
            touch("OK", [this] { own_save(); }).primary().enabledWhen([this] { return entry.okEnabled; }).named("btOk"),
            cancelButton().large().named("btCancel")}};
}

// Takes the badge number from the first parameter, or asks for it when that is blank. Without a
// number it returns false before any card is loaded.
bool touchscreen_badge_ingave::initvar()
{
    QString number = parameter(1).text().trimmed();
    if (number.isEmpty())
        number = own_getbadgecode();
    if (number.isEmpty())
        return false;
    // A message does not stop the form: it is shown after the title is set, and true is returned,
    // so that the user can still choose a direction on a card that has none.
    const auto message = openBadgeEntry(entry, number);
    setTitle(translated("Badge ingave") + " - BADGE : " + entry.record.bd_code.trimmed());
    if (message)
        tell(*message);
    return true;
}

void touchscreen_badge_ingave::direction(int soort)
{
    // The card has already changed when a message comes back; the message tells of a wrong setting
    // and undoes nothing.
    if (const auto message = setEntryDirection(entry, soort))
        tell(*message);
}

// Asks for a part of the customer's data, lists the matches and puts the chosen one on the card.
// Leaving the touch page without a choice keeps the customer that was there.
void touchscreen_badge_ingave::chooseCustomer()
{
    const QString part = typed({}, entryMessageText(entry, "Klantinformatie bevat ", "Données client contiennent "));
    const QList<KioskButton> customers = entryCustomers(part);
    // noEntryParty changes the card before its message is shown, so the buttons are already
    // emptied behind the box.
    if (customers.isEmpty())
        return tell(noEntryParty(entry));
    chooseEntryCustomer(entry, chooseFrom(customers, partyButton,
                                          entryTitleText(entry, "Selecteer een klant", "sélectionner un client")));
}

// Suppliers are listed without a search first, so an empty list means that none is marked for the
// touch display.
void touchscreen_badge_ingave::chooseSupplier()
{
    const QList<KioskButton> suppliers = entrySuppliers();
    if (suppliers.isEmpty())
        return tell(noEntryParty(entry));
    chooseEntrySupplier(entry,
                        chooseFrom(suppliers, partyButton,
                                   entryTitleText(entry, "Selecteer een leverancier", "sélectionner un fournisseur")));
}

void touchscreen_badge_ingave::chooseSite()
{
    std::optional<EntryMessage> message;
    const QList<KioskButton> sites = own_setwerfqry(entry, message);
    // The message goes first, since the list is empty in that case too. An empty list without a
    // message means a card without a usable direction, and the press then does nothing.
    if (message)
        return tell(*message);
    if (sites.isEmpty())
        return;
    chooseEntrySite(
        entry, chooseFrom(sites, partyButton, entryTitleText(entry, "Selecteer een werf", "sélectionner un chantier")));
}

/// Saves the card and closes; a card that another holds is left to him, and the user may try again.
void touchscreen_badge_ingave::own_save()
{
    // The form stays open with the entry unchanged, so pressing OK again simply tries for the lock
    // once more.
    if (!saveBadgeEntry(entry)) {
        Dsp_Message(translated("record in gebruik"), MessageKind::Error);
        return;
    }
    accept();
}

} // namespace

void registerBadgeEntry()
{
    registerForm<touchscreen_badge_ingave>(forms::touchscreen_badge_ingave, {"000001"});
}

} // namespace quendral
