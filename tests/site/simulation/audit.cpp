/*
 * Compares the weighings, tickets and silo stocks in the database with what the ledger saw happen,
 * and returns a line of text for each difference. The constructor of Audit does all the work: it
 * walks the stored rows, which also gathers row counts and net totals per plate and product, and
 * then checks visits and silos against those totals. A difference never stops the audit, so one
 * run can report several.
 */
#include "site/simulation/audit.h"

#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/silo.h"
#include "schema/tktspool.h"
#include "schema/weeg2.h"
#include "site/simulation/master_data.h"
#include "weighing/rules/tickets/spool.h"

namespace quendral::site {
namespace {

QString joined(std::initializer_list<Value> values)
{
    // Numbers are written without decimals, so a stored Decimal and an int from the ledger give
    // the same text when they are equal.
    QStringList words;
    for (const Value& value : values)
        words << (value.type() == ValueType::Number ? value.number().toString(0) : value.toString());
    return words.join(u' ');
}

class Audit {
public:
    explicit Audit(const Ledger& ledger) : m_ledger(ledger)
    {
        // Both loops must run before checkVisits and checkSilos, which read the m_rows and m_moved
        // that checkWeighing fills.
        for (const Weeg& wg : Cursor<Weeg>())
            checkWeighing(wg);
        // A buffered row with wg_transfer set has its copy in Weeg, which the first loop has
        // counted. Counting it here too would report its truck as stored twice and its codes as
        // used twice.
        for (const Weeg2& buffered : Cursor<Weeg2>())
            buffered.wg_transfer ? checkTransfer(buffered) : checkWeighing(buffered);
        checkVisits();
        // A station on TCP books only the stock of a silo that the driver chose, and these drivers choose none.
        if (!ledger.briefing(0).plan.tcpLane)
            checkSilos();
    }

    QStringList findings;

private:
    void expect(const QString& what, const QString& found, const QString& truth)
    {
        if (found != truth)
            findings << QString("%1 is [%2] and should be [%3]").arg(what, found, truth);
    }

    void checkWeighing(const Weeg& wg)
    {
        ++m_rows[wg.wg_nrplaat];
        if (wg.wg_code.isEmpty() || wg.wg_nr.isEmpty())
            findings << QString("The weighing of %1 lacks its code or number").arg(wg.wg_nrplaat);
        checkUsedOnce("Code", wg.wg_code);
        checkUsedOnce("Number", wg.wg_nr);
        // Both event numbers go under one name, so a number used for a first weighing may not
        // return as that of a second.
        for (const QString& event : {wg.wg_wg1anr, wg.wg_wg2anr})
            checkUsedOnce("Event number", event);
        // An unfinished weighing moves no stock. Aanvoer adds and any other kind subtracts: 12000
        // in and 5000 out of one product leave 7000.
        const Decimal net = wg.wg_status == WeegStatus::Complete ? wg.wg_netto : 0;
        m_moved[wg.wg_prod] += wg.wg_soort == Soort::Aanvoer ? net : -net;

        const auto visit = m_ledger.visits.find(wg.wg_nrplaat);
        if (visit == m_ledger.visits.end())
            findings << QString("Weighing %1 is of no truck").arg(wg.wg_code);
        else
            checkAgainst(visit->second, wg);
    }

