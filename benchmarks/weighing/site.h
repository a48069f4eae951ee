/*
 * Makes the databases on which the weighing benchmarks run, and the weighings that they save.
 * completedWeighing() derives a load from a number, and Site uses it for the vehicles as well as
 * for the stored weighings, so that the plates match. The constructor inserts its rows directly
 * and then sets the counters, while store() takes the program's own path through storeWeighing().
 * Other code that works on `database` has to put a UseDatabase around it, as the methods here do.
 */
#pragma once

#include "lib/numbering/counters.h"
#include "lib/text/text.h"
#include "platform/db/data.h"
#include "platform/db/engine/connection.h"
#include "schema/codes/weighing.h"
#include "schema/praanv.h"
#include "schema/silo.h"
#include "schema/tables.h"
#include "schema/tarra.h"
#include "schema/weeg.h"
#include "support/lib/test_dossier.h"
#include "weighing/rules/passage/completion.h"
#include "weighing/rules/passage/defaults.h"
#include "weighing/rules/passage/storing.h"
#include "weighing/rules/passage/weights.h"

namespace quendral {

inline constexpr int plates = 400;

/// A load on a known tare: it draws a code and a number, adds a row, and changes a silo and a vehicle.
inline Weeg completedWeighing(int number)
{
    // Number 401 gives plate 1-ABC-1, customer "000101" and a tare of 10,401. The tare stays
    // between 10,000 and 13,000, well under the 32,000 weighed below.
    Weeg wg;
    startWeighing(wg);
    wg.wg_soort = Soort::Aanvoer;
    wg.wg_nrplaat = QString("1-ABC-%1").arg(number % plates);
    wg.wg_klt = NullLead(number % 150, 6);
    wg.wg_klnam = "JANSSENS GRONDWERKEN";
    wg.wg_prod = "PUIN";
    wg.wg_prnam = "Betonpuin";
    wg.wg_opntar = true;
    takeKnownTare(wg, 10'000 + number % 3'001);
    setWeight(wg, WeegType::Second, WeightPart::A, Weight::takenNow(32'000));
    completeWeighing(wg);
    return wg;
}

/// A dossier's database with so many weighings, so many a day up to today.
class Site {
public:
    Site(const TestDossier& dossier, const QString& name, int weighings, bool durable, int perDay = 250)
        : database({.address = dossier.homePath(name), .durable = durable}, schemaTables())
    {
        const UseDatabase use(database);
        database.migrate();
        // One transaction for all rows, so that the filling commits once and not for every
        // weighing.
        transaction([&] {
            addMasterData();
            addWeighings(weighings, perDay);
        });
        // Moves what the filling left in the write-ahead log into the database file and empties
        // the log, so that the timed work does not start with it.
        database.connection().execute("PRAGMA wal_checkpoint(TRUNCATE)");
    }

    void store(const std::vector<Weeg>& weighings)
    {
        const UseDatabase use(database);
        // Each weighing is copied, so the caller's list stays as it was and can be stored again in
        // the next round.
        for (Weeg wg : weighings)
            storeWeighing(wg);
    }

    Database database;

private:
    static void addMasterData()
    {
        Silo silo;
        Praanv product;
        product.av_code = "PUIN";
        product.av_silo = silo.sl_nr = "000001";
        insert(silo);
        insert(product);
        for (int number = 0; number < plates; ++number) {
            Tarra vehicle;
            // The numbers 0 to 399 give each plate once, in the very form that the weighings use.
            vehicle.tar_nrplaat = completedWeighing(number).wg_nrplaat;
            insert(vehicle);
        }
    }

    static void addWeighings(int count, int perDay)
    {
        for (int number = 1; number <= count; ++number) {
            Weeg wg = completedWeighing(number);
            wg.wg_code = NullLead(number, 8);
            wg.wg_nr = NullLead(number, 6);
            // The division drops the remainder, so the last `perDay` numbers fall on today. With
            // 5,000 weighings at 250 a day, 4,751 is of today, 4,750 of yesterday and 1 of 19 days
            // ago.
            wg.wg_datum = wg.wg_wg1adat = wg.wg_wg2adat = wg.wg_datum - (count - number) / perDay;
            insert(wg);
        }
        // The rows took their numbers from the loop, so the counters are brought up to the last
        // one for the weighings stored later.
        RegisterKey("WGN", count);
        RegisterKey("WEG", count);
    }
};

} // namespace quendral
