/*
 * Checks the wood reception of the Korvi edition, first as plain calculations and then through the
 * form. A product points to a quality matrix, the matrix supplies the options and their
 * quotations, and the measured stacks give a volume and a weight per volume. KorviTest holds the
 * products and the matrix that both parts use; KorviFormTest adds the registrations and a weighing
 * to receive. The gallery at the end registers the forms anew.
 */
#include "editions/korvi/quality_matrix.h"
#include "editions/korvi/register_korvi.h"
#include "lib/appl/appl.h"
#include "lib/editions/edition.h"
#include "lib/register_lib.h"
#include "lib/settings/sysvar.h"
#include "masterdata/masterdata.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/kwalmt.h"
#include "schema/weeg.h"
#include "stations/register_stations.h"
#include "support/db/rows.h"
#include "support/ui/form_test.h"
#include "ui/form/keys.h"
#include "weighing/register_weighing.h"

#include <QPushButton>

namespace quendral {
namespace {

using namespace korvi;

/// Three criteria of four options: row 3 of column 2 is left empty.
Kwalmt threeByFour()
{
    // A quotation is 10 x row + column, so its value tells which cell it came from: 23 is row 2 of
    // column 3. In the field names the row also comes before the column.
    Kwalmt matrix;
    matrix.km_code = "HOUT";
    matrix.km_oms = "Houtkwaliteit";
    matrix.km_kol = 3;
    matrix.km_rij = 4;
    for (int column = 1; column <= 3; ++column) {
        matrix.set(QString("km_hd%1").arg(column), QString("Criterium %1").arg(column));
        for (int row = 1; row <= 4; ++row) {
            if (row == 3 && column == 2)
                continue;
            matrix.set(QString("km_oms%1%2").arg(row).arg(column), QString("Optie %1").arg(row));
            matrix.set(QString("km_memo%1%2").arg(row).arg(column), QString("Uitleg %1.%2").arg(row).arg(column));
            matrix.set(QString("km_kt%1%2").arg(row).arg(column), Decimal(10 * row + column));
        }
    }
    return matrix;
}

// The three products differ in pro_type, which decides where a measured volume goes: 2 for steres,
// 1 for cubic metres, and none for a product that is not measured.
struct KorviTest : FormTest {
    KorviTest() : FormTest(ShippedRows::None)
    {
        clearEditions();
        addRow("produkt", {{"pro_cod", "STAM"},
                           {"pro_naam", "Stammen"},
                           {"pro_type", 2},
                           {"pro_kwmt", "HOUT"},
                           {"pro_prijs", 42},
                           {"pro_hoofdgroep", "HOUT"},
                           {"pro_subgroep", "RUW"}});
        addRow("produkt", {{"pro_cod", "PLAAT"}, {"pro_naam", "Platen"}, {"pro_type", 1}});
        addRow("produkt", {{"pro_cod", "ZAND"}, {"pro_naam", "Zand"}});
        Kwalmt matrix = threeByFour();
        insert(matrix);
    }
    ~KorviTest() override { clearEditions(); }
};

TEST_F(KorviTest, StacksGiveStereOrCubicMetresAndTheWeightPerVolume)
{
    struct Case {
        QString product;
        Decimal steren, m3;
    };
    // Stack 1 gives 2.4 x (1.2 + 0.1) x 2 = 6.24, the correction being added to the height, and
    // stack 3 gives 1; together 7.24. The empty stack 2 in between does not stop the sum. The
    // volume goes to one field and clears the other, while ZAND keeps the 1 and 2 it came with.
    for (const Case& c : {Case{"STAM", 7.24_d, 0}, Case{"PLAAT", 0, 7.24_d}, Case{"ZAND", 1, 2}}) {
        Weeg wg;
        wg.wg_prod = c.product;
        wg.wg_steren = 1;
        wg.wg_m3 = 2;
        wg.wg_netto = 900;
        wg.wg_afml1 = 2.4_d;
        wg.wg_afmh1 = 1.2_d;
        wg.wg_corr = 0.1_d;
        wg.wg_afmb1 = 2;
        wg.wg_afml3 = wg.wg_afmh3 = wg.wg_afmb3 = 1;
        bereksteren(wg);
        EXPECT_EQ(std::tuple(wg.wg_steren, wg.wg_m3), std::tuple(c.steren, c.m3)) << c.product.toStdString();
    }
    // Without measurements, what was typed stays.
    Weeg typed;
    typed.wg_prod = "PLAAT";
    typed.wg_m3 = 7.24_d;
    typed.wg_netto = 900;
    bereksteren(typed);
    // 900 kg over 7.24 cubic metres is 124.31. With no steres the weight per stere is 0, so there
    // is no division by zero.
    EXPECT_EQ(std::tuple(typed.wg_m3, typed.wg_gwm3, typed.wg_gwst), std::tuple(7.24_d, 124.31_d, 0));
}

TEST_F(KorviTest, TheMatrixOffersItsOptionsAndSavingTakesTheChosenQuotations)
{
    const Kwalmt matrix = threeByFour();
    // The empty row is skipped but the numbering is kept: the third option of column 2 is row 4.
    // Code that stores a choice must use row and not the index. Column 4 lies beyond km_kol and
    // has no options.
    EXPECT_EQ(optionsOf(matrix, 2).size(), 3u);
    EXPECT_EQ(optionsOf(matrix, 2)[2].row, 4);
    EXPECT_TRUE(optionsOf(matrix, 4).empty());

    Weeg wg;
    // Option 2 is chosen in column 3, which gives quotation 23. Column 5 is outside the matrix and
    // keeps its 7, and column 1, without a choice, stays 0.
    wg.wg_kmt3 = 2;
    wg.wg_kt5 = 7;
    takeQuotations(wg, matrix);
    EXPECT_EQ(std::tuple(wg.wg_kt3, wg.wg_kt5, wg.wg_kt1), std::tuple(23, 7, 0));
}

struct KorviFormTest : KorviTest {
    KorviFormTest()
    {
        registerLib();
        registerWeighing();
        registerStations();
        registerMasterdata();
        registerKorvi();
        sysvar.weeg_versie = "Korvi";
        // A completed weighing of 900 kg that still waits for its reception. The 7 in wg_kt5 lies
        // outside the matrix, to show that saving leaves it alone.
        addRow("weeg", {{"wg_code", "00000001"},
                        {"wg_nr", "000001"},
                        {"wg_status", "V"},
                        {"wg_netto", 900},
                        {"wg_nrecep", true},
                        {"wg_kt5", 7}});
    }
};

TEST_F(KorviFormTest, AProductBringsItsMatrixAndSavingCompletesTheReception)
{
    const FormDriver card = open("Wgkwmt", {"00000001"});
    EXPECT_FALSE(card.isVisible("Kwaliteit1"));
    // The weighing has no product yet, so no quality column shows before this entry. The code is
    // typed in lower case and still finds STAM with its matrix HOUT.
    card.press(keys::edit).enter("keyProdukt", "stam");
    EXPECT_TRUE(card.isVisible("Kwaliteit3"));
    EXPECT_FALSE(card.isVisible("Kwaliteit4"));
    // Each option sits at its row's height, with its tool tip; the empty row 3 of column 2 leaves a gap.
    const auto option = [&](int column, const QString& text) {
        // Finds a button by its text within one column, as the same text occurs in all three; null
        // when that column lacks it.
        for (auto* button : card.control(QString("Kwaliteit%1").arg(column)).widget()->findChildren<QPushButton*>()) {
            if (button->text() == text)
                return button;
        }
        return static_cast<QPushButton*>(nullptr);
    };
    ASSERT_TRUE(option(1, "Optie 4") && option(2, "Optie 4"));
    // Compared in global coordinates, because the two buttons have different parents and their own
    // positions would say nothing about each other.
    EXPECT_EQ(option(2, "Optie 4")->mapToGlobal(QPoint()).y(), option(1, "Optie 4")->mapToGlobal(QPoint()).y());
    EXPECT_EQ(option(2, "Optie 4")->toolTip(), "Uitleg 4.2");
    card.choose("Kwaliteit3", "Optie 2");
    card.snapshot("wgkwmt_matrix");
    card.enter("txtL1", "2.4").enter("txtH1", "1.2").enter("txtCorr1", "0.1").enter("txtB1", "2");
    card.press(keys::save);
    const Weeg wg = find(Weeg::code, "00000001").value();
    // Matrix, price and subgroup come from the product row. The choice is saved as a row number,
    // 2, next to its quotation, 23.
    EXPECT_EQ(std::tuple(wg.wg_kwmt, wg.wg_prijs, wg.wg_subgroep, wg.wg_kmt3, wg.wg_kt3, wg.wg_kt5),
              std::tuple("HOUT", 42, "RUW", 2, 23, 7));
    // Only stack 1 is measured here: 6.24 steres, and 900 / 6.24 = 144.23 kg for each. Saving also
    // ends the wait for reception and notes the user who did it.
    EXPECT_EQ(std::tuple(wg.wg_steren, wg.wg_gwst, wg.wg_nrecep, wg.wg_pnrecep),
              std::tuple(6.24_d, 144.23_d, false, appl.user));
}

struct KorviGallery : FormTest {
    ~KorviGallery() override { clearEditions(); }
};

TEST_F(KorviGallery, ShowsEveryForm)
{
    clearEditions();
    registerLib();
    registerWeighing();
    registerStations();
    registerMasterdata();
    // Taken before registerKorvi adds its forms, so that the list given to the gallery holds what
    // was registered up to here.
    const std::vector<FormEntry> frameworkForms = registeredForms();
    registerKorvi();
    sysvar.weeg_versie = "Korvi";
    showGallery(frameworkForms);
}

} // namespace
} // namespace quendral
