/*
 * Drives a product form with a block of price lines through simulated keys and clicks, and checks
 * both what the block shows and what reaches the tables. ProductForm binds one product row and a
 * list of Klprz lines that follows the key shown in the form; DetailBlock inserts two customers,
 * opens the form and reads the stored prices back. Several tests start from sand(), which leaves a
 * new product with typed lines in edit, so the table stays empty until the save key. Hooks are set
 * on the list of the opened form, and answers must be queued before the key that asks for them.
 */
#include "schema/klprz.h"
#include "schema/klpx.h"
#include "schema/praanv.h"
#include "schema/prafvoer.h"
#include "support/ui/form_test.h"
#include "support/ui/grid_driver.h"
#include "ui/data_forms.h"

#include <QTableView>

namespace quendral {
namespace {

/// Incoming or outgoing products, with their customer prices.
class ProductForm final : public tmqdataform {
public:
    ProductForm(const Lookup& products, const QString& kind) : tmqdataform("Produkten", products)
    {
        // The kind keeps incoming and outgoing prices apart in one table. A line without a
        // customer is dropped at the save, so the empty line that typing leaves at the end never
        // gets stored.
        prices.where(&Klprz::kp_type, kind).linefilter([](const Klprz& price) { return price.kp_klt.isEmpty(); });
    }

    Row& r = bindRow();
    // The product's key is given as a function, so the list can ask for it again when the form
    // moves to another record, or when a new code has been typed.
    Lines<Klprz> prices{&Klprz::kp_prod, [this] { return keyShown(); }, &Klprz::kp_det};
    // Read while the layout is built, so it has to be set before the form is opened.
    bool firstLine = false;

private:
    Layout layout() override
    {
        // The order of the columns is what the tests count on: 0 is the customer, 1 the name, 2
        // the price and 3 the discount. Only the discount can be typed in the grid itself;
        // customer and price are typed in the fields under it, and the name is filled in from the
        // customer found.
        auto& block = detail(prices,
                             {column("Klant", &Klprz::kp_klt), column("Naam", &Klprz::kp_klnam),
                              column("Prijs", &Klprz::kp_prijs), column("Korting", &Klprz::kp_kort).editable()},
                             Column{key("Klant", prices->kp_klt, Klpx::lookup).fills(prices->kp_klnam),
                                    field("Prijs", prices->kp_prijs)});
        if (firstLine)
            block.autocreatefirstline();
        // The prices are on the second page, so they start out behind the first one and a test has
        // to click "Prijzen" before it types lines.
        return Column{masterKey("Code", {r, &Praanv::av_code}),
                      Pages{Page{"Gegevens", field("Omschrijving", {r, &Praanv::av_oms})}, Page{"Prijzen", block}}};
    }
};

struct DetailBlock : FormTest {
    DetailBlock()
    {
        for (const char* code : {"000001", "000002"}) {
            Klpx customer;
            customer.kl_cod = code;
            // The name takes the last digit of the code: "000001" becomes "KLANT 1".
            customer.kl_nam = "KLANT " + customer.kl_cod.right(1);
            insert(customer);
        }
    }

