// The forms that the actions of the full customer form open: status, numbers, prices, discounts and one interest.

#include "lib/appl/appl.h"
#include "lib/appl/code_lists.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "masterdata/customers/customer_file.h"
#include "masterdata/form_names.h"
#include "masterdata/parties/parties.h"
#include "masterdata/parties/party_fields.h"
#include "masterdata/parties/status_change.h"
#include "platform/base/clock.h"
#include "platform/db/lock.h"
#include "schema/agpx.h"
#include "schema/bezoeken.h"
#include "schema/codes/parties.h"
#include "schema/f_grpx.h"
#include "schema/f_kapx.h"
#include "schema/f_klkor.h"
#include "schema/f_kppx.h"
#include "schema/f_oprpx.h"
#include "schema/klant_log.h"
#include "schema/klpx.h"
#include "schema/weeg.h"
#include "ui/data_forms.h"

namespace quendral {
namespace {

/// Gives a range of customers another status.
struct CustomerStatus {
    using Row = Klpx;
    // These members are what PartyStatusChange needs to know about customers: the texts, the list
    // of statuses, the field that holds the status and how a changed record is stamped.
    static constexpr const char* fromCaption = "Van klant";
    static constexpr const char* toCaption = "Tot klant";
    static constexpr const char* question = "Wenst u de status van %1 klant(en) aan te passen ?";
    static CodeList& statuses() { return lists::tklstatus; }
    // Leaves out the customers that already have the new status, so they need not be written
    // again.
    static auto otherStatus(const QString& status) { return col(&Klpx::kl_klstatus) != status; }
    static QString& status(Klpx& customer) { return customer.kl_klstatus; }
    static void stamp(Klpx& customer) { stampCustomer(customer); }
};

/// Gives a customer another number, with its addresses, contacts, visits, prices and log. Only a customer that no
/// weighing, document or booking names can move, since those keep the number.
class Renumbering final : public tmqform {
public:
    Renumbering() : tmqform("Aanpassen Nummers") { windowing.modal = true; }

private:
    QString from, to;

    Layout layout() override
    {
        return Column{key("Klant", from, Klpx::lookup).named("keyVan"),
                      field("Nieuw nummer", to).named("nieuw").mask("999999"), okCancel([this] { return renumber(); })};
    }

    // The first parameter is the customer that the form starts with; the user can still pick
    // another in the key field.
    bool initvar() override
    {
        from = parameter(1).toString();
        return true;
    }

    // Runs the checks first and writes only when all of them pass. Each refusal hands its message
    // to passes and leaves the tables untouched.
    bool renumber()
    {
        // Padded before the checks, so that 123 is looked up and stored as 000123.
        to = to.trimmed().rightJustified(6, u'0');
        // An empty number has become 000000 by now, so the test for 0 refuses it, and letters as
        // well, since they convert to 0.
        if (from.isEmpty() || to.trimmed().toInt() == 0)
            return passes(KiesTaal("_SYSTEEM.VERPLICHT VELD NIET INGEVOERD"));
        // This also refuses the customer's own present number.
        if (exists(Klpx::code, to))
            return passes(translated("Klant %1 bestaat reeds").arg(to));
        if (QString reason = reasonToKeepCustomer(from); !reason.isEmpty())
            return passes(reason);
        if (!Cursor<Weeg>().where(col(&Weeg::wg_klt) == from).isEmpty())
            return passes(translated("Er zijn reeds wegingen van deze klant"));
        // One transaction for the customer and everything linked to it, so that the number cannot
        // change in some tables and stay in others.
        transaction([this] {
            auto customer = find(Klpx::code, from).value();
            customer.kl_cod = to;
            update(customer);
            // The rows are read in full before the first is written. The update changes the very
            // field by which the cursor selects them, so stepping through a live cursor could skip
            // rows.
            const auto move = [this](auto cursor, auto link) {
                for (auto& line : cursor.all()) {
                    line.*link = to;
                    update(line);
                }
            };
            // Each line names an index that starts with the customer number and the field that
            // holds it. A linked table without a line here would keep the old number.
            move(Cursor(F_kapx::adres).range(from), &F_kapx::ka_ref);
            move(Cursor(F_kppx::klant).range(from), &F_kppx::kp_ref);
            move(Cursor(Bezoeken::code).range(from), &Bezoeken::bz_klant);
            move(Cursor(F_oprpx::code).range(from), &F_oprpx::op_klt);
            move(Cursor(Klant_log::code).range(from), &Klant_log::kl_klant);
            move(Cursor(F_klkor::groep).range(from), &F_klkor::kk_klt);
        });
        return true;
    }
};

/// Raises or lowers the special prices of a customer by a percentage; the price before each is kept.
class PriceUpdate final : public tmqform {
public:
    PriceUpdate() : tmqform("Update klantprijzen") { windowing.modal = true; }

private:
    QString customer;
    Decimal percentage;

