// The identifiers with which a party's packaging waste is declared to Fost Plus, per site. They are stored at once,
// whatever becomes of the form from which they were opened.

#include "lib/files/files.h"
#include "masterdata/copied_name.h"
#include "masterdata/form_names.h"
#include "masterdata/parties/parties.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/bestem.h"
#include "schema/herkomst.h"
#include "schema/prafvoer.h"
#include "schema/transp.h"
#include "schema/vedizizu.h"
#include "ui/forms.h"
#include "weighing/rules/passage/defaults.h"
#include "weighing/rules/records/parties.h"

namespace quendral {
namespace {

// The same name is used by whoever opens the list and by registerPackagingFlows(), so a party's
// list is found under one name only.
const FormRef& listName(Party party)
{
    return party == Party::Customer ? forms::vedizizu_klant : forms::vedizizu_leverancier;
}

const FormRef& detailsName(Party party)
{
    return party == Party::Customer ? forms::vedizizu_klant_details : forms::vedizizu_leverancier_details;
}

/// Edits one row, and leaves it to the caller to store it.
class FlowDetails final : public tmqform {
public:
    explicit FlowDetails(Party party) : tmqform("Vedizizu gegevens", {.windowing = {.modal = true}}), m_party(party)
    {
        // One class serves two registered forms, so each object takes the name of its party's
        // variant here.
        rename(detailsName(party));
    }

    // Public, because FlowList::edit() puts a row in before the dialog runs and reads the result
    // from it afterwards.
    Vedizizu& r = bind<Vedizizu>();

private:
    Layout layout() override
    {
        const bool ofCustomer = m_party == Party::Customer;
        tmqkeyinput& transporter = key("Transporteur (aanvoer)", r.fp_transporteur, Transp::lookup);
        // F9 in this input takes the customer of the row as transporter, for customers who bring
        // their waste themselves.
        transporter.onKey(Qt::Key_F9, [this, &transporter] { takeCustomerAs(transporter); });
        // A supplier's row has only the origin and three identifiers; the transporter and
        // everything about the removal are shown for a customer. copyingName() puts the name of
        // the site in the row beside its code, and the list shows that name.
        return Column{
            copyingName(key(r.fp_herkomst, Herkomst::lookup), r.fp_hkwerf),
            identifier(r.fp_technicalcontractid),
            identifier("SenderId (transporteur)", r.fp_senderid),
            transporter.onlyIf(ofCustomer),
            identifier(r.fp_sendercontractantid),
            identifier(r.fp_receivercontractantid).onlyIf(ofCustomer),
            copyingName(key(r.fp_bestemming, Bestem::lookup), r.fp_bswerf).onlyIf(ofCustomer),
            identifier("ReceiverId (afvoer)", r.fp_receiverid).onlyIf(ofCustomer),
            key("Produkt (afvoer)", r.fp_produkt_afvoer, Prafvoer::lookup).onlyIf(ofCustomer),
            okCancel([this] {
                // Only a row without a fault reaches accept(). The result is false on both paths,
                // so it is accept() that makes runModal() succeed in FlowList::edit().
                if (passes(fault()))
                    accept("OK");
                return false;
            }),
        };
    }

    tmqtextbox& identifier(const QString& caption, QString& digits)
    {
        // Ten places for digits. The identifier is held as text, so leading zeros are kept.
        return field(caption, digits).mask("9999999999");
    }
    tmqtextbox& identifier(QString& digits) { return field(digits).mask("9999999999"); }

    void takeCustomerAs(tmqkeyinput& transporter) const
    {
        // Without a customer there is nothing to take over, and F9 leaves the input as it was.
        if (r.fp_klant.isEmpty())
            return;
        // The transporter has to exist before its code is entered, because the input looks the
        // code up in Transp.
        makeCustomerTransporter(r.fp_klant);
        transporter.enter(r.fp_klant);
    }

    QString fault() const
    {
        const bool hasOrigin = !r.fp_herkomst.isEmpty();
        const bool hasDestination = !r.fp_bestemming.isEmpty();
        // For a supplier the origin is the only required field. The tests below concern customers
        // and read fields that a supplier's dialog does not show.
        if (m_party == Party::Supplier)
            return hasOrigin ? QString() : KiesTaal("_SYSTEEM.Herkomst is verplicht");
        // A customer's row needs at least one of origin, destination and transporter, so a row
        // with only identifiers is incomplete.
        if (!hasOrigin && !hasDestination && r.fp_transporteur.isEmpty())
            return KiesTaal("_vedizizu.Gegevens onvolledig");
        // A customer's row describes either supply or removal. An origin alone or a destination
        // alone passes, and so does a transporter alone; an origin together with a destination is
        // refused.
        return hasOrigin && hasDestination ? KiesTaal("_vedizizu.Gegevens onjuist") : QString();
    }

