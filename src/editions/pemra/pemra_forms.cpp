/*
 * Defines the windows of the order-linked edition and registers them under their form names. On
 * the weighing screen an order key drives the work: leaving it checks the order, copies its data
 * to the weighing and opens a pop-up on the details, and saving the weighing links the order back
 * to it. The pop-up edits the screen's own details row, and the record card builds its order page
 * with the same field layout. The remaining windows show, import, search and filter orders;
 * reading files and linking are left to the import and link functions.
 */
#include "editions/pemra/pemra_forms.h"

#include "editions/pemra/delivery_notes.h"
#include "editions/pemra/form_names.h"
#include "editions/pemra/order_link.h"
#include "editions/pemra/orders_import.h"
#include "lib/interaction/messages.h"
#include "lib/interaction/prompts.h"
#include "lib/settings/sysvar.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/klpx.h"
#include "schema/pemra_orders.h"
#include "schema/pemra_weeg_orders.h"
#include "schema/prafvoer.h"
#include "ui/data_forms.h"
#include "ui/dialogs/small_dialogs.h"
#include "ui/search/column_search.h"
#include "weighing/card/tmqweegfiche.h"
#include "weighing/filters/tmqweeg_consultatie_filter.h"
#include "weighing/rules/weighing_places.h"
#include "weighing/screen/tmqweeg_qerna.h"

#include <QFileInfo>

namespace quendral {
namespace {

/// The orders of the customer's system, as the order file brought them.
class PemraOrdersForm final : public tmqdataform {
public:
    PemraOrdersForm() : tmqdataform("Orders", Pemra_orders::lookup) {}

private:
    Pemra_orders& r = bind<Pemra_orders>();

    Layout layout() override
    {
        // The customer key is tied to the name stored on the order, so that the two change
        // together.
        return Column{masterKey(r.io_code),
                      field(r.io_aanmaak_datum),
                      field(r.io_levering_datum),
                      field(r.io_inco),
                      key(r.io_klant, Klpx::lookup).named("keyKlant").fills(r.io_klantnaam),
                      key(r.io_produkt, Prafvoer::lookup).named("keyProdukt").mask("!!!!!!!!!!"),
                      field(r.io_hoeveelheid_besteld),
                      field(r.io_opdracht),
                      field(r.io_bestelnummer)};
    }
};

/// "Inlezen orders NLQ": reads the order file that the customer's system wrote.
class PemraOrdersImport final : public SmallDialog {
public:
    PemraOrdersImport() : SmallDialog(forms::pemra_orders_import.name(), "Inlezen orders NLQ") {}

private:
    // Starts with the path of the last import that succeeded, as run() stores it.
    QString m_path = sysvar.pemra_import_path;

    Layout layout() override
    {
        // The path is read-only here, so it changes only through choose(), which accepts existing
        // files alone.
        return Column{Across{field("Importbestand", m_path).named("txtImportbestand").readOnly().width(50),
                             button(".", [this] { choose(); }).named("btnKies").tabStop(false)},
                      okCancel([this] { return run(); })};
    }

    void choose()
    {
        const QString chosen = xGetFile(QFileInfo(m_path).path(), translated("Importbestand") + ";*.txt", "Selecteren");
        // Cancelling, or choosing something that is not an existing file, keeps the path that was
        // there.
        if (!chosen.isEmpty() && QFileInfo(chosen).isFile()) {
            m_path = chosen;
            refreshform();
        }
    }

    bool run()
    {
        const OrderImport done = importOrderFile(m_path);
        if (!done.refusal.isEmpty()) {
            Dsp_Message(done.refusal, MessageKind::Error);
            return false;
        }
        // The path is remembered only after a successful import. A refused file returns above, and
        // the setting keeps its old value.
        sysvar.pemra_import_path = m_path;
        sysvar.save();
        showNotice(done.orders == 1 ? translated("1 order ingelezen")
                                    : translated("%1 orders ingelezen").arg(done.orders));
        return true;
    }
};

/// "Order details": what the weighing copied of its order, to be corrected before it is saved with the weighing.
class PemraOrderDetails final : public SmallDialog {
public:
    /// On its own row, for the gallery.
    PemraOrderDetails() : PemraOrderDetails(m_own) {}
    // Works directly on the caller's row: corrections are in it at once and nothing is copied
    // back, so the row must outlive the dialog. The default constructor passes m_own before that
    // member is constructed. This is allowed because only the reference is taken then; bind() runs
    // in the body, when m_own exists.
    explicit PemraOrderDetails(Pemra_weeg_orders& details)
        : SmallDialog(forms::pemra_weeg_order.name(), "Order details", {.modal = true, .closable = false}), r(details)
    {
        bind(r);
    }

private:
    Pemra_weeg_orders m_own;
    Pemra_weeg_orders& r;

