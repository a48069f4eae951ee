/*
 * Derives every truck from the plan's seed, the workstation and the truck's number alone, so that
 * separate processes arrive at the same truck without exchanging it. It also turns a briefing into
 * command-line words and back.
 */
#include "site/simulation/plan.h"

#include "lib/text/text.h"
#include "schema/codes/weighing.h"

namespace quendral::site {
namespace {

auto numbersOf(auto& briefing)
{
    // The order here is the order of the words, for writing and reading alike. The tie holds
    // references, through which fromWords assigns.
    auto& plan = briefing.plan;
    return std::tie(plan.seed, plan.trucks, plan.operatorPercent, plan.secondsBetweenLineFaults, plan.rtu, plan.tcpLane,
                    plan.kills, plan.ticketsOnIndicators, plan.killsAtPrinter, plan.fullDisk, plan.serverRestarts,
                    briefing.workstation, briefing.life, briefing.secondOfYear, briefing.nextTruck);
}

QRandomGenerator seededWith(std::seed_seq seeds)
{
    // The generator wants a seed sequence it can refer to by name; a temporary would not bind.
    return QRandomGenerator(seeds);
}

} // namespace

Dice::Dice(std::initializer_list<int> seeds) : m_random(seededWith(seeds)) {}

Milliseconds Dice::between(Milliseconds low, Milliseconds high)
{
    return Milliseconds(between(int(low.count()), int(high.count())));
}

Truck::Truck(const Plan& plan, int workstation, int number) : number(number), plate(plateOf(workstation, number))
{
    constexpr int division = 20;
    Dice dice{plan.seed, workstation, number};
    // Each draw moves the dice on, so adding or reordering draws changes the trucks of every seed.
    if (!dice.percent(plan.operatorPercent))
        badge = badgeNumber(workstation, number % badgesPerWorkstation);
    customer = NullLead(dice.between(1, customers), 6);
    product = NullLead(dice.between(1, products), 6);
    bringsGoods = dice.percent(55);
    hasKnownTare = dice.percent(50);
    tare = division * dice.between(400, 800);
    // Tare is 8,000 to 16,000 and the load 1,000 to 28,000, so gross is always above tare and at
    // most 44,000.
    gross = tare + division * dice.between(50, 1'400);
}

int Truck::soort() const
{
    return bringsGoods ? Soort::Aanvoer : Soort::Afvoer;
}

QString badgeNumber(int workstation, int badge)
{
    return NullLead(workstation * badgesPerWorkstation + badge + 1, 6);
}

QStringList Briefing::toWords() const
{
    QStringList words;
    std::apply([&](auto... number) { (words << ... << QString::number(number)); }, numbersOf(*this));
    for (const auto& [truck, passages] : onSite)
        words << QString::number(truck) << QString::number(passages);
    return words;
}

Briefing Briefing::fromWords(QStringList words)
{
    Briefing briefing;
    // The comma fold runs from left to right, so each field takes its own word; what remains are
    // the pairs of onSite.
    std::apply([&](auto&... number) { ((number = words.takeFirst().toInt()), ...); }, numbersOf(briefing));
    for (qsizetype at = 0; at + 1 < words.size(); at += 2)
        briefing.onSite[words[at].toInt()] = words[at + 1].toInt();
    return briefing;
}

} // namespace quendral::site
