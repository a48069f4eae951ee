#include "schema/bwpx.h"
#include "schema/f_ehpx.h"
#include "schema/ktpx.h"
#include "schema/ldpx.h"
#include "schema/ltpx.h"
#include "schema/lwpx.h"
#include "schema/orders.h"
#include "schema/popx.h"
#include "schema/taal.h"
#include "schema/titels.h"
#include "support/masterdata/masterdata_test.h"

namespace quendral {
namespace {

struct CodeTables : MasterdataTest {};

TEST_F(CodeTables, EachDrawsItsCodesAndTakesAnUndoneOneBack)
{
    for (const Lookup* codes : {&*Titels::lookup, &*Lwpx::lookup, &*Ktpx::lookup, &*F_ehpx::lookup, &*Ltpx::lookup,
                                &*Ldpx::lookup, &*Bwpx::lookup}) {
        SCOPED_TRACE(qPrintable(codes->dataform.name()));
        const FormDriver form = open(codes->dataform.name());
        user.answers = {Answer::Yes};
        form.press(keys::create).press(keys::undo).press(keys::create);
        EXPECT_FALSE(form.isEditable("Tmqkeyinput1"));
        form.type("ABC").press(keys::save).press(keys::create).type("XYZ").press(keys::save);
        EXPECT_EQ(codes->descriptionOf(codes->mainindex.find("000001").value()), "ABC");

        onDialog(codes->opzform.name(), [](const FormDriver& search) { search.type("ab\n"); });
        EXPECT_EQ(form.press(keys::search).text("Tmqkeyinput1"), "000001");
    }
}

TEST_F(CodeTables, AnOrderKeepsWhatWasWeighedWhileItWasEdited)
{
    const FormDriver form = open("orders").press(keys::create).type("7\n").enter("od_max", "20000").press(keys::save);
    Orders order = find(Orders::code, "00000007").value();
    EXPECT_EQ(order.od_dat, today());

    form.press(keys::edit).enter("od_max", "50000");
    increment(order, &Orders::od_gewogen, 12'000);
    form.press(keys::save);
    reread(order);
    EXPECT_EQ(std::pair(order.od_max, order.od_gewogen), (std::pair<Decimal, Decimal>(50'000, 12'000)));
}

TEST_F(CodeTables, ALanguageNeedsItsLetter)
{
    const FormDriver form = open("basis_taal").press(keys::create).type("Frans").press(keys::save);
    EXPECT_EQ(user.messages, QStringList{"Code taal invullen aub"});
    form.enter("tl_taal", "fr").press(keys::save);
    EXPECT_EQ(find(Taal::code, "000001").value().tl_taal, "F");
}

TEST_F(CodeTables, ACountryRefusesAnUnknownAccount)
{
    const FormDriver form = open("basis_landen").press(keys::create).enter("ld_imp", "451000").press(keys::save);
    EXPECT_EQ(form.status(), FormStatus::Edit);
    EXPECT_FALSE(exists(Ldpx::code, "000001"));
}

TEST_F(CodeTables, TermsOfPaymentKeepTheirPeriod)
{
    open("basis_betalingsvw")
        .press(keys::create)
        .choose("bw_periode", "Einde maand")
        .enter("bw_dagen", "30")
        .press(keys::save);
    const Bwpx terms = find(Bwpx::code, "000001").value();
    EXPECT_EQ(terms.bw_periode, "E");
    EXPECT_EQ(terms.bw_dagen, 30);
}

TEST_F(CodeTables, APostCodeGetsARowForEachMunicipality)
{
    const FormDriver form = open("postnrs");
    user.answers = {Answer::Yes, Answer::No, Answer::Yes};
    form.press(keys::create).type("8500\nkortrijk").press(keys::save);
    form.press(keys::create).type("8500\n");
    EXPECT_EQ(form.status(), FormStatus::KeyEntry);
    form.type("\nmarke").press(keys::save);

    const auto rows = Cursor(Popx::pocod).range("8500").all();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].po_nam, "MARKE");
    EXPECT_EQ(rows[1].po_land, "BE");

    onDialog("serpnr", [](const FormDriver& search) { search.type("MAR\n"); });
    EXPECT_EQ(form.press(keys::search).text("po_nam"), "KORTRIJK");
    EXPECT_EQ(form.press(keys::next).text("po_nam"), "MARKE");
}

} // namespace
} // namespace quendral