    Layout layout() override
    {
        return Column{key("Klant", customer, Klpx::lookup).named("klant").readOnly(),
                      field("Percentage", percentage).named("percentage").unit("%"),
                      okCancel([this] { return change(); })};
    }

    bool initvar() override
    {
        customer = parameter(1).toString();
        return true;
    }

    // Reads the prices before asking, so that the question can give their number. Refusing returns
    // false and changes nothing.
    bool change()
    {
        // Prices of zero are left out: a percentage does not change them, and their history would
        // shift for nothing.
        std::vector<F_oprpx> prices =
            Cursor(F_oprpx::code).range(customer).where(col(&F_oprpx::op_prijs) != Decimal()).all();
        // With no percentage or no prices there is nothing to ask or write, and that counts as
        // done.
        if (percentage == Decimal() || prices.empty())
            return true;
        if (!confirm(prices.size() == 1 ? translated("Wenst u 1 prijs aan te passen ?")
                                        : translated("Wenst u %1 prijzen aan te passen ?").arg(prices.size())))
            return false;
        transaction([&] {
            for (F_oprpx& price : prices) {
                // The history moves from the oldest place to the newest, each price with its date.
                // In the reverse order the current price would end up in all the older places.
                // With prices 10, 9.50 and 9 and a rise of 5%, the row ends as 10.50, 10 and 9.50,
                // and the 9 is dropped.
                price.op_prijs3 = price.op_prijs2;
                price.op_dat3 = price.op_dat2;
                price.op_prijs2 = price.op_prijs;
                price.op_dat2 = price.op_dat;
                // A negative percentage lowers the price. The result keeps four decimals: 12.3456
                // raised by 2.5% is 12.65424, stored as 12.6542.
                price.op_prijs = (price.op_prijs * (100 + percentage) / 100).rounded(4);
                price.op_dat = today();
                update(price);
            }
        });
        return true;
    }
};

/// The discounts of one customer per article group.
class GroupDiscounts final : public tmqdataform {
public:
    // Navigation is off and the key is read-only, so the form stays with the customer it was
    // opened for.
    GroupDiscounts() : tmqdataform("Beheer klantkortingen", Klpx::lookup, {.actions = {.allownavigate = false}})
    {
        // The test looks at the article group alone, so a line with percentages but no group is
        // matched too.
        m_lines.lastlinefilter([](const F_klkor& kk) { return kk.kk_grc.isEmpty(); });
    }

private:
    Klpx& r = bind<Klpx>();
    // Tied to the customer number in r, so r has to be declared before it: members are initialised
    // in the order of declaration.
    Lines<F_klkor> m_lines{&F_klkor::kk_klt, r.kl_cod, std::nullopt, F_klkor::staticTable()};

    Layout layout() override
    {
        F_klkor& kk = *m_lines;
        return Column{Across{masterKey("Klant", r.kl_cod).readOnly(),
                             label([this] { return r.kl_nam; }).named("Klantnaam").bold().stretch()},
                      detail(m_lines, {column(&F_klkor::kk_grc), column(&F_klkor::kk_kort), column(&F_klkor::kk_kort2)},
                             Across{choice(kk.kk_grc, inCapitals(rowsOf(&F_grpx::gr_cod, &F_grpx::gr_oms))),
                                    field(kk.kk_kort).unit("%"), field(kk.kk_kort2).unit("%")})
                          .allowinsert(false)};
    }
};

/// One interest for many customers: those that have it and those that have not, between which the user moves them.
class tmqintressesupdate final : public tmqform {
public:
    // The form has two phases, switched by m_changing. First the user sets the interest and the
    // filters, and select fills both lists; then rows are moved between the lists in memory, until
    // save writes them or clear drops them.
    tmqintressesupdate() : tmqform("IntressesUpdate") { windowing.modal = true; }

private:
    struct Listed {
        QString kl_nam, kl_wpl, kl_cod;
        // Set once the row has been moved; save passes over the rows without it.
        bool update = false;
    };