    Layout layout() override
    {
        return Column{orderFields(*this, r), Buttons{button("Ok", [this] { accept(); }).named("btnOk").primary()}};
    }

    void presented() override
    {
        // Under the order key of the screen that opened it.
        if (!parameter(1).isNull())
            placeAt({parameter(2).integer(), parameter(1).integer() + 50});
    }

public:
    /// The details, on the pop-up and on the card, whose Tab skips the documents.
    static Layout orderFields(tmqform& owner, Pemra_weeg_orders& r, bool documentsTab = true)
    {
        // The controls are made for the form passed as owner, which lets the card use the same
        // fields without creating the pop-up. The row must be one that this owner has bound.
        ControlFactory form(owner);
        return Column{
            form.field(r.wg_order_aanmaak_datum),
            form.field(r.wg_order_levering_datum),
            form.field(r.wg_order_inco),
            form.field(r.wg_order_hoeveelheid_besteld).mask("99999.99"),
            form.field(r.wg_order_opdracht),
            form.field(r.wg_order_bestelnummer),
            Across{form.check(r.wg_document1).tabStop(documentsTab), form.check(r.wg_document2).tabStop(documentsTab),
                   form.check(r.wg_document3).tabStop(documentsTab), form.check(r.wg_document4).tabStop(documentsTab),
                   form.check(r.wg_document5).tabStop(documentsTab)}};
    }
};

/// The weighing screen with the order: choosing one fills customer, destination and product, and saving the weighing
/// links the order to it.
class PemraWeighingScreen final : public tmqweeg_qerna {
public:
    // Gives the base class the order details as its second table. The member is already bound when
    // the constructor body runs.
    PemraWeighingScreen() { table2 = &orders; }

private:
    Pemra_weeg_orders& orders = bind<Pemra_weeg_orders>();
    tmqkeyinput* keyPemraOrder = nullptr;
    QString m_takenOrder; ///< the order whose details the weighing holds

    Layout layout() override
    {
        // The order key is put in its place before the base class builds the layout. It is hidden
        // for incoming weighings (Aanvoer), which take no order.
        fill(Places::afterParty, alignedKey(record.wg_order, Pemra_orders::lookup)
                                     .named("keyPemraOrder")
                                     .as(keyPemraOrder)
                                     .visibleWhen([this] { return record.wg_soort != Soort::Aanvoer; })
                                     .exitfield([this] { orderLeft(); }));
        return tmqweeg_qerna::layout();
    }

    // An order that the record already has counts as taken. Passing through the key without
    // changing it therefore does not overwrite details that were corrected by hand.
    void initvar_user() override { m_takenOrder = record.wg_order; }

    void set_weegsoort_init_user() override
    {
        // The order, the remembered order and the details are emptied together. If the remembered
        // order stayed, entering the same order again would look like no change and its details
        // would remain empty.
        record.wg_order.clear();
        m_takenOrder.clear();
        clearOrderDetails(orders);
    }

    /// Leaving the order key shows the order details, after taking a new order.
    void orderLeft()
    {
        if (record.wg_order != m_takenOrder)
            orderChanged();
        // Read after orderChanged(), which may have cleared the key. When the user declines an
        // order that is in use, the remembered order becomes empty, so entering that order again
        // asks again.
        m_takenOrder = record.wg_order;
        showOrderDetails();
    }

