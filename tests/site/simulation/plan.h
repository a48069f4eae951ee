#pragma once

#include "platform/base/clock.h"

#include <QRandomGenerator>
#include <QStringList>

namespace quendral::site {

constexpr int lanes = 4;
constexpr int products = 3;
constexpr int customers = 20;

/// What a run is made of. All that happens in it follows from this, but for the turns that workstations take.
struct Plan {
    int seed = 1;
    /// For each workstation; more arrive for as long as it has kills ahead.
    int trucks = 0;
    /// The trucks that are weighed on the screen; the others get a badge.
    int operatorPercent = 25;
    /// On average; 0 for none.
    int secondsBetweenLineFaults = 30;
    /// The indicators speak Modbus RTU, not ASCII.
    bool rtu = false;
    /// The last lane's indicator is reached over TCP.
    bool tcpLane = false;
    int kills = 0;
    /// The tickets print on the printer port of each lane's indicator, not on the receipt printer.
    bool ticketsOnIndicators = false;
    /// Every kill strikes as the bytes of a ticket reach its printer.
    bool killsAtPrinter = false;
    /// The disk fills up every few minutes.
    bool fullDisk = false;
    /// More than one share a PostgreSQL server.
    int workstations = 1;
    int serverRestarts = 0;

    bool breaksDatabase() const { return fullDisk || serverRestarts > 0; }
};

/// Random numbers that are the same for the same seeds.
class Dice {
public:
    Dice(std::initializer_list<int> seeds);

    /// Both ends included.
    int between(int low, int high) { return m_random.bounded(low, high + 1); }
    Milliseconds between(Milliseconds low, Milliseconds high);
    bool percent(int share) { return between(1, 100) <= share; }

private:
    QRandomGenerator m_random;
};

/// One visit of a vehicle: the truth that the dossier is held against.
struct Truck {
    /// Each workstation counts its own from 0.
    Truck(const Plan& plan, int workstation, int number);
    static QString plateOf(int workstation, int number) { return QString("T%1-%2").arg(workstation).arg(number); }

    /// One with a known tare crosses a bridge once, the others twice.
    int passages() const { return hasKnownTare ? 1 : 2; }
    int firstWeight() const { return hasKnownTare || !bringsGoods ? tare : gross; }
    int secondWeight() const { return hasKnownTare || !bringsGoods ? gross : tare; }
    /// Passages count from 0.
    bool isLast(int passage) const { return passage == passages() - 1; }
    int weightAt(int passage) const { return isLast(passage) ? secondWeight() : firstWeight(); }
    int soort() const;

    int number;
    /// No other visit has it.
    QString plate;
    /// Empty for one that the operator weighs.
    QString badge;
    QString customer;
    /// Its silo has the same code.
    QString product;
    bool bringsGoods;
    bool hasKnownTare;
    int tare, gross;
};

/// Badges go round: a workstation has far more of them than trucks on its site.
constexpr int badgesPerWorkstation = 500;
QString badgeNumber(int workstation, int badge);

/// What a workstation is told when it starts, and so all that it knows of its earlier lives.
struct Briefing {
    Plan plan;
    int workstation = 0;
    /// The times that it has been killed.
    int life = 0;
    /// See Calendar.
    int secondOfYear = 0;
    int nextTruck = 0;
    /// The passages that each truck on the site has made, by its number.
    std::map<int, int> onSite;

    QStringList toWords() const;
    static Briefing fromWords(QStringList words);
};

} // namespace quendral::site