    int m_interest = 0; ///< the position in the choice, from 1
    // The interest for which the lists were filled. Save uses this one and not the choice on the
    // screen.
    int sel_interesse = 0;
    QString sel_agent, sel_klant_status;
    bool m_changing = false;
    std::vector<Listed> m_with, m_without;
    // Set by the layout through as, and used by move to find the chosen row of a list.
    tmqbrowse* m_withList = nullptr;
    tmqbrowse* m_withoutList = nullptr;

    Layout layout() override
    {
        const ChoiceSource interests = [] {
            Choices names;
            // The names are indexed from 1, like the choice, while the flags in a customer's
            // string start at 0. Interest 1 is therefore the character at 0, and 128 the one at
            // 127.
            for (int number = 1; number <= 128; ++number)
                names.emplace_back(number, appl.tIntresses[number].trimmed());
            return names;
        };
        // The selection fields and the buttons for changes are enabled in turn, so the interest
        // and the filters cannot change under lists that are already filled.
        const auto selecting = [this] { return !m_changing; };
        const auto changing = [this] { return m_changing; };
        const std::vector<GridColumn> columns{column("Klant", [](const Listed& row) { return row.kl_nam; }),
                                              column("Gemeente", [](const Listed& row) { return row.kl_wpl; })};
        return Column{
            Across{choice("Interesse", m_interest, interests).named("interesse").enabledWhen(selecting),
                   choice("Agent", sel_agent, inCapitals(rowsOf(&Agpx::ag_cod, &Agpx::ag_naam)))
                       .named("sel_agent")
                       .allowEmpty()
                       .enabledWhen(selecting),
                   choice("Status", sel_klant_status, lists::tklstatus)
                       .named("sel_klant_status")
                       .allowEmpty()
                       .enabledWhen(selecting),
                   button("Selecteer", [this] { select(); }).named("btSelecteer").enabledWhen(selecting)},
            Across{Column{label("Geselecteerde klanten"),
                          grid(m_with, columns)
                              .named("geselecteerd")
                              .toolTip("Druk op de pijl naar links om de klant uit de interesse te verwijderen")
                              .onKey(Qt::Key_Left, [this] { move(m_with, m_without, m_withList); })
                              .as(m_withList)},
                   Column{button(">>", [this] { move(m_without, m_with, m_withoutList); })
                              .named("btNaarRechts")
                              .enabledWhen(changing),
                          button("<<", [this] { move(m_with, m_without, m_withList); })
                              .named("btNaarLinks")
                              .enabledWhen(changing)},
                   Column{label("Niet geselecteerde klanten"),
                          grid(m_without, columns)
                              .named("nietgeselecteerd")
                              .toolTip("Druk op de pijl naar rechts om de klant aan deze intreesse toe te voegen")
                              .onKey(Qt::Key_Right, [this] { move(m_without, m_with, m_withoutList); })
                              .as(m_withoutList)}},
            Buttons{button("Bewaren", [this] { save(); }).named("btBewaren").enabledWhen(changing),
                    button("Annuleren", [this] { clear(); }).named("btAnnuleren").enabledWhen(changing)},
        };
    }

