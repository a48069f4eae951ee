/*
 * Fills in the forms for article groups, dimension sets and articles as a user would, and reads
 * the saved rows back from the tables. The order matters: the article picks its group by
 * description and its dimension set by code, so both are saved first. Codes are typed in lower
 * case and looked up in upper case, which checks the conversion as well.
 */
#include "invoicing/register_invoicing.h"
#include "platform/db/data.h"
#include "schema/f_arpx.h"
#include "schema/f_grpx.h"
#include "schema/mapx.h"
#include "support/db/rows.h"
#include "support/ui/form_test.h"

namespace quendral {
namespace {

struct ArticleFormsTest : FormTest {
    ArticleFormsTest() : FormTest(ShippedRows::Demo) { registerInvoicing(); }
};

TEST_F(ArticleFormsTest, AGroupADimensionSetAndAnArticleOfBoth)
{
    const FormDriver groups = open("artikelgroepen");
    groups.press(keys::create).enter("keyGroep", "bou");
    groups.enter("gr_oms", "Bouwmaterialen").enter("gr_kor2", "5").click("gr_voorraad_centraal");
    groups.enter("gr_voorraad_centraal_groep", "cen").press(keys::save);
    const F_grpx group = *find(F_grpx::code, "BOU");
    EXPECT_EQ(std::tie(group.gr_oms, group.gr_kor2, group.gr_voorraad_centraal, group.gr_voorraad_centraal_groep),
              std::tuple("Bouwmaterialen", 5, true, "CEN"));

    const FormDriver sets = open("maatsets");
    sets.press(keys::create).enter("keyMaatset", "pl");
    sets.enter("ma_maat1n", "Lengte").enter("ma_maat1f", "Long.").press(keys::save);
    EXPECT_EQ(find(Mapx::code, "PL")->ma_maat1f, "Long.");

    const FormDriver articles = open("artikels");
    articles.press(keys::create).choose("cbxGroep", "Bouwmaterialen").enter("keyArtikel", "plaat");
    // Edit shows that the new key was accepted; otherwise the test stops here and prints the
    // messages that the user got.
    ASSERT_EQ(articles.status(), FormStatus::Edit) << user.messages.join("|").toStdString();
    articles.enter("ar_omn", "Plaat").enter("ar_omf", "Plaque").enter("ar_nve", "m2").enter("ar_magazijn", "B-02");
    articles.click("Prijzen");
    articles.enter("ar_vkp3", "12.5");
    articles.enter("keyMaatset", "PL");
    articles.press(keys::save);
    ASSERT_EQ(articles.status(), FormStatus::Browse) << user.messages.join("|").toStdString();
    const F_arpx article = *find(F_arpx::arcod, "BOU", "PLAAT");
    // The unit typed as m2 comes back as M2, and ar_updstock is expected to be true although the
    // test never touches it: it is a default of a new article.
    EXPECT_EQ(std::tie(article.ar_omf, article.ar_nve, article.ar_magazijn, article.ar_vkp3, article.ar_mtcod,
                       article.ar_updstock),
              std::tuple("Plaque", "M2", "B-02", 12.5_d, "PL", true));

    // The same code in another group is another article; in the same group it is the same one.
    articles.press(keys::create).choose("cbxGroep", "Bouwmaterialen").enter("keyArtikel", "PLAAT");
    // Create with a key that exists brings up the stored article for editing, which the
    // description proves, as it was not typed again.
    EXPECT_EQ(articles.status(), FormStatus::Edit);
    EXPECT_EQ(articles.text("ar_omn"), "Plaat");
}

} // namespace
} // namespace quendral