    void orderChanged()
    {
        const std::optional<Pemra_orders> order = find(Pemra_orders::code, record.wg_order);
        // A blank or unknown order empties only the details. Customer, destination and product
        // stay as they were.
        if (isBlank(record.wg_order) || !order) {
            clearOrderDetails(orders);
            return;
        }
        // An empty number still counts as in use: the order is linked to a weighing that no longer
        // exists, and the question appears without a number.
        if (const std::optional<QString> used = weighingUsing(*order)) {
            if (!confirm(translated("Opgelet : order wordt reeds gebruikt bij weging %1, doorgaan ?").arg(*used))) {
                // Declining happens before takeOrder, so the weighing keeps its customer,
                // destination and product.
                record.wg_order.clear();
                clearOrderDetails(orders);
                refreshform();
                return;
            }
        }
        const QString productMessage = takeOrder(record, orders, *order);
        set_data();
        refreshform();
        // Shown after the refresh, so the user already sees the customer and destination filled in
        // and the product left empty.
        if (!productMessage.isEmpty())
            Dsp_Message(productMessage);
    }

    void showOrderDetails()
    {
        // On the screen, wherever the main window holds this form.
        const QPoint at = keyPemraOrder->widget()->mapToGlobal(QPoint());
        PemraOrderDetails details(orders);
        // Passed as top, then left, the order in which the pop-up reads its parameters. It edits
        // the same details row as this screen, which is refreshed afterwards to show the
        // corrections.
        runModal(details, {at.y(), at.x()});
        refreshform();
    }

    // No check for an order is needed here: linkOrder returns at once when the weighing has none.
    void bewaren_koppelen(const Weeg& wg) override { linkOrder(wg); }
};

/// The record card with a page for the order details.
class PemraCard final : public tmqweegfiche_qerna {
public:
    PemraCard()
    {
        option_extraframepage1 = true;
        extraPageCaption = "Order";
        // The card shows the delivery note only when something has been registered for that place.
        showsDeliveryNote = extension(places::cardDeliveryNote) != nullptr;
    }

private:
    Pemra_weeg_orders& orders = bindTable2<Pemra_weeg_orders>();

    Layout layout() override
    {
        // The order number is a plain field here, without the exit handler of the weighing screen.
        // Changing it does not take over the customer, product or details of another order.
        fill(Places::extra, Column{field("Ordernummer", r.wg_order).named("txtOrdernummer").width(30),
                                   PemraOrderDetails::orderFields(*this, orders, false)});
        return tmqweegfiche_qerna::layout();
    }
};

/// The consultation filter that also takes the order of the weighings.
class PemraFilter final : public tmqweeg_consultatie_filter_qerna {
    Layout editionInputs() override
    {
        // The inputs of the base filter come first, followed by the order, which is matched
        // against the order code stored on the weighing.
        return Column{tmqweeg_consultatie_filter_qerna::editionInputs(),
                      codeInput("SAP Order", &Weeg::wg_order, Pemra_orders::lookup).named("keyPemraOrder").always()};
    }
};

} // namespace

void registerPemraForms()
{
    registerForm<PemraOrdersForm>(forms::pemra_orders);
    registerForm<PemraOrdersImport>(forms::pemra_orders_import);
    // Created this way the pop-up uses its own empty row; the weighing screen constructs it
    // directly on its details instead.
    registerForm<PemraOrderDetails>(forms::pemra_weeg_order);
    registerForm<PemraWeighingScreen>(forms::pemra_weeg_uitvoeren, {true, 1});
    registerForm<PemraCard>(forms::pemra_weeg_fiche);
    registerForm<PemraFilter>(forms::pemra_weeg_consultatie_filter);
    // The list can be ordered by code, customer name and order number, each through an index of
    // its own. Delivery date and quantity are given no order and are there to be read.
    registerSearch(forms::pemra_orders_search, [] {
        return ColumnSearch{
            .caption = "Opzoeken orders",
            .index = Pemra_orders::code,
            .columns = {column(&Pemra_orders::io_code).order(Pemra_orders::code),
                        column("Klant", &Pemra_orders::io_klantnaam).order(Pemra_orders::klant).width(24),
                        column(&Pemra_orders::io_bestelnummer).order(Pemra_orders::bestelnummer),
                        column(&Pemra_orders::io_levering_datum), column(&Pemra_orders::io_hoeveelheid_besteld)}};
    });
    // Adds the search and transfer windows of the delivery notes, so one call registers the whole
    // edition.
    registerDeliveryNoteForms();
}

} // namespace quendral