    Party m_party;
};

QString newRowCode()
{
    for (;;) {
        // Keeps the end of the generated name, cut to the width of the field: with a width of 8,
        // ABCDEFGHIJ gives CDEFGHIJ. A shortened name may already be taken, hence the loop.
        const QString code = UniqueFileName().right(fieldOf(&Vedizizu::fp_code).width);
        // Deleted rows are searched too, so that a new row does not get the code of one that was
        // removed.
        if (Cursor(Vedizizu::code).withDeleted().range(code).isEmpty())
            return code;
    }
}

/// The rows of the party whose code is the argument. A customer and a supplier of the same code share theirs.
class FlowList final : public tmqform {
public:
    explicit FlowList(Party party)
        : tmqform(party == Party::Customer ? "Vedizizu gegevens klant" : "Vedizizu gegevens leverancier",
                  {.windowing = {.modal = true}}),
          m_party(party)
    {
    }

private:
    Layout layout() override
    {
        constexpr int siteRoom = 30;
        const bool ofCustomer = m_party == Party::Customer;
        // fault() lets a customer's row have an origin or a destination but not both, so one
        // column can show whichever is filled. It stays empty for a row with only a transporter.
        const auto site = [](const Vedizizu& fp) { return fp.fp_hkwerf.isEmpty() ? fp.fp_bswerf : fp.fp_hkwerf; };
        // The first parameter is the party's code, the same value that add() writes into fp_klant;
        // a row with another code would not appear in this list. as() sets m_grid, which the
        // layout below dereferences, so the grid has to be made first.
        grid(Cursor(Vedizizu::klthk).range(parameter(1).toString()),
             {column("Werf", site).width(siteRoom).onlyIf(ofCustomer),
              column("Herkomst", &Vedizizu::fp_hkwerf).width(siteRoom).onlyIf(!ofCustomer),
              column("Produkt (afvoer)", &Vedizizu::fp_produkt_afvoer).onlyIf(ofCustomer),
              column(&Vedizizu::fp_technicalcontractid), column(&Vedizizu::fp_senderid),
              column(&Vedizizu::fp_sendercontractantid)})
            .as(m_grid)
            .onChosen([this] { changeCurrent([this](Vedizizu& row) { edit(row); }); });
        return Column{
            *m_grid,
            Buttons{button("&Toevoegen", [this] { add(); }).named("btToevoegen").icon("list-add"),
                    button("&Verwijderen", [this] { removeCurrent(); }).named("btVerwijderen").icon("list-remove"),
                    button("&Afsluiten", [this] { nvexit(); }).named("btAfsluiten").cancels()}};
    }

    void edit(const Vedizizu& row)
    {
        FlowDetails details(m_party);
        // The dialog works on a copy, so cancelling it leaves both the row and the table as they
        // were. For an existing row the lock taken in changeCurrent() is held for as long as the
        // dialog is open.
        details.r = row;
        if (runModal(details))
            save(details.r);
    }

    void add()
    {
        Vedizizu row;
        // The code and the party are filled in before the dialog opens, since it shows neither.
        // fp_klant holds the party's code for a supplier as well. The row reaches the table only
        // if the user accepts, and there is no stored row to lock until then.
        row.fp_code = newRowCode();
        row.fp_klant = parameter(1).toString();
        edit(row);
        m_grid->refreshgrid();
    }

    void removeCurrent()
    {
        // The question comes before changeCurrent(), so the row is not locked while the user makes
        // up his mind.
        if (m_grid->hasRow() && confirm(KiesTaal("_SYSTEEM.Wilt u zeker dit record schrappen")))
            changeCurrent([](Vedizizu& row) { remove(row); });
    }

    /// Works on the current row as it is stored now, under its lock; not when it has gone or someone else has it.
    void changeCurrent(const std::function<void(Vedizizu&)>& change)
    {
        std::optional<Vedizizu> row = m_grid->current<Vedizizu>();
        // The row is read again only once the lock is held; read earlier, it could still be
        // changed by someone else before the lock. The lock lives until the end of this if
        // statement, so it covers the whole change and is released before the grid is refreshed.
        if (const auto lock = row ? Lock::tryTake(*row) : std::nullopt; lock && reread(*row))
            change(*row);
        // Also done when nothing was changed, so that a row that has gone disappears from the
        // list.
        m_grid->refreshgrid();
    }

    Party m_party;
    tmqbrowse* m_grid = nullptr;
};

} // namespace

void registerPackagingFlows()
{
    // Each function captures the party by value, because it is called when a form opens, long
    // after this loop has ended.
    for (const Party party : {Party::Customer, Party::Supplier}) {
        registerForm(listName(party), [party] { return std::make_unique<FlowList>(party); }, {"000005"});
        registerForm(detailsName(party), [party] { return std::make_unique<FlowDetails>(party); });
    }
}

} // namespace quendral