    // Kind "A" belongs with Praanv; the outgoing products are opened with Prafvoer and "F".
    FormDriver incoming() { return open(std::make_unique<ProductForm>(Praanv::lookup, "A")); }
    /// Sand, with a price for both customers, still in edit.
    FormDriver sand()
    {
        // The code is typed in small letters and stored as "ZAND".
        const FormDriver form = incoming().press(keys::create).type("zand\n").click("Prijzen");
        // Customer 1 at 10, then customer 2 at 20. The tab after a price opens the next line, so
        // the last tab leaves a third, empty line with the focus in its customer field.
        return form.press(keys::newLine).type("1\t10\t2\t20\t");
    }
    static QStringList stored()
    {
        QStringList prices;
        // Walks the whole table, so lines of another product or kind turn up too. A line reads as
        // kind and product, customer name, price: "AZAND KLANT 1 10".
        for (const Klprz& price : Cursor(Klprz::code))
            prices << price.kp_type + price.kp_prod + ' ' + price.kp_klnam + ' ' + price.kp_prijs.toString();
        return prices;
    }
};

TEST_F(DetailBlock, LinesAreTypedOneAfterTheOtherAndSavedWithTheRecord)
{
    const FormDriver form = sand();
    EXPECT_EQ(GridDriver(form).texts(1), (QStringList{"KLANT 1", "KLANT 2", ""}));
    EXPECT_EQ(form.focus(), "kp_klt");
    // Typed lines live in the form alone until the record is saved.
    EXPECT_EQ(stored(), QStringList());
    form.snapshot("detail-block");

    form.press(keys::save);
    EXPECT_EQ(stored(), (QStringList{"AZAND KLANT 1 10", "AZAND KLANT 2 20"}));
    // The save ends the edit, which closes the button for a new line as well as the price field.
    EXPECT_FALSE(form.isEditable("klprz_btDtNew") || form.isEditable("kp_prijs"));
    GridDriver(form).click(0);
    EXPECT_EQ(form.text("kp_klt"), "000001");
}

TEST_F(DetailBlock, ALinesFieldsCanBeEditedWhileThereIsALineAndItsButtonsWhileTheRecordCan)
{
    const FormDriver form = incoming().press(keys::create).type("zand\n").click("Prijzen");
    // One letter for the button that adds a line, then one for the price field: "ES" means that a
    // line can be added, but that there is none to type in.
    const auto states = [&] {
        QString letters;
        for (const char* name : {"klprz_btDtNew", "kp_prijs"})
            letters += form.isEditable(name) ? 'E' : 'S';
        return letters;
    };
    EXPECT_EQ(states(), "ES");
    form.press(keys::newLine);
    EXPECT_EQ(states(), "EE");
    form.type("1\t10\t").press(keys::save);
    EXPECT_EQ(states(), "SS");
    form.press(keys::edit);
    EXPECT_EQ(states(), "EE");
    // Deleting the line asks first. The empty second line was dropped at the save, so this takes
    // the last one and the price field closes while the button stays open.
    user.answers = {Answer::Yes};
    form.press(keys::deleteLine);
    EXPECT_EQ(states(), "ES");
}

TEST_F(DetailBlock, UndoDropsLinesAndDeleteTakesOnlyItsOwn)
{
    const FormDriver form = sand().press(keys::save);
    // An outgoing product with the same code and a price of its own. Its line differs from the
    // incoming ones in kind, which is what the deletion further on has to respect.
    const FormDriver outgoing = open(std::make_unique<ProductForm>(Prafvoer::lookup, "F"));
    outgoing.press(keys::create).type("zand\n").click("Prijzen").click("klprz_btDtNew").type("1\t7").press(keys::save);

    user.answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    // No customer has code 99. The line must be deletable all the same, with a value in its field
    // that would be refused on leaving it.
    form.press(keys::edit).click("kp_klt").type("99").press(keys::deleteLine);
    EXPECT_EQ(GridDriver(form).texts().size(), 1);
    form.press(keys::undo);
    EXPECT_EQ(GridDriver(form).texts().size(), 2);

    form.press(keys::actions).pickFromMenu("Schrappen");
    // The two incoming prices went with their product; the line of kind "F" has the same product
    // code and stays.
    EXPECT_EQ(stored(), QStringList{"FZAND KLANT 1 7"});
    EXPECT_TRUE(exists(Prafvoer::code, "ZAND"));
}

TEST_F(DetailBlock, AFailedLineKeepsTheWholeRecordInEdit)
{
    const FormDriver form = sand();
    bool fails = true;
    // The flag is captured by reference, so the same hook refuses the first save and lets the
    // second one through. It throws at the second line, when the first has already had its turn.
    form.as<ProductForm>().prices.updaterecproc([&](Klprz& line, const Klprz&) {
        if (fails && line.kp_prijs == 20)
            throw Error("De schijf is vol");
    });
    form.press(keys::save);
    EXPECT_THAT(user.messages, testing::ElementsAre(testing::Truly([](auto& text) { return text.contains("vol"); })));
    EXPECT_EQ(form.status(), FormStatus::Edit);
    // The product itself is absent too: record and lines are stored together or not at all.
    EXPECT_FALSE(exists(Praanv::code, "ZAND"));

    fails = false;
    form.press(keys::save);
    EXPECT_TRUE(exists(Praanv::code, "ZAND"));
    EXPECT_EQ(stored().size(), 2);
}

TEST_F(DetailBlock, TheHookHearsOfEveryStoredLineAndWhatItChangesIsWritten)
{
    const FormDriver form = sand().press(keys::save);
    QStringList heard;
    // Set after the first save, so it hears of the second one onwards. It gets the line about to
    // be written and what that line was before.
    form.as<ProductForm>().prices.updaterecproc([&](Klprz& line, const Klprz& before) {
        heard << before.kp_klt + ' ' + before.kp_prijs.toString();
        if (line.kp_klt == "000002")
            line.kp_prijs = line.kp_prijs + 1;
    });
    // Only the description changes, yet both lines are heard. The hook is told 20 for the second
    // line and raises it, so 21 is stored.
    form.press(keys::edit).enter("av_oms", "ZAND").press(keys::save);
    EXPECT_EQ(heard, (QStringList{"000001 10", "000002 20"}));
    EXPECT_EQ(stored(), (QStringList{"AZAND KLANT 1 10", "AZAND KLANT 2 21"}));

    // What the hook wrote is what the next save finds booked.
    heard.clear();
    form.press(keys::edit).enter("av_oms", "ZAND 2").press(keys::save);
    EXPECT_EQ(heard, (QStringList{"000001 10", "000002 21"}));
    EXPECT_EQ(stored(), (QStringList{"AZAND KLANT 1 10", "AZAND KLANT 2 22"}));
}

TEST_F(DetailBlock, AfterASaveTheGridAndTheFieldsShowWhatWasWrittenOfEachLine)
{
    const FormDriver form = sand().press(keys::save);
    // The hook changes one line on its way into the table, at each save.
    form.as<ProductForm>().prices.updaterecproc([](Klprz& line) {
        if (line.kp_klt == "000002")
            line.kp_prijs = line.kp_prijs + 1;
    });
    form.press(keys::edit);
    GridDriver(form).click(1);
    // The typed 30 passes the hook and is written as 31. Grid and field must show 31.00, or the
    // next save would start from a price that is not in the table.
    form.enter("kp_prijs", "30").press(keys::save);
    EXPECT_EQ(stored(), (QStringList{"AZAND KLANT 1 10", "AZAND KLANT 2 31"}));
    EXPECT_EQ(GridDriver(form).texts(2), (QStringList{"10.00", "31.00"}));
    EXPECT_EQ(form.text("kp_prijs"), "31.00");

    // A line that only the hook changed shows that too, and the current line is written from what it now holds.
    form.press(keys::edit).enter("av_oms", "ZAND").press(keys::save);
    EXPECT_EQ(stored(), (QStringList{"AZAND KLANT 1 10", "AZAND KLANT 2 32"}));
    EXPECT_EQ(GridDriver(form).texts(2), (QStringList{"10.00", "32.00"}));
    EXPECT_EQ(form.click("Prijzen").text("kp_prijs"), "32.00");
    // Typing 40 gives 41, since the hook adds 1 again at this save.
    form.press(keys::edit).enter("kp_prijs", "40").press(keys::save);
    EXPECT_EQ(stored(), (QStringList{"AZAND KLANT 1 10", "AZAND KLANT 2 41"}));
    GridDriver(form).click(0);
    EXPECT_EQ(form.text("kp_prijs"), "10.00");
}

TEST_F(DetailBlock, ARefusedFieldHoldsTheLineAndEscLeavesACellFirst)
{
    // The third line is current and its customer field gets an unknown code. The key for a new
    // line has to leave that field first, is refused, and the count stays at 3.
    const FormDriver form = sand().type("99").press(keys::newLine);
    EXPECT_EQ(GridDriver(form).texts().size(), 3);
    form.press(Qt::CTRL | Qt::Key_Home);
    // Had the key moved to the first line, this would read "000001".
    EXPECT_EQ(form.text("kp_klt"), "");

    // Clears what the refused customer reported, so that the check below is about the cell alone.
    user.messages.clear();
    GridDriver(form).click(0, 3);
    // Escape drops the 5 and leaves the cell, not the edit of the record. The 3 typed next is what
    // the save stores.
    form.type("5").press(Qt::Key_Escape).type("3").press(keys::save);
    EXPECT_EQ(user.messages, QStringList());
    EXPECT_EQ(Cursor(Klprz::code).firstRecord()->kp_kort, 3);
}

TEST_F(DetailBlock, ANewRecordGetsItsFirstLineOnce)
{
    auto product = std::make_unique<ProductForm>(Praanv::lookup, "A");
    product->firstLine = true;
    const FormDriver form = open(std::move(product)).press(keys::create).type("zand\n");
    // The first line waits until its page is shown; creating the record does not add it yet.
    EXPECT_EQ(form.as<ProductForm>().prices.count(), 0);
    // Coming back to the page a second time must not add another line.
    form.click("Prijzen").click("Gegevens").click("Prijzen");
    EXPECT_EQ(GridDriver(form).texts().size(), 1);
}

TEST_F(DetailBlock, APageBehindShowsTheRecordOfTheMomentItComesToTheFront)
{
    const FormDriver form = sand().press(keys::save);
    // GRIND sorts before ZAND, so the key for the last record goes to ZAND and the one for the
    // first to GRIND.
    form.press(keys::create).type("grind\n").click("Prijzen").press(keys::newLine).type("2\t30\t").press(keys::save);

    // Another record, chosen while the lines are behind another page.
    form.click("Gegevens").press(keys::last);
    EXPECT_EQ(form.text("av_oms"), "");
    form.click("Prijzen");
    EXPECT_EQ(GridDriver(form).texts(1), (QStringList{"KLANT 1", "KLANT 2"}));
    EXPECT_EQ(GridDriver(form).current(2), "10.00");

    // A line changed, and the record saved from the other page.
    form.press(keys::edit).enter("kp_prijs", "15").click("Gegevens").press(keys::save);
    // Goes to the other record and back while the prices are behind, so what then appears has been
    // read for ZAND again.
    form.press(keys::first).press(keys::last).click("Prijzen");
    EXPECT_EQ(GridDriver(form).texts(2), (QStringList{"15.00", "20.00"}));
    EXPECT_EQ(form.text("kp_prijs"), "15.00");
    // The list waited behind the page, and is walked as soon as it is in front.
    GridDriver(form).click(1);
    EXPECT_EQ(form.text("kp_klt"), "000002");
    form.press(keys::first).click("Gegevens").click("Prijzen");
    EXPECT_EQ(GridDriver(form).texts(1), QStringList{"KLANT 2"});
}

TEST_F(DetailBlock, APageBehindWhoseListLostALineInTheSaveShowsItsLinesAsTheyAre)
{
    const FormDriver form = sand().press(keys::save);
    // A line begun and left empty goes with the save, which the list waits for behind the other page.
    form.press(keys::edit).press(keys::newLine);
    // The third line is the one just begun. The grid has shown three lines when it goes behind,
    // and the save leaves two.
    ASSERT_EQ(GridDriver(form).texts().size(), 3);
    form.click("Gegevens").press(keys::save);
    form.click("Prijzen");
    EXPECT_EQ(GridDriver(form).texts(1), (QStringList{"KLANT 1", "KLANT 2"}));
    EXPECT_EQ(failures, QStringList());
}

TEST_F(DetailBlock, TheClipboardCarriesLinesToAnotherRecord)
{
    const FormDriver form = sand().press(keys::save);
    // The menu belongs to the grid's viewport, so the right click has to land there.
    const auto rightClick = [&] { return form.click(GridDriver(form).grid().view()->viewport(), Qt::RightButton); };
    GridDriver(form).click(1);
    user.inputs = {"Vaste klant"};
    rightClick().pickFromMenu("Naar het clipboard kopiëren");

    // Has to be set before the menu item that opens the dialog is picked. Enter takes what the
    // dialog proposes.
    onDialog("tmqclipboardpaste", [](const FormDriver& dialog) {
        dialog.snapshot("tmqclipboardpaste");
        dialog.type("\n");
    });
    form.press(keys::create).type("grind\n").click("Prijzen");
    rightClick().pickFromMenu("Uit het clipboard plakken").press(keys::save);
    // The pasted line keeps its customer and price, and takes the product of the record it lands
    // in.
    EXPECT_THAT(stored(), testing::Contains("AGRIND KLANT 2 20"));
}

} // namespace
} // namespace quendral