    void checkAgainst(const Ledger::Visit& visit, const Weeg& wg)
    {
        const Truck& truck = visit.truck;
        const int net = truck.gross - truck.tare;
        expect("The weighing of " + truck.plate,
               joined({wg.wg_status, wg.wg_soort, wg.wg_klt, wg.wg_prod, wg.wg_wg1a, wg.wg_wg2a, wg.wg_bruto,
                       wg.wg_tarra, wg.wg_netto}),
               joined({WeegStatus::Complete, truck.soort(), truck.customer, truck.product, truck.firstWeight(),
                       truck.secondWeight(), truck.gross, truck.tare, net}));

        // Only passages that were made are checked, so a truck still on site is not blamed for a
        // ticket it could not have yet.
        for (int made = 0; made < visit.passagesMade; ++made) {
            const Ledger::Passage& passage = visit.passages.at(made);
            const bool isLast = truck.isLast(made);
            // A passage may span midnight, so any day from arrival to departure is accepted. The
            // finding names the day of departure as the truth.
            if (const Date day = isLast ? wg.wg_wg2adat : wg.wg_wg1adat; day < passage.arrived || day > passage.left)
                expect("The day of " + truck.plate, day.toIso(), passage.left.toIso());
            const int type = isLast ? WeegType::Second : WeegType::First;
            QStringList tickets = passage.tickets;
            // After a kill the same ticket may come out again, so equal copies are folded into
            // one. Copies that differ remain, and joined with " and " they cannot match the
            // expected text.
            if (passage.mayRepeat)
                tickets.removeDuplicates();
            // No ticket is acceptable as long as the spool holds it as Unprinted, since the office
            // then still has it. One marked Printed that never came out is a loss, and the finding
            // says so.
            if (tickets.isEmpty() && !isListed(wg.wg_code, type))
                findings << QString("%1 %2 had no ticket and is not on the office's list%3")
                                .arg(lostTicket, truck.plate,
                                     isIn(SpoolState::Printed, wg.wg_code, type) ? QString(", ") + markedPrinted : "");
            else if (!tickets.isEmpty())
                expect("The ticket of " + truck.plate, tickets.join(" and "),
                       joined({truck.plate, type, wg.wg_code, wg.wg_nr, truck.firstWeight(),
                               isLast ? truck.secondWeight() : 0, isLast ? net : 0}));
        }
    }

    /// The office hands over what is on its list of tickets that were not printed.
    static bool isListed(const QString& code, int type) { return isIn(SpoolState::Unprinted, code, type); }

    static bool isIn(int state, const QString& code, int type)
    {
        return !Cursor(Tktspool::status)
                    .range(state)
                    .where(col(&Tktspool::ts_wgcode) == code)
                    .where(col(&Tktspool::ts_type) == type)
                    .isEmpty();
    }

    void checkTransfer(const Weeg2& buffered)
    {
        // A missing copy becomes an empty row, so it shows up as a difference.
        const Weeg copy = find(Weeg::code, buffered.wg_code).value_or(Weeg());
        expect("The copy of " + buffered.wg_code, joined({copy.wg_nrplaat, copy.wg_nr, copy.wg_netto}),
               joined({buffered.wg_nrplaat, buffered.wg_nr, buffered.wg_netto}));
    }

    void checkUsedOnce(const QString& what, const QString& number)
    {
        // The kind is part of the key, so code 17 and number 17 do not clash. Empty numbers are
        // skipped, as several rows may lack one.
        if (!number.isEmpty() && !m_numbers.insert(what + number).second)
            findings << QString("%1 %2 is used twice").arg(what, number);
    }

    void checkVisits()
    {
        for (const auto& [plate, visit] : m_ledger.visits) {
            if (!visit.hasLeft())
                findings << plate + " never left";
            // A plate without any row reads as 0 here, so a lost weighing is reported as stored 0
            // times.
            if (visit.passagesMade > 0 && m_rows[plate] != 1)
                findings << QString("%1 is stored %2 times").arg(plate).arg(m_rows[plate]);
        }
    }

    void checkSilos()
    {
        // The product code of the weighings serves as the silo code. Silos without a weighing have
        // no entry in m_moved and are not looked at.
        for (const auto& [silo, moved] : m_moved)
            expect("The stock of silo " + silo, find(Silo::code, silo).value_or(Silo()).sl_voorr.toString(0),
                   (moved + openingStock).toString(0));
    }

    // Held by reference, so the ledger must outlive the Audit; audit() keeps it only for one
    // statement.
    const Ledger& m_ledger;
    std::map<QString, int> m_rows;
    std::map<QString, Decimal> m_moved;
    std::set<QString> m_numbers;
};

} // namespace

QStringList audit(const Ledger& ledger)
{
    return Audit(ledger).findings;
}

} // namespace quendral::site
