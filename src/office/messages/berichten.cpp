/*
 * Passes messages between running programs through rows of one shared table, with no direct
 * connection between them. The public methods first make a MessageTable, so that the lookups,
 * inserts and removals after it go to the message database; helpers such as newMessageId() and
 * markRow() rely on their caller having done so. A reader polls leesbericht(), which looks at the
 * system commands before the user's own messages. Marks on a row are set under its lock and after
 * a reread, because several programs may reach for the same row. What a program remembers between
 * calls is the opened message database and lastsystemmessage.
 */
#include "office/messages/berichten.h"

#include "lib/appl/appl.h"
#include "lib/dossier/dossier.h"
#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/db/cursor.h"
#include "platform/db/data.h"
#include "platform/db/database.h"
#include "platform/db/lock.h"
#include "platform/db/transaction.h"
#include "schema/berichten.h"
#include "schema/tables.h"
#include "schema/users.h"

#include <QRandomGenerator>

namespace quendral {
namespace {

constexpr auto userMessage = "B";

// Upper case and a fixed ending make two spellings of a dossier comparable: "abc " and "ABC.dos"
// both give "ABC.DOS". A blank name would give ".DOS", so messageDatabase() tests for blank first.
QString withSuffix(const QString& dossier)
{
    const QString name = dossier.trimmed().toUpper();
    return name.endsWith(".DOS") ? name : name + ".DOS";
}

/// The database of the message dossier, when `appl.messagedossier` names another than the open one; null for the
/// open dossier's own. It stays open beside the open dossier for the rest of the run.
Database* messageDatabase()
{
    static QString openName;
    static std::unique_ptr<Database> database;
    const QString name = appl.messagedossier.trimmed().isEmpty() ? QString() : withSuffix(appl.messagedossier);
    if (name.isEmpty() || name == withSuffix(appl.dossier))
        return nullptr;
    // For a dossier that was not found this returns null again, so the callers keep to the open
    // dossier without a second notice.
    if (name == openName)
        return database.get();
    // Remembered before the lookup, so that a failed lookup is remembered too and is not repeated
    // at the next tick.
    openName = name;
    database.reset();
    if (!hasDatabase(name)) {
        // Said once, without a message box, since a tick asks for it.
        const QString missing = translated("Berichten bestand niet gevonden :") + " " + dossierFolder(name);
        logError(missing);
        showNotice(missing, std::chrono::seconds(10));
        return nullptr;
    }
    database = std::make_unique<Database>(dossierLocation(name), schemaTables());
    return database.get();
}

/// Makes the message table's database the current one for as long as it lives.
class MessageTable {
public:
    MessageTable()
    {
        // With no separate message database m_use stays empty and the current database remains in
        // force.
        if (Database* database = messageDatabase())
            m_use.emplace(*database);
    }

private:
    std::optional<UseDatabase> m_use;
};

/// "_" and nine letters and digits, not yet in the table.
QString newMessageId()
{
    // Ten digits and 26 letters, which is why the draw below is bounded by 36. Nine of them give
    // about 10^14 identifiers, so a second round is rare.
    static constexpr char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (;;) {
        QString id = "_";
        for (int i = 0; i < 9; ++i)
            id += QChar(digits[QRandomGenerator::system()->bounded(36)]);
        if (!exists(Berichten::id, id))
            return id;
    }
}

QString hourMinute(DateTime moment)
{
    return moment.timeText().left(5);
}

/// When the message is due: its delivery date at its time, a blank time being 00:00; empty for at once.
DateTime deliveryOf(const Berichten& row)
{
    if (row.br_levdat.isEmpty())
        return {};
    // "9:30" gives 9 and 30. A blank time has no second part, and value() then yields an empty
    // string, which toInt() turns into 0.
    const QStringList parts = row.br_levuur.trimmed().split(':');
    return DateTime(row.br_levdat, parts.value(0).toInt(), parts.value(1).toInt());
}

// The moment itself counts: a message for 09:30 is due at 09:30. Without a delivery date it is due
// at any moment.
bool isDue(const Berichten& row, DateTime moment)
{
    const DateTime delivery = deliveryOf(row);
    return delivery.isEmpty() || delivery <= moment;
}

// Builds the row without inserting it. It sets no br_type, the field on which sent() and
// received() select user messages.
Berichten systemRow(const QString& command, const QString& text = {})
{
    Berichten row;
    row.br_id = newMessageId();
    row.br_van = systemSender;
    row.br_voor = everyProgram;
    row.br_onderwerp = command;
    row.br_bericht = text;
    return row;
}

/// Marks the row under its lock; false when another holds it.
bool markRow(Berichten row, bool Berichten::*mark)
{
    // The lock comes first and the reread second; the other way round, update() could write back
    // values that another program had changed in between.
    const auto lock = Lock::tryTake(row);
    if (!lock || !reread(row))
        return false;
    row.*mark = true;
    update(row);
    return true;
}

/// The same for the first row of that identifier.
bool markRow(const QString& id, bool Berichten::*mark)
{
    const auto row = find(Berichten::id, id);
    return row && markRow(*row, mark);
}

} // namespace

QString tmqberichten::zendbericht(const NewMessage& message)
{
    const MessageTable table;
    QStringList addressees;
    // A blank addressee becomes a list of all users, the sender not excepted.
    if (isBlank(message.to)) {
        for (const Users& user : Cursor(Users::user))
            addressees << user.us_naam;
    } else {
        addressees << message.to.trimmed();
    }
    // Taken once, so that the rows of one message carry the same time of sending.
    const DateTime moment = now();
    QString id;
    // One transaction for all addressees: a failure halfway leaves no part of them with the
    // message. When there is no addressee, the identifier returned is empty.
    transaction([&] {
        for (const QString& addressee : addressees) {
            Berichten row;
            row.br_id = id = newMessageId();
            row.br_type = userMessage;
            row.br_van = message.from;
            row.br_voor = addressee;
            row.br_onderwerp = message.subject;
            row.br_bericht = message.text;
            row.br_levdat = message.deliveryDate;
            row.br_levuur = message.deliveryTime;
            row.br_hhmaand = std::max(message.months, 0);
            row.br_hhdagen = std::max(message.days, 0);
            row.br_datzend = moment.date();
            row.br_uurzend = hourMinute(moment);
            insert(row);
        }
    });
    return id;
}

std::optional<DeliveredMessage> tmqberichten::leesbericht(const QString& user)
{
    const MessageTable table;
    // Only the first system command counts, for as long as it is in the table.
    for (const Berichten& row : Cursor(Berichten::open).range(QString(everyProgram))) {
        // The loop never gets past its first row: either that command was already handled and the
        // user's messages follow, or it is returned. The row is not marked delivered, since other
        // programs have to read it too.
        if (row.br_id.trimmed() == lastsystemmessage)
            break;
        lastsystemmessage = row.br_id.trimmed();
        return DeliveredMessage{systemSender, row.br_onderwerp.trimmed(), row.br_bericht, row.br_id.trimmed()};
    }

    const DateTime moment = now();
    for (Berichten row : Cursor(Berichten::open).range(user.trimmed())) {
        if (!isDue(row, moment))
            continue;
        const auto lock = Lock::tryTake(row);
        // Another program of the same user is delivering it, or has done so.
        if (!lock || !reread(row) || row.br_getoond)
            continue;
        // The mark and the repeat copy belong together; with the mark alone, a repeating message
        // would stop after this delivery.
        transaction([&] {
            // Taken before the mark is set, so that the repeat copy starts out undelivered.
            Berichten next = row;
            row.br_getoond = true;
            row.br_datontvang = moment.date();
            row.br_uurontvang = hourMinute(moment);
            update(row);
            if (next.br_hhmaand > 0 || next.br_hhdagen > 0) {
                Berichten copy;
                copy.copyFrom(next);
                // Counts from the planned date, not from the day of reading. A daily message
                // planned for 1 June and read on 3 June gets a copy for 2 June, which the next
                // call finds due.
                const Date from = next.br_levdat.isEmpty() ? moment.date() : next.br_levdat;
                // Days are added before months: 10 March with 5 days and 1 month becomes 15 March
                // and then 15 April.
                copy.br_levdat = (from + next.br_hhdagen).addMonths(next.br_hhmaand);
                copy.br_datontvang = {};
                copy.br_uurontvang = {};
                insert(copy);
            }
        });
        return DeliveredMessage{row.br_van.trimmed(), row.br_onderwerp, row.br_bericht, row.br_id.trimmed()};
    }
    return std::nullopt;
}

void tmqberichten::sendid(const QString& requestId, const QString& user)
{
    const MessageTable table;
    Berichten row;
    // The answer takes over the identifier of the request instead of a new one; answers() finds it
    // by that, and several rows may therefore share an identifier.
    row.br_id = requestId;
    row.br_van = user;
    row.br_voor = systemSender;
    row.br_onderwerp = SystemCommand::Identify;
    row.br_bericht = networkIdentity();
    insert(row);
}

QString tmqberichten::askid()
{
    const MessageTable table;
    // The rows are collected with all() before the marking starts, so the loop does not walk a
    // cursor whose rows it is changing. An answer locked elsewhere is passed over.
    for (const Berichten& row : Cursor(Berichten::open).range(QString(systemSender)).all())
        if (row.br_onderwerp.trimmed() == SystemCommand::Identify)
            markRow(row, &Berichten::br_getoond);
    Berichten request = systemRow(SystemCommand::Identify);
    insert(request);
    return request.br_id;
}

void tmqberichten::sendsystemmessage(const QString& text)
{
    const MessageTable table;
    insert(systemRow(SystemCommand::Message, text));
}

void tmqberichten::sendclose()
{
    const MessageTable table;
    insert(systemRow(SystemCommand::Close));
}

void tmqberichten::removesystemmessages()
{
    const MessageTable table;
    // A program that has just started has an empty lastsystemmessage and would act on a command
    // still lying here, such as an old order to close.
    transaction([] {
        removeAll(Cursor(Berichten::open).range(QString(systemSender)));
        removeAll(Cursor(Berichten::open).range(QString(everyProgram)));
    });
}

QStringList tmqberichten::answers(const QString& requestId) const
{
    const MessageTable table;
    QStringList identities;
    // The request itself has the same identifier but is addressed to "*", so the test on the
    // addressee leaves it out.
    for (const Berichten& row : Cursor(Berichten::id).range(requestId))
        if (row.br_voor.trimmed() == systemSender)
            identities << row.br_bericht.trimmed();
    return identities;
}

bool tmqberichten::delmessage(const QString& id)
{
    const MessageTable table;
    // An identifier that is not in the table also gives false.
    auto row = find(Berichten::id, id);
    if (!row)
        return false;
    const auto lock = Lock::tryTake(*row);
    if (!lock)
        return false;
    remove(*row);
    return true;
}

std::vector<Berichten> tmqberichten::sent(const QString& user)
{
    const MessageTable table;
    return Cursor(Berichten::vanndel).range(user.trimmed()).where(col(&Berichten::br_type) == userMessage).all();
}

std::vector<Berichten> tmqberichten::received(const QString& user)
{
    const MessageTable table;
    // Requires br_getoond as well, so a message still waiting for its delivery date does not show
    // up early.
    return Cursor(Berichten::voorndel)
        .range(user.trimmed())
        .where(col(&Berichten::br_type) == userMessage && col(&Berichten::br_getoond) == true)
        .all();
}

bool tmqberichten::removeSent(const QString& id)
{
    const MessageTable table;
    // Sets a mark and keeps the row, because the addressee may still have to receive it or may
    // have it in their own list.
    return markRow(id, &Berichten::br_vandel);
}

bool tmqberichten::removeReceived(const QString& id)
{
    const MessageTable table;
    return markRow(id, &Berichten::br_voordel);
}

tmqberichten& berichten()
{
    // One instance per program, so that lastsystemmessage is shared by all callers and a command
    // is not handled twice.
    static tmqberichten service;
    return service;
}

} // namespace quendral
