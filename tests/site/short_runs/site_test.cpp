#include "site/simulation/run.h"

#include <gmock/gmock.h>

namespace quendral::site {
namespace {

Outcome soundRunOf(Plan plan)
{
    plan.seed = chosenSeed();
    const Outcome outcome = simulate({plan}).front();
    EXPECT_EQ(outcome.findings.join(u'\n').toStdString(), "");
    EXPECT_EQ(outcome.workstations, plan.workstations);
    EXPECT_GE(outcome.trucks, plan.trucks * plan.workstations);
    return outcome;
}

TEST(Site, WeighsTrueOnBadLines)
{
    for (const bool rtu : {false, true}) {
        const Outcome outcome =
            soundRunOf({.trucks = 150, .operatorPercent = 10, .secondsBetweenLineFaults = 3, .rtu = rtu});
        EXPECT_GT(outcome.lineFaults, 200);
        EXPECT_GT(outcome.lists, 0);
        EXPECT_GT(outcome.releasedByBarrier, 5 * outcome.wavedOn);
        EXPECT_GT(outcome.acrossMidnight, 0);
    }
}

TEST(Site, ALaneOnTcpWeighsTrueOnBadLines)
{
    const Outcome outcome =
        soundRunOf({.trucks = 60, .operatorPercent = 10, .secondsBetweenLineFaults = 3, .tcpLane = true});
    EXPECT_GT(outcome.lineFaults, 50);
}

TEST(Site, LosesNothingToKills)
{
    // The cycle and the screen each have a save of their own.
    for (const int operatorPercent : {0, 100}) {
        const Outcome outcome = soundRunOf({.trucks = 20, .operatorPercent = operatorPercent, .kills = 20});
        EXPECT_EQ(outcome.kills, 20);
        EXPECT_GT(outcome.killsInTransaction, 0);
    }
}

TEST(Site, LosesNoTicketToKillsAtThePrinter)
{
    // The receipt printer on its serial port, and the printer ports of the indicators, one of them on TCP.
    for (const bool onIndicators : {false, true}) {
        SCOPED_TRACE(onIndicators ? "on the indicators" : "on the receipt printer");
        // An indicator that falls silent under a ticket has it printed again, so those lines are left sound here.
        const Outcome outcome = soundRunOf({.trucks = 20,
                                            .operatorPercent = 0,
                                            .secondsBetweenLineFaults = onIndicators ? 0 : 30,
                                            .tcpLane = onIndicators,
                                            .kills = 12,
                                            .ticketsOnIndicators = onIndicators,
                                            .killsAtPrinter = true});
        EXPECT_EQ(outcome.kills, 12);
        EXPECT_GT(outcome.tickets, 20);
    }
}

TEST(Site, LosesNothingToAFullDisk)
{
    EXPECT_GT(soundRunOf({.trucks = 80, .fullDisk = true}).fullDisks, 1);
}

TEST(Site, WorkstationsOutliveTheirServer)
{
    EXPECT_EQ(soundRunOf({.trucks = 40, .workstations = 3, .serverRestarts = 2}).serverRestarts, 2);
}

TEST(Site, ASeedReplays)
{
    const Plan plan{.seed = chosenSeed(), .trucks = 30, .secondsBetweenLineFaults = 3, .kills = 4};
    const std::vector<Outcome> twice = simulate({plan, plan});
    EXPECT_EQ(twice.front(), twice.back());
}

} // namespace
} // namespace quendral::site
