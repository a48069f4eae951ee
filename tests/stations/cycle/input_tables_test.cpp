/*
 * Checks how an Aanduid record becomes three seven-row input tables: a default record leaves all
 * rows off, and a filled one passes its flags and numbers on to the matching rows. The third table
 * then goes through tcpInputsKeyBadge, whose result is checked by position.
 */
#include "stations/cycle/input_tables.h"
#include "stations/cycle/terminal/input_table.h"

#include <gtest/gtest.h>

namespace quendral {
namespace {

TEST(InputTables, HoldSevenRowsOfWhichTheRecordEnablesItsOwn)
{
    const InputTables none = inputTables(Aanduid());
    // Stops the test on a wrong size, since the loop below indexes rows 0 to 6 unchecked.
    ASSERT_EQ(std::tuple(none.tInputs.size(), none.tInputsKey.size(), none.tInputsKeyBadge.size()),
              std::tuple(7, 7, 7));
    for (int row = 0; row < 7; ++row)
        EXPECT_FALSE(none.tInputs[row].ti_aan || none.tInputsKey[row].tk_aan || none.tInputsKeyBadge[row].tb_aan);

    Aanduid map;
    map.ad_m3 = map.ad_klant = map.ad_bdcmr = map.ad_bdhoev = true;
    map.ad_istm3 = 12;
    map.ad_adipm3 = 40030;
    map.ad_ipm3bt = 4;
    map.ad_ipkltbt = 6;
    const InputTables tables = inputTables(map);
    // InputRow values count from one and the tables from zero, hence the minus one.
    const Tinputs& volume = tables.tInputs[InputRow::Volume - 1];
    EXPECT_TRUE(volume.ti_aan);
    // ad_istm3, ad_adipm3 and ad_ipm3bt come back as coil 12, register 40030 and length 4.
    EXPECT_EQ(std::tuple(volume.ti_coil, volume.ti_register, volume.ti_lengte, volume.ti_prompt),
              std::tuple(12, 40030, 4, QString("GSE Input.Aantal m3")));
    EXPECT_FALSE(tables.tInputs[InputRow::SiteText - 1].ti_aan);
    EXPECT_EQ(tables.tInputsKey[InputRow::Customer - 1].tk_nietgevonden, "GSE Input.klant niet gevonden");

    // The CMR number keeps its length and has no text for a wrong answer.
    const std::vector<TerminalInput> asked = tcpInputsKeyBadge(tables.tInputsKeyBadge);
    ASSERT_EQ(asked.size(), 7);
    const TerminalInput& cmr = asked[3];
    EXPECT_EQ(cmr.index, TerminalField::Cmr);
    EXPECT_TRUE(cmr.used && !cmr.shown);
    EXPECT_EQ(std::tuple(cmr.length, cmr.notFound, cmr.identification), std::tuple(8, QString(), QString("CMR")));
    EXPECT_EQ(asked[6].prompt, "Badge Input.Produkthoev");
    EXPECT_TRUE(asked[6].used && asked[6].shown);
    EXPECT_FALSE(asked[5].condition) << "the silo is asked whatever the badge says";
}

} // namespace
} // namespace quendral
