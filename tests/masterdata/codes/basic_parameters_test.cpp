#include "lib/appl/appl.h"
#include "lib/settings/ms_sys.h"
#include "masterdata/codes/parameters/list_page.h"
#include "platform/db/data.h"
#include "schema/bwpx.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/f_proppx.h"
#include "schema/f_propwk.h"
#include "schema/f_werk.h"
#include "schema/klpx.h"
#include "schema/koersen.h"
#include "schema/ktpx.h"
#include "schema/ldpx.h"
#include "schema/mntpx.h"
#include "support/masterdata/masterdata_test.h"
#include "support/ui/grid_driver.h"
#include "ui/layout/containers.h"

namespace quendral {
namespace {

/// Turns the frame without tabs to a page, as its list does.
void turnTo(const FormDriver& form, const QString& page)
{
    dynamic_cast<tmqframepage&>(form.control(page)).show();
}

struct BasicParameters : MasterdataTest {
    static void add(const Table& table, std::initializer_list<std::pair<const char*, Value>> values)
    {
        Row row(table);
        for (const auto& [field, value] : values)
            row.set(field, value);
        insert(row);
    }

    static QStringList codes(const Table& table, const QString& field)
    {
        QStringList found;
        for (const Row& row : Cursor<Row>(table))
            found << row.get(field).text();
        return found;
    }
};

TEST_F(BasicParameters, ANewRowTakesTheHighestCodeOrTheLastPlus20)
{
    ListPage countries{{.table = Ldpx::staticTable(), .code = fieldOf(&Ldpx::ld_cod), .shown = fieldOf(&Ldpx::ld_oms)}};
    countries.requery();
    EXPECT_EQ(countries.nextCode(), "000020");
    add(Ldpx::staticTable(), {{"ld_cod", Value("000020")}, {"ld_oms", Value("BELGIE")}});
    add(Ldpx::staticTable(), {{"ld_cod", Value("000060")}, {"ld_oms", Value("NEDERLAND")}});
    countries.requery();
    countries.add();
    EXPECT_EQ(countries.current().get("ld_cod").text(), "000080");
    EXPECT_EQ(countries.position, 3);

    // Customer types count on from the last row in their order, wherever the highest code is.
    add(Ktpx::staticTable(), {{"kt_cod", Value("000100")}, {"kt_oms", Value("A")}});
    add(Ktpx::staticTable(), {{"kt_cod", Value("000040")}, {"kt_oms", Value("B")}});
    ListPage types{{.table = Ktpx::staticTable(),
                    .code = fieldOf(&Ktpx::kt_cod),
                    .shown = fieldOf(&Ktpx::kt_oms),
                    .ordered = true}};
    types.requery();
    EXPECT_EQ(types.nextCode(), "000060");
}

TEST_F(BasicParameters, WhatIsTypedIsStoredBeforeTheNewRowAndTheListFollows)
{
    const FormDriver form = open("paramet");
    form.click("btDtNew1");
    EXPECT_EQ(form.focus(), "naam1");
    form.type("Belgie").click("btDtNew1").type("Frankrijk\t");
    EXPECT_EQ(codes(Ldpx::staticTable(), "ld_cod"), (QStringList{"000020", "000040"}));
    EXPECT_EQ(find(Ldpx::code, "000020")->ld_oms, "Belgie");
    EXPECT_EQ(form.choices("namen1"), (QStringList{"Belgie", "Frankrijk"}));

    form.choose("namen1", "Belgie").enter("ld_btw", "be");
    EXPECT_EQ(find(Ldpx::code, "000020")->ld_btw, "BE");
}

TEST_F(BasicParameters, ACodeInUseIsNotDeleted)
{
    add(Ktpx::staticTable(), {{"kt_cod", Value("000020")}, {"kt_oms", Value("BOUW")}});
    add(Ktpx::staticTable(), {{"kt_cod", Value("000040")}, {"kt_oms", Value("PARTICULIER")}});
    add(Klpx::staticTable(), {{"kl_cod", Value("000001")}, {"kl_nam", Value("JANSSENS")}, {"kl_typ", Value("000020")}});
    const FormDriver form = open("paramet");
    turnTo(form, "Page2");
    user.answers = {Answer::Yes, Answer::Yes};
    form.click("btDtDel2");
    EXPECT_EQ(user.messages.value(1), "Record heeft nog referentie's. Het kan niet worden geschrapt !");
    EXPECT_TRUE(exists(Ktpx::code, "000020"));
    EXPECT_EQ(form.text("naam2"), "PARTICULIER");

    // Ctrl+Del acts on the page that is shown.
    form.press(Qt::ControlModifier | Qt::Key_Delete);
    EXPECT_FALSE(exists(Ktpx::code, "000040"));
    EXPECT_EQ(form.choices("namen2"), QStringList{"BOUW"});
}

TEST_F(BasicParameters, ANewCurrencyWhoseCodeIsTakenIsDroppedAndRatesComeNewestFirst)
{
    add(Mntpx::staticTable(), {{"mt_cod", Value("000020")}, {"mt_munt", Value("USD")}, {"mt_oms", Value("DOLLAR")}});
    add(Koersen::staticTable(), {{"ks_munt", Value("000020")},
                                 {"ks_dat", Value(Date(2020, 1, 1))},
                                 {"ks_coef2", Value(Decimal::fromScaled(110, 2))}});
    add(Koersen::staticTable(), {{"ks_munt", Value("000020")},
                                 {"ks_dat", Value(Date(2020, 6, 1))},
                                 {"ks_coef2", Value(Decimal::fromScaled(120, 2))}});
    const FormDriver form = open("paramet");
    turnTo(form, "Munten");
    EXPECT_EQ(form.text("naam7"), "USD");
    GridDriver rates(form, "lstKoersen");
    EXPECT_EQ(rates.texts(1).value(0).trimmed(), "1.200000");

    form.click("btDtNew7").type("usd\t");
    EXPECT_EQ(user.messages.value(0), "Deze muntcode bestaat reeds, druk op een toets ...");
    EXPECT_EQ(codes(Mntpx::staticTable(), "mt_cod"), QStringList{"000020"});

    // The newest rate is deleted when none was chosen.
    user.answers = {Answer::Yes};
    form.click("btKoersDel");
    EXPECT_EQ(Cursor<Koersen>().all().size(), 1u);
    EXPECT_EQ(Cursor<Koersen>().all().at(0).ks_coef2, Decimal::fromScaled(110, 2));
}

TEST_F(BasicParameters, AltAndTheFirstLetterOfAPageTurnToIt)
{
    const FormDriver form = open("paramet");
    const auto inFront = [&](const QString& page) {
        return dynamic_cast<tmqframepage&>(form.control(page)).isInFront();
    };
    form.press(Qt::AltModifier | Qt::Key_K);
    EXPECT_TRUE(inFront("Page2"));
    EXPECT_EQ(form.text("lstPages"), "Klant types");

    // Leveringsvw answers to its "e", which it shares with Eenheden: the next one in turn comes to the front.
    form.press(Qt::AltModifier | Qt::Key_E);
    EXPECT_TRUE(inFront("Page4"));
    form.press(Qt::AltModifier | Qt::Key_E);
    EXPECT_TRUE(inFront("Eenheid"));
    EXPECT_EQ(form.text("lstPages"), "Eenheden");
    form.press(Qt::AltModifier | Qt::Key_E);
    EXPECT_TRUE(inFront("Page4"));
    form.press(Qt::AltModifier | Qt::Key_L);
    EXPECT_TRUE(inFront("Page13")) << "after Leveringsvw, Leverancier types";

    // However a page comes to the front, the list shows it.
    form.click("naam13").press(Qt::ControlModifier | Qt::Key_Tab);
    EXPECT_TRUE(inFront("talen"));
    EXPECT_EQ(form.text("lstPages"), "Talen");
}

TEST_F(BasicParameters, FitsBesideTheStationsOnTheSmallestScreen)
{
    // 1366 pixels less one column of station windows and the frame of a window beside them.
    constexpr int room = 1366 - 412 - 20;
    for (const char* taal : {"N", "F"}) {
        appl.taal = taal;
        const FormDriver form = open("paramet");
        EXPECT_LE(form.form().window()->sizeHint().width(), room) << taal;
        form.close();
    }
}

TEST_F(BasicParameters, InFrenchAPaymentTermIsNetOrFinMois)
{
    add(Bwpx::staticTable(), {{"bw_cod", Value("000020")}, {"bw_oms", Value("30 DAGEN")}, {"bw_periode", Value("E")}});
    appl.taal = "F";
    const FormDriver form = open("paramet");
    turnTo(form, "Page3");
    EXPECT_EQ(form.choices("bw_periode"), (QStringList{"Net", "Fin mois"}));
    EXPECT_EQ(form.text("bw_periode"), "Fin mois");
}

TEST_F(BasicParameters, ServicesStartAsHoursWorkedAndOkStoresThePriceCategories)
{
    const FormDriver form = open("paramet");
    turnTo(form, "Werk");
    form.click("btDtNew9");
    EXPECT_EQ(find(F_werk::code, "000020")->wt_type, 1);

    turnTo(form, "Page10");
    form.enter("ms_pgkoms4", "groothandel");
    EXPECT_EQ(ms_pgkomsN[4], "GROOTHANDEL");
    form.click("btOk");
    EXPECT_FALSE(form.isOpen());
    ms_pgkomsN[4] = "";
    DefPublic();
    EXPECT_EQ(ms_pgkomsN[4], "GROOTHANDEL");
}

TEST_F(BasicParameters, EachMakeUpGroupNumbersItsOwnVariantsWithTheArticleDescription)
{
    add(F_grpx::staticTable(), {{"gr_cod", Value("HOU")}, {"gr_oms", Value("Hout")}});
    add(F_arpx::staticTable(),
        {{"ar_grc", Value("HOU")}, {"ar_cod", Value("BALK")}, {"ar_omn", Value("Balk 10 x 10")}});
    add(F_proppx::staticTable(), {{"pr_cod", Value("000020")}, {"pr_oms", Value("RAMEN")}});
    add(F_proppx::staticTable(),
        {{"pr_cod", Value("000040")}, {"pr_oms", Value("DEUREN")}, {"pr_artoms", Value("Standaard deur")}});
    const FormDriver parameters = open("paramet");
    turnTo(parameters, "Page12");
    parameters.choose("namen12", "DEUREN").click("btVarianten");

    const FormDriver variants = opened("propdef");
    ASSERT_TRUE(variants.isOpen());
    EXPECT_EQ(variants.text("standaardartikel"), "Standaard deur");
    variants.click("btDtNew").choose("naam", "HOUT").enter("artikel", "balk");
    EXPECT_EQ(variants.text("oms"), "Balk 10 x 10");
    variants.enter("oms", "Balk geschaafd");
    variants.choose("groepen", "RAMEN").click("btDtNew");

    const auto variant = [](const QString& group) { return find(F_propwk::code, group, "000020"); };
    ASSERT_TRUE(variant("000040") && variant("000020"));
    EXPECT_EQ(variant("000040")->wk_oms, "Balk geschaafd");
    EXPECT_EQ(variant("000040")->wk_grc, "HOU");
    EXPECT_TRUE(variant("000020")->wk_oms.isEmpty());
}

} // namespace
} // namespace quendral
