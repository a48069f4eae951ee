/*
 * Runs output schemas against simulated device hubs and compares the commands they queue. A test
 * fills numbered rules into one Outputs row, load() saves that row and builds a new OutputsSchema
 * for indicator 1, and switched() empties a command buffer into a text such as "+5 -6". A changed
 * row has no effect until it is saved and a schema is built from it. Scripts and snapshots run in
 * the background, so their tests call finishBackgroundWork() before they look at the results. The
 * last test stores rules through the form instead.
 */
#include "stations/outputs/outputs_schema.h"

#include "devices/centre/device_windows.h"
#include "devices/frames/indicator_frames.h"
#include "platform/base/background.h"
#include "platform/base/files.h"
#include "schema/camera_foto.h"
#include "schema/outputs.h"
#include "stations/outputs/output_rule.h"
#include "stations/outputs/station_script.h"
#include "support/io/http_server.h"
#include "support/stations/site_test.h"
#include "weighing/rules/outside/camera.h"

namespace quendral {
namespace {

/// The hubs alone: what a schema queues stays there to be looked at.
struct Schema : DossierTest {
    Schema()
    {
        // One assignment gives the row its code and lane 1 its schema, so both read BRUG. Lane 2
        // gets no schema here; it is there to receive commands from rules that name it.
        TestSite::addLane(1).Regs.ad_outputs = row.op_code = "BRUG";
        TestSite::addLane(2);
        TestSite::addReader(1);
    }

    void rule(int n, const char* trigger, const char* action, int coil, int condition1 = 0, int condition2 = 0)
    {
        // The columns are reached by name: rule 1 fills op_coil_1, op_coil_1_uitvoeren,
        // op_coil_1_actie and its two conditions. This changes only the row in memory.
        const QString name = "op_coil_" + QString::number(n);
        row.set(name, coil);
        row.set(name + "_uitvoeren", trigger);
        row.set(name + "_actie", action);
        row.set(name + "_conditie1", condition1);
        row.set(name + "_conditie2", condition2);
    }

    OutputsSchema& load()
    {
        save(row);
        // Building anew destroys the schema before it, so a reference from an earlier call is no
        // longer valid.
        return schema.emplace(1);
    }

    /// The coil commands that were queued since the last call: "+5 -6".
    static QString switched(int n = 1)
    {
        QStringList commands;
        // The exchange leaves an empty buffer behind, so each call reports only what was queued
        // since the last one.
        for (const QByteArray& frame : std::exchange(gse[n].CommandBuffer, {})) {
            for (int coil = 1; coil < 30; ++coil) {
                // A frame is recognised by building the on and off command for each coil and
                // comparing. A frame that matches neither is left out of the text.
                if (frame == CodeFunc(n).SCL(coil) || frame == CodeFunc(n).DCL(coil))
                    commands << (frame == CodeFunc(n).SCL(coil) ? "+" : "-") + QString::number(coil);
            }
        }
        return commands.join(u' ');
    }

    QString copyFor(Milliseconds span)
    {
        QStringList commands;
        // Each pass stands for one second. A command that was queued is played back into the coils
        // of indicator 1, as the device would report it, so the schema finds its own output
        // switched at the next pass. The clock moves after the pass, so copyFor(1s) is one pass at
        // the present time.
        for (; span > 0s; span -= 1s) {
            schema->cyclus_copy_inputs_schema();
            if (const QString command = switched(); !command.isEmpty()) {
                commands << command;
                gse[1].Coils = command == "+9" ? std::set{9} : std::set<int>();
            }
            clock.advance(1s);
        }
        return commands.join(u' ');
    }

