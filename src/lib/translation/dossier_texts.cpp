/*
 * Serves translations from memory and queues the rows that translators should find. `siteText` and
 * `generalText` each keep a `TextCache` of their table; the list and collect functions pass
 * through `request`, which notes rows in the `Listing` of the current dossier. The first row to
 * wait starts a timer, and `saveListedCodes` then writes all that wait.
 */
#include "lib/translation/dossier_texts.h"

#include "lib/appl/appl.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/db/data.h"
#include "platform/db/database.h"
#include "schema/vertaal.h"
#include "schema/vertaalu.h"
#include "schema/vertaalx.h"

#include <QCoreApplication>
#include <QTimer>
#include <map>

namespace quendral {
namespace {

constexpr Milliseconds refreshInterval = 5s;
constexpr Milliseconds saveDelay = 2s;

/// The texts of one table by language and code, read again when they may have changed.
class TextCache {
public:
    TextCache(const Table& table, Condition rows) : m_table(table), m_rows(std::move(rows)) {}

    std::optional<QString> text(QChar taal, const QString& code)
    {
        const Milliseconds moment = Clock::current().monotonic();
        // The count is empty before the first lookup, which therefore reads. `abs` makes a clock
        // that stands well before the last reading cause a new one too.
        if (m_changeCount != m_table.changeCount() || std::chrono::abs(moment - m_readAt) >= refreshInterval) {
            // Both marks are set before reading, so a change made meanwhile is seen by the next
            // lookup, and a lookup made while `read` runs does not start another.
            m_changeCount = m_table.changeCount();
            m_readAt = moment;
            read();
        }
        const auto language = m_texts.constFind(taal);
        if (language == m_texts.cend())
            return std::nullopt;
        const auto found = language->constFind(code);
        return found == language->cend() ? std::nullopt : std::optional(*found);
    }

private:
    void read()
    {
        try {
            // The texts are gathered apart, so a connection lost halfway leaves the former ones in
            // use.
            QHash<QChar, QHash<QString, QString>> texts;
            for (const Row& row : Cursor(m_table).where(m_rows)) {
                if (const QString taal = row.get("vt_taal").text(); taal.size() == 1)
                    texts[taal.front()].insert(row.get("vt_code").text(), row.get("vt_oms").text());
            }
            m_texts = texts;
        } catch (const ConnectionLostError& error) {
            // The message that says so needs its texts too.
            logError(error.message());
        }
    }

    const Table& m_table;
    Condition m_rows;
    /// By language, then by code.
    QHash<QChar, QHash<QString, QString>> m_texts;
    std::optional<quint64> m_changeCount;
    Milliseconds m_readAt{};
};

/// The rows that lookups in one dossier have asked for, each with the default text that it should hold.
struct Listing {
    struct Place {
        const Table* table;
        QChar taal;
        QString code;

        auto operator<=>(const Place& other) const
        {
            return std::tie(table, taal, code) <=> std::tie(other.table, other.taal, other.code);
        }
        bool operator==(const Place& other) const = default;
        friend size_t qHash(const Place& place, size_t seed = 0)
        {
            return qHashMulti(seed, place.table, place.taal, place.code);
        }
    };
    using Rows = std::map<Place, std::optional<QString>>;

    QString dossier;
    // Places stay here after they are saved, so that asking for the same text again queues
    // nothing.
    QHash<Place, std::optional<QString>> known;
    /// In the order that they are written.
    Rows waiting;
};

Listing& listing()
{
    static Listing current;
    // Rows still waiting for another dossier are dropped with its listing, so that they are not
    // written into this one.
    if (const QString& dossier = currentDatabase().location().address; current.dossier != dossier)
        current = {dossier, {}, {}};
    return current;
}

void request(const Table& table, QChar taal, const QString& code, const std::optional<QString>& defaultText)
{
    Listing& rows = listing();
    // The tables have one layout.
    static const qsizetype codeWidth = Vertaal::staticTable().field("vt_code").width;
    // The code is cut to what the column holds, so that longer codes with the same beginning share
    // one place, as they share one row.
    const Listing::Place place{&table, taal, code.left(codeWidth)};
    const auto known = rows.known.constFind(place);
    // A known place is queued again only for a different default text. `listCode` after
    // `listDefault` adds nothing; the reverse order does.
    if (known != rows.known.cend() && (!defaultText || *known == defaultText))
        return;
    // This must come before the row is added: only the first to wait starts the timer, and later
    // ones join its save. Without an application object the rows wait for a direct call.
    if (rows.waiting.empty() && QCoreApplication::instance())
        QTimer::singleShot(saveDelay, [] { guarded(saveListedCodes); });
    rows.known.insert(place, defaultText);
    rows.waiting[place] = defaultText;
}

void saveRow(const Listing::Place& place, const std::optional<QString>& defaultText)
{
    const auto& [table, taal, code] = place;
    // An existing row is changed rather than doubled, and keeps its default text when none is
    // given.
    Row row = find(table->index("code"), Key(QString(taal), code)).value_or(Row(*table));
    row.set("vt_taal", QString(taal));
    row.set("vt_code", code);
    if (defaultText)
        row.set("vt_default", *defaultText);
    save(row);
}

} // namespace

bool translationTablesInUse()
{
    return appl.taaldb && hasCurrentDatabase();
}

std::optional<QString> siteText(QChar taal, const QString& code)
{
    static TextCache cache(Vertaalu::staticTable(), {});
    return cache.text(taal, code);
}

QString generalText(QChar taal, const QString& code)
{
    static TextCache cache(Vertaal::staticTable(), col(&Vertaal::vt_oms) != "");
    return cache.text(taal, code).value_or(QString());
}

void listCode(QChar taal, const QString& code)
{
    request(Vertaal::staticTable(), taal, code, {});
}

void listDefault(QChar taal, const QString& code, const QString& defaultText)
{
    request(Vertaal::staticTable(), taal, code, defaultText);
}

void collectDefault(QChar taal, const QString& code, const QString& defaultText)
{
    request(Vertaalx::staticTable(), taal, code, defaultText);
}

void saveListedCodes()
{
    // The database is tested first because `listing` needs one, and it may be closed by the time
    // the timer fires.
    if (!hasCurrentDatabase() || listing().waiting.empty())
        return;
    // The queue is emptied before writing, so that a row requested during the save starts a new
    // timer and does not disturb the loop.
    const Listing::Rows rows = std::exchange(listing().waiting, {});
    transaction([&] {
        serialize("vertaal");
        for (const auto& [place, defaultText] : rows)
            saveRow(place, defaultText);
    });
}

} // namespace quendral
