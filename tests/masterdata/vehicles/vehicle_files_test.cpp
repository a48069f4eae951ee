/*
 * Checks entry rules of the trailer and driver forms against the shipped demo rows.
 */
#include "schema/chauffeur.h"
#include "schema/tarra_oplegger.h"
#include "support/masterdata/masterdata_test.h"

namespace quendral {
namespace {

struct VehicleFilesTest : MasterdataTest {
    VehicleFilesTest() : MasterdataTest(ShippedRows::Demo) {}
};

TEST_F(VehicleFilesTest, ATrailersTagIsComparedWithTrailersOnly)
{
    const FormDriver form = open("tarra_oplegger").press(keys::create).type("q-new-1\n").enter("txtTar_tag", "201");
    EXPECT_EQ(user.messages, QStringList{"Tag existe déjà : Q-AKL-204"});
    // Unlike 201, tag 101 meets no other trailer. It is padded to 000101, and the tank code gets
    // capitals and hyphens: l10bn becomes L-10-B-N.
    form.enter("txtTar_tag", "101").enter("to_tankcode", "l10bn").press(keys::save);
    const Tarra_oplegger trailer = find(Tarra_oplegger::code, "Q-NEW-1").value();
    EXPECT_EQ(std::pair(trailer.to_tag, trailer.to_tankcode), (std::pair<QString, QString>("000101", "L-10-B-N")));
}

TEST_F(VehicleFilesTest, ANewDriverIsNamedAfterTheCodeAndNeedsAClassWhenCertified)
{
    sysvar.adr_chauffeur_klasse = "'CE'";
    const FormDriver form = open("chauffeur").press(keys::create).type("noor\n").click("ch_adrcertificaat");
    // Refused, because the certificate is ticked and no class is given. The name is never typed,
    // so NOOR in ch_naam is taken from the code.
    form.press(keys::save);
    EXPECT_EQ(user.messages, QStringList{KiesTaal("Weeg.Klasse chauffeur onjuist")});
    form.enter("ch_klasse", "ce").press(keys::save);
    EXPECT_EQ(find(Chauffeur::code, "NOOR").value().ch_naam, "NOOR");
}

} // namespace
} // namespace quendral