    TestDevices devices;
    Outputs row;
    std::optional<OutputsSchema> schema;
};

TEST_F(Schema, ARuleFiresByItsTrigger)
{
    struct Case {
        const char *trigger, *action, *event;
        int changed;
        std::set<int> on;
        const char* expected;
    };
    // Each rule works coil 9 with conditions 1 and 2. "&" needs both: with {1, 2} it gives +9,
    // with {2} nothing. Trigger "+" with action "1" wants exactly one, so {1} switches on and {1,
    // 2, 9} off, while "-" turns the result round. Nothing is sent when the coil already stands
    // right, when the changed coil 3 is not a condition, or when action "A" is paired with "+".
    const Case cases[] = {
        {"2", "A", "2", 0, {}, "+9"},        {"2", "A", "1", 0, {}, ""},          {"2", "A", "2", 0, {9}, ""},
        {"A", "D", "A", 1, {1, 9}, "-9"},    {"A", "D", "A", 2, {2, 9}, ""},      {"D", "A", "A", 1, {1}, ""},
        {"&", "A", "A", 2, {1, 2}, "+9"},    {"&", "A", "A", 2, {2}, ""},         {"|", "A", "D", 1, {2}, "+9"},
        {"-", "&", "A", 2, {1, 2, 9}, "-9"}, {"-", "&", "D", 2, {1}, "+9"},       {"+", "N", "D", 1, {}, "+9"},
        {"+", "1", "A", 1, {1}, "+9"},       {"+", "1", "A", 2, {1, 2, 9}, "-9"}, {"+", "|", "A", 3, {1, 3}, ""},
        {"+", "|", "S", 0, {1}, ""},         {"+", "A", "A", 1, {1}, ""},
    };
    for (const Case& c : cases) {
        rule(1, c.trigger, c.action, 9, 1, 2);
        gse[1].Coils = c.on;
        load().cyclus_set_outputs_schema(c.event, c.changed);
        EXPECT_EQ(switched(), c.expected) << "case " << &c - cases;
    }
}

TEST_F(Schema, StationsThatOpenTogetherShareOneReadAndThoseOpenedAfterSeeAChange)
{
    TestSite::addLane(2).Regs.ad_outputs = "BRUG";
    rule(1, "2", "A", 9);
    save(row);
    std::optional<OutputsSchema> second;
    {
        // While this object lives, stations that open share the first read of a schema. The row
        // says coil 7 by the time the second one is built, yet it still gets 9; built again after
        // the block, it gets 7.
        const DeviceWindowsOpening together;
        schema.emplace(1);
        rule(1, "2", "A", 7);
        save(row);
        second.emplace(2);
        second->cyclus_set_outputs_schema("2", 0);
        EXPECT_EQ(switched(2), "+9");
    }
    second.emplace(2);
    second->cyclus_set_outputs_schema("2", 0);
    EXPECT_EQ(switched(2), "+7");
    // A schema read while they open is not taken for one read after.
    {
        // A new opening begins with a read of its own: it finds coil 5, not the 9 or 7 that were
        // read before.
        const DeviceWindowsOpening together;
        rule(1, "2", "A", 5);
        save(row);
        schema.emplace(1);
    }
    schema->cyclus_set_outputs_schema("2", 0);
    EXPECT_EQ(switched(1), "+5");
}

TEST_F(Schema, TheIndicatorsOwnPanelAppliesTheFirstTenCoilRulesToItAlone)
{
    rule(1, "+", "&", 12, 3, 4);
    rule(2, "-", "N", 13, 3, 4);
    rule(3, "A", "A", 14, 7);
    rule(4, "W", "D", 15);
    rule(5, "W", "X", 16);
    // Rule 11 has the trigger and action to fire on "W", but it lies beyond the first ten, so its
    // coil 17 appears in none of the frames below.
    rule(11, "W", "A", 17);
    // Another device's rule switches the indicator's coil all the same.
    row.set("op_device_4", 12);
    const CodeFunc code(1);
    // With coils 3 and 4 on, rule 1 switches 12 on, even though 12 is on already: these frames are
    // not held back by the present state. With only 3 on, rule 1 switches off, and rule 2 switches
    // off only when neither is on. On "W" rule 4 alone gives a frame, since the action "X" gives
    // none.
    const struct {
        QString status;
        int coil;
        std::set<int> on;
        QByteArrayList frames;
    } cases[] = {
        {"A", 3, {3, 4, 12}, {code.SCL(12), code.SCL(13)}},
        {"A", 3, {3}, {code.DCL(12), code.SCL(13)}},
        {"D", 4, {}, {code.DCL(12), code.DCL(13)}},
        {"A", 7, {7}, {code.SCL(14)}},
        {"D", 7, {}, {}},
        {"W", 0, {3, 4}, {code.DCL(15)}},
    };
    for (const auto& [status, coil, on, frames] : cases) {
        SCOPED_TRACE(status.toStdString() + ' ' + std::to_string(coil));
        EXPECT_EQ(indicatorRuleFrames(row, 1, status, coil, on), frames);
    }
}

TEST_F(Schema, ACoilThatWasJustSwitchedHoldsBackTheRulesThatDependOnIt)
{
    rule(1, "A", "A", 5, 1);
    // Coil 1 is on, so this rule would switch 6 on by itself. It also depends on coil 5, which
    // rule 1 has just switched, and so it is passed over; rule 3 looks at coil 1 alone and goes
    // through.
    rule(2, "|", "A", 6, 5, 1);
    rule(3, "A", "A", 7, 1);
    gse[1].Coils = {1};
    load().cyclus_set_outputs_schema("A", 1);
    EXPECT_EQ(switched(), "+5 +7");
}

TEST_F(Schema, ReachesOtherDevicesAndGivesWayToTheBadges)
{
    // Device 2 is the second indicator, while 11 and 31 both end up at reader 1, each with a frame
    // of its own. The counter moves on inside the call of rule, after the device was set for the
    // same number.
    for (int n = 1; const int device : {2, 11, 31}) {
        row.set("op_device_" + QString::number(n), device);
        rule(n++, "B", "A", 3);
    }
    load().cyclus_set_outputs_schema("B");
    EXPECT_EQ(switched(2), "+3");
    EXPECT_THAT(badge[1].CommandBuffer, testing::ElementsAre("*01O000499,B1105\r", "*01O000425,B1105\r"));

    // A fresh row, so the device numbers of the first schema do not carry over and coil 4 belongs
    // to the station itself.
    row = Outputs();
    row.op_code = "EIGEN";
    rule(1, "B", "A", 4);
    insert(row);
    schema->useBadgeSchema("EIGEN");
    schema->cyclus_set_outputs_schema("B");
    EXPECT_EQ(switched(1) + '/' + switched(2), "+4/");
    // An empty code gives the station its own schema back. While the badge's schema was in use,
    // the rule for indicator 2 was silent.
    schema->useBadgeSchema({});
    schema->cyclus_set_outputs_schema("B");
    EXPECT_EQ(switched(1) + '/' + switched(2), "/+3");
}

TEST_F(Schema, ACameraRuleTakesASnapshotOnlyWhenItSwitchesOn)
{
    // Keeps the request to the local camera server from going through a proxy set in the
    // environment.
    const EnvironmentVariable direct("no_proxy", "127.0.0.1");
    HttpServer camera;
    camera.body = "truck";
    sysvar.camera_gebruik = true;
    sysvar.camera_ip2 = camera.address("/two");
    // Both rules point at the camera device, and their coil 2 picks the second camera. The rule
    // that switches off must take no picture, so one request is expected, and no coil command is
    // queued at all.
    row.op_device_1 = row.op_device_2 = 21;
    rule(1, "B", "D", 2);
    rule(2, "B", "A", 2);
    load().cyclus_set_outputs_schema("B");
    finishBackgroundWork();

    EXPECT_EQ(readFile(camera_foto_file(Cursor(Camera_foto::code).firstRecord().value().cf_code, 0, 0, 2)), "truck");
    EXPECT_EQ(camera.requests.size(), 1);
    EXPECT_EQ(switched(), "");
}

TEST_F(Schema, AScriptWorksTheStationAndItsFailureStopsNothing)
{
    rule(1, "S", "A", 5);
    // With 45000 kg on the scale this script loops until its limits end it. The rule's own coil 5
    // is switched all the same and without waiting for the script.
    row.op_coil_1_code = "if station.weight() > 44000 then while true do end end";
    // Coil 0 and no action leave only the script at work. The third argument of setCoil names the
    // other station, which is why +8 turns up at indicator 2.
    rule(2, "S", "", 0);
    row.op_coil_2_code = "if event == 'S' and station.weight() > 44000 and not station.coil(7) then\n"
                         "  station.setCoil(7, true) station.setCoil(8, true, 2)\n"
                         "end";
    rule(3, "S", "", 0);
    row.op_coil_3_code = "if station.weight() < 1000 then error('no scale') end";
    gse[1].Weight.kg = 45000;
    OutputsSchema& loaded = load();
    loaded.cyclus_set_outputs_schema("S");
    EXPECT_EQ(switched(1), "+5") << "the scripts run beside the lanes";
    finishBackgroundWork();
    EXPECT_EQ(switched(1) + '/' + switched(2), "+7/+8");
    EXPECT_THAT(siteScriptNotice(1).toStdString(), testing::HasSubstr("BRUG, regel 1"));
    EXPECT_EQ(failures.size(), 0) << "a script ended for its limits is said on the station, not raised";

    // An empty scale turns the roles round: the first script now runs to its end, and the third
    // one raises its error, which does count as a failure.
    gse[1].Weight.kg = 0;
    loaded.cyclus_set_outputs_schema("S");
    finishBackgroundWork();
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(siteScriptNotice(1), "") << "a run of that script that was not ended takes the notice back";
}

TEST_F(Schema, AnInputIsMirroredAfterItsDelayAndVerified)
{
    // Input 4 of device 2 is copied to coil 9 of this station. Going on waits for the delay of 10,
    // going off does not.
    row.op_badge_1 = 2;
    row.op_badge_1_aanduider = true;
    row.op_badge_1_input = 4;
    row.op_badge_1_coil = 9;
    row.op_badge_1_timeout2 = 10;
    load();
    // A reference into the hub, so each assignment below changes the input that the schema reads.
    std::set<int>& source = gse[2].Coils;

    source = {4};
    EXPECT_EQ(copyFor(1s), "+9") << "the first pass does not wait";
    source = {};
    EXPECT_EQ(copyFor(1s), "-9");
    source = {4};
    EXPECT_EQ(copyFor(5s), "");
    source = {};
    EXPECT_EQ(copyFor(1s), "");
    // The five seconds from before the break do not count. If they did, the delay would have
    // passed within these nine seconds; instead the coil comes on in the three that follow.
    source = {4};
    EXPECT_EQ(copyFor(9s), "");
    EXPECT_EQ(copyFor(3s), "+9");

    // The input is still on, so the schema finds a difference that it did not cause. It lets 25
    // seconds pass and sends the command again within the next 20.
    gse[1].Coils = {}; // switched off by hand
    EXPECT_EQ(copyFor(25s), "");
    EXPECT_EQ(copyFor(20s), "+9");
}

struct SchemaForm : SiteFormTest {};

TEST_F(SchemaForm, StoresRulesAndScriptsAndRefusesAnActionThatNeverFires)
{
    const FormDriver form = open("outputs");
    form.press(keys::create).type("BRUG\n");
    form.choose("op_coil_2_uitvoeren", "Volgt de condities").choose("op_coil_2_actie", "Activeren");
    form.choose("op_device_2", "Lezer 1, puls").enter("op_coil_2", "3").press(keys::save);
    // The pair is refused on saving, with the number of the rule in the message, and the form
    // stays open so that the action can be changed.
    EXPECT_EQ(user.messages, QStringList{"Regel 2 : de actie past niet bij het moment"});

    // The script field belongs to the rule chosen in cbxRegel. Moving to rule 3 before saving
    // shows that the text stays with rule 2 and does not spread to the next.
    form.choose("op_coil_2_actie", "Aan bij geen").choose("cbxRegel", "2").click("txtScript").type("x = 1");
    form.choose("cbxRegel", "3").press(keys::save);
    const Outputs stored = find(Outputs::code, "BRUG").value();
    // The captions are stored as codes: "Aan bij geen" becomes N and "Lezer 1, puls" becomes
    // device 31.
    EXPECT_EQ(std::tuple(stored.op_coil_2_actie, stored.op_device_2, stored.op_coil_2_code, stored.op_coil_3_code),
              std::tuple("N", 31, "x = 1", ""));
}

} // namespace
} // namespace quendral
