/*
 * Talks to a site's own badge database over ODBC, with statements taken from the settings. An
 * identification is first split into a table number and an id, and the table number picks the
 * statement. Lookups and updates then share one path: the query runs in the background, a failure
 * is reported, and the callback gets the rows. A row that is found becomes a badge card, which can
 * then be stored under the identification that was typed.
 */
#include "stations/handover/outside_badges.h"

#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/background.h"
#include "platform/base/log.h"
#include "platform/base/secrets.h"
#include "platform/base/text.h"
#include "platform/io/odbc/odbc.h"
#include "schema/weeg.h"
#include "stations/badges/badge_card.h"
#include "weighing/rules/access/badges.h"
#include "weighing/rules/passage/completion.h"

namespace quendral {
namespace {

using Rows = std::vector<OdbcValues>;

/// Whom an identification stands for, and in which of the two outside tables.
struct OutsideId {
    int table = 1;
    QString id;

    explicit OutsideId(const QString& identification) : id(identification.trimmed())
    {
        // With the table number switched on, "2 AB12" gives table 2 and id "AB12". A first
        // character that is not a digit gives table 0, and is still cut from the id.
        if (sysvar.autocyclus_badge_sql_tabelnr_ingeven) {
            table = id.left(1).toInt();
            id = id.mid(1).trimmed();
        }
    }

    /// Empty for a table that is not served.
    QString statementAmong(const Series<QString, 2>& statements) const
    {
        // A line break becomes a space, so the words on either side stay apart. A statement of
        // blanks alone comes out empty, which the callers take as nothing to send.
        return statements.value(table).replace("\r\n", " ").trimmed();
    }
};

void reportOutsideFailure(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const OdbcConnectionError& error) {
        logError("No connection to the outside database: " + error.message());
        showNotice(translated("No Sql Connection"));
    } catch (const std::exception& error) {
        reportFailure(error);
    }
}

/// `done` gets two rows at most, and none after a failure.
void send(const QString& statement, const OdbcValues& parameters, std::function<void(const Rows&)> done = {})
{
    // The background work fills these rows and the callback reads them after it, so both closures
    // share ownership. The connection is copied here too, so the work does not read the setting
    // itself.
    const auto rows = std::make_shared<Rows>();
    const QString connection = sysvar.autocyclus_badge_sql_connection;
    runInBackground([=] { *rows = runOdbc(connection, statement, parameters, 2); },
                    [rows, done = std::move(done)](const std::exception_ptr& failure) {
                        if (failure)
                            reportOutsideFailure(failure);
                        if (done)
                            done(*rows);
                    });
}

Badges cardFrom(const OdbcValues& row)
{
    Badges card;
    for (const auto& [name, value] : row.asKeyValueRange()) {
        // A column that names no field of the card is skipped, so a query may return more than the
        // card can hold.
        const Field* field = card.table().findField(name);
        if (!field)
            continue;
        // Many databases keep a logical as 0 or 1.
        const bool isFlag = field->valueType() == ValueType::Logical && value.type() == ValueType::Number;
        card.set(*field, isFlag ? Value(!value.isEmpty()) : value);
    }
    // A PIN or password may arrive as plain text or as a hash; what is already a hash stays as it
    // is, because hashing it twice would keep the typed PIN from matching.
    for (QString* pin : {&card.bd_paswoord, &card.bd_pin}) {
        if (!isPasswordHash(*pin))
            *pin = hashPin(*pin);
    }
    return card;
}

DateTime toTheMinute(Date day, const QString& time)
{
    // "08:35" gives 8 and 35; the character between them is skipped and seconds are dropped. An
    // empty day gives an empty moment whatever the time says.
    return day.isEmpty() ? DateTime() : DateTime(day, time.left(2).toInt(), time.mid(3, 2).toInt());
}

} // namespace

QString createBadgeFor(const QString& identification, Badges card)
{
    // What a typed text stands for: `qerna_touchscreen_identificatie`.
    constexpr int identifiedByPlate = 1;
    constexpr int identifiedByCode = 3;
    if (card.bd_soort == 0)
        card.bd_soort = defaultBadgeSoort();
    // The typed text overwrites what the outside database gave for that field. With another
    // setting, both fields stay as they came.
    if (sysvar.qerna_touchscreen_identificatie == identifiedByPlate)
        card.bd_nrplaat = identification;
    else if (sysvar.qerna_touchscreen_identificatie == identifiedByCode)
        card.bd_identificatie = identification;
    createBadge(card);
    return card.bd_badgenr;
}

void lookUpOutsideBadge(const QString& identification, std::function<void(std::optional<Badges>)> done)
{
    if (isBlank(sysvar.autocyclus_badge_sql_connection))
        return done(Badges());
    const OutsideId driver(identification);
    // No query for this table ends in an empty optional, not in the blank card that a missing
    // connection gives: the caller must be able to tell "not found" from "not asked".
    const QString query = driver.statementAmong(sysvar.autocyclus_badge_sql_commando_N);
    if (query.isEmpty())
        return done({});

    send(query, {{"pId", driver.id}}, [done = std::move(done)](const Rows& rows) {
        std::optional<Badges> card;
        // Two rows are as good as none: the identification must point to one card, which is why
        // send() asks for a second row at all.
        if (rows.size() == 1)
            guarded([&] { card = cardFrom(rows.front()); });
        done(card);
    });
}

void tellOutsideDatabase(const Weeg& wg, const QString& identification)
{
    if (!sysvar.autocyclus_badge_sql_update || isBlank(sysvar.autocyclus_badge_sql_connection) ||
        isBlank(identification))
        return;
    const OutsideId driver(identification);
    const QString statement = driver.statementAmong(isComplete(wg) ? sysvar.autocyclus_badge_sql_update_commando_wg2_N
                                                                   : sysvar.autocyclus_badge_sql_update_commando_wg1_N);
    if (statement.isEmpty())
        return;
    // Both statements get the same three parameters, so the one for a first weighing also receives
    // pdtWeeg2.
    send(statement, {{"pId", driver.id},
                     {"pdtWeeg1", toTheMinute(wg.wg_wg1adat, wg.wg_wg1auur)},
                     {"pdtWeeg2", toTheMinute(wg.wg_wg2adat, wg.wg_wg2auur)}});
}

} // namespace quendral
