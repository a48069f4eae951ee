/*
 * Gives a test its own sample database on the engine that its parameter names, with helpers that
 * insert rows into the current database. A second connection plays the other workstation.
 */
#pragma once

#include "platform/db/data.h"
#include "sample/load.h"
#include "sample/party.h"
#include "sample/tables.h"
#include "support/db/test_database.h"

#include <gmock/gmock.h>

namespace quendral {

class OnBothEngines : public testing::TestWithParam<Engine> {
protected:
    static Load addLoad(const QString& code, const QString& name = {}, const QString& party = {}, Decimal weight = 0)
    {
        Load load;
        load.code = code;
        load.name = name;
        load.party = party;
        load.weight = weight;
        insert(load);
        return load;
    }

    static Party addParty(const QString& code, const QString& name = {})
    {
        Party party;
        party.pa_code = code;
        party.pa_name = name;
        insert(party);
        return party;
    }

    /// The codes of all rows that the cursor shows, with a blank between them.
    template <typename T>
    static QString codes(Cursor<T> rows)
    {
        QStringList all;
        for (const Record& row : rows)
            all << row.get("code").text();
        return all.join(u' ');
    }

    void asOtherWorkstation(const std::function<void()>& work)
    {
        // Connected at first use and then kept, so a lock taken in one call is still held in the
        // next.
        if (!other)
            other = db.connectAgain();
        const UseDatabase use(*other);
        work();
    }

    TestDatabase db{sampleTables(), GetParam()};
    // Declared after `db`, so it is destroyed first and the connection closes before its database
    // goes.
    std::unique_ptr<Database> other;
};

} // namespace quendral