    // Divides the customers, by name, over the two lists according to their flag for the interest.
    // An empty agent or status does not filter.
    void select()
    {
        if (m_interest < 1)
            return;
        showNotice(translated("Even geduld, klanten worden geselecteerd ..."));
        Cursor<Klpx> customers = Cursor(Klpx::naam);
        if (!sel_agent.isEmpty())
            customers.where(col(&Klpx::kl_agt) == sel_agent);
        if (!sel_klant_status.isEmpty())
            customers.where(col(&Klpx::kl_klstatus) == sel_klant_status);
        m_with.clear();
        m_without.clear();
        for (const Klpx& kl : customers) {
            // The string may be shorter than the number of interests, and a missing character
            // means no. The length is tested first to keep the index within the string. With 0100
            // a customer has interest 2, and has neither 1 nor 5.
            const bool has = kl.kl_intresses.size() >= m_interest && kl.kl_intresses[m_interest - 1] == u'1';
            (has ? m_with : m_without).push_back({kl.kl_nam, kl.kl_wpl, kl.kl_cod});
        }
        sel_interesse = m_interest;
        m_changing = true;
    }

    // Serves the buttons and the arrow keys of both lists. It changes only the lists in memory.
    void move(std::vector<Listed>& source, std::vector<Listed>& target, tmqbrowse* list)
    {
        const int at = list->currentIndex();
        // The arrow keys also work outside the changing phase, unlike the buttons, so the phase is
        // tested here too. A list without a chosen row is passed over as well.
        if (!m_changing || at < 0 || at >= int(source.size()))
            return;
        // Copied before the erase, which destroys the element in the source.
        Listed row = source[at];
        row.update = true;
        source.erase(source.begin() + at);
        // Added at the end, so a moved customer is not in its place by name. One that is moved
        // back keeps its mark and is written with the flag of the list it ends in.
        target.push_back(row);
        list->setFocus();
    }

    // Writes the moved customers of both lists; the list in which a row stands decides its flag. A
    // customer that cannot be written does not stop the others.
    void save()
    {
        showNotice(translated("Even geduld, klanten worden aangepast ..."));
        QStringList skipped;
        const auto write = [&](const std::vector<Listed>& rows, QChar flag) {
            for (const Listed& row : rows) {
                if (!row.update)
                    continue;
                // Read again here, since the list holds only a few fields and the record may have
                // changed after the selection. The update then keeps the other interests as they
                // are now.
                auto customer = find(Klpx::code, row.kl_cod);
                // A customer that no longer exists gives no lock either, so both cases are skipped
                // in the same way. The lock object lives until the end of this turn of the loop,
                // past the update.
                std::optional<Lock> lock = customer ? Lock::tryTake(*customer) : std::nullopt;
                if (!lock) {
                    skipped << row.kl_nam.trimmed();
                    continue;
                }
                // Fills a short string with zeros up to the interest; a longer one keeps its full
                // length. For interest 5, 01 becomes 01000, and with the flag set 01001.
                QString flags = customer->kl_intresses.leftJustified(sel_interesse, u'0');
                flags[sel_interesse - 1] = flag;
                customer->kl_intresses = flags;
                // Each customer has a transaction of its own, so those already written stay
                // written when a later one fails.
                transaction([&] { update(*customer); });
            }
        };
        write(m_with, u'1');
        write(m_without, u'0');
        // Ends the changing phase before the warning appears; the skipped names are kept apart
        // from the lists for it.
        clear();
        // Those that another workstation holds, or that are gone, are named so that they can be done again.
        if (!skipped.isEmpty())
            Dsp_Message(translated("Niet aangepast, want in gebruik of verdwenen:") + '\n' + skipped.join('\n'),
                        MessageKind::Warning);
    }

    // Ends the changing phase after a save as well as on cancelling, when the moves are lost. The
    // chosen interest, agent and status stay filled in for a next selection.
    void clear()
    {
        m_with.clear();
        m_without.clear();
        m_changing = false;
    }
};

} // namespace

void registerCustomerActions()
{
    // The status form has no class of its own here: the general form is filled in with
    // CustomerStatus.
    registerForm<PartyStatusChange<CustomerStatus>>(forms::klanten_updstatus);
    registerForm<Renumbering>(forms::UpdKlt, {"000001"});
    registerForm<PriceUpdate>(forms::UpdKlPrz, {"000001"});
    registerForm<GroupDiscounts>(forms::KltKor, {"000001"});
    registerForm<tmqintressesupdate>(forms::tmqintressesupdate);
}

} // namespace quendral
