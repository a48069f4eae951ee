#include "lib/stock/stock_movements.h"

#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/increments.h"
#include "platform/db/known_changes.h"
#include "schema/f_arpx.h"
#include "schema/f_bvpx.h"
#include "schema/f_lgklpx.h"
#include "schema/f_lglvpx.h"
#include "schema/f_lgpx.h"
#include "schema/f_sarpx.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"

#include <QHashFunctions>

#include <deque>
#include <unordered_map>

namespace quendral {
namespace {

constexpr int groupWidth = 3;
/// Below this the quantity on hand is taken as a counting error and starts again from 0.
const Decimal implausibleStock = -900000;

std::function<void(const StockMove&)>& centralStock()
{
    static std::function<void(const StockMove&)> book;
    return book;
}

/// The customer as the journal records it: "MAN" is none, "PL" and a number is a crew.
struct Recipient {
    QString customer;
    QString crew;
};

Recipient recipientOf(const QString& customer)
{
    const QString code = customer.trimmed();
    if (code.compare("MAN", Qt::CaseInsensitive) == 0)
        return {};
    if (code.startsWith("PL", Qt::CaseInsensitive))
        return {{}, code.mid(2)};
    return {code, {}};
}

QString currencyOf(const QString& supplierCode, const Recipient& recipient)
{
    QString currency;
    if (!isBlank(supplierCode))
        if (const auto supplier = find(Lvpx::code, supplierCode.trimmed()))
            currency = supplier->lv_mnt;
    if (!recipient.customer.isEmpty())
        if (const auto customer = find(Klpx::code, recipient.customer))
            currency = customer->kl_mnt;
    return currency;
}

/// The last value that `look` gave, kept for as long as it is asked for the same text: the lines of one document
/// share their customer and their type.
template <class Value, Value (*look)(const QString&)>
class LastLookup {
public:
    const Value& of(const QString& text)
    {
        if (!m_value || m_text != text) {
            m_text = text;
            m_value = look(text);
        }
        return *m_value;
    }

private:
    QString m_text;
    std::optional<Value> m_value;
};

/// What the journal takes of a movement's customer.
using Recipients = LastLookup<Recipient, recipientOf>;
/// The effect of each movement's type.
using Effects = LastLookup<StockEffect, stockEffect>;

/// What the journal takes of a movement's article.
struct JournalArticle {
    QString group;
    QString code;
    QString description;
    QString unit;
};

std::optional<JournalArticle> journalArticle(const std::optional<F_arpx>& article)
{
    if (!article)
        return std::nullopt;
    return JournalArticle{article->ar_grc, article->ar_cod, article->ar_omn, article->ar_nve};
}

/// The journal's row of a movement, added to `rows`; none for a movement that the journal does not keep.
void journal(const StockMove& move, const StockEffect& effect, const std::optional<JournalArticle>& article,
             Recipients& recipients, Date today, std::deque<F_bvpx>& rows)
{
    const Decimal signed_ = move.quantity * effect.journalSign;
    if (effect.direction.isEmpty() || signed_.isZero())
        return;
    const Recipient& recipient = recipients.of(move.customer);
    F_bvpx& row = rows.emplace_back();
    row.bv_dat = move.date.isEmpty() ? today : move.date;
    if (article) {
        row.bv_grc = article->group;
        row.bv_art = article->code;
        row.bv_oms = article->description;
    } else {
        row.bv_oms = move.description;
    }
    row.bv_inf = isBlank(move.description) ? appl.user : move.description;
    row.bv_aant = signed_;
    row.bv_bew = effect.direction;
    row.bv_dok = move.type.trimmed();
    row.bv_nrd = move.document;
    row.bv_pj = move.project;
    if (!move.purchasePrice.isZero())
        row.bv_akp = move.purchasePrice;
    if (!move.salesPrice.isZero())
        row.bv_vkp = move.salesPrice;
    row.bv_lev = move.supplier;
    row.bv_klt = recipient.customer;
    row.bv_ploeg = recipient.crew;
    row.bv_ehc = isBlank(move.unit) && article ? article->unit : move.unit;
    row.bv_munt = move.currency ? *move.currency : currencyOf(move.supplier, recipient);
}

/// What the movements of one booking do to an article's counters, applied in one statement when they are booked.
struct Counters {
    F_arpx* article;
    Decimal onHand, fromSuppliers, byCustomers;
    /// The quantity on hand as the movements so far leave it.
    Decimal stock;
};

/// What one movement adds to an article's counters, before the quantity on hand is kept within what is plausible.
struct Amounts {
    Decimal onHand, fromSuppliers, byCustomers;

    bool isZero() const { return onHand.isZero() && fromSuppliers.isZero() && byCustomers.isZero(); }
};

Amounts amountsOf(const StockMove& move, const StockEffect& effect)
{
    const Decimal cancelled = move.cancelled.value_or(Decimal());
    Amounts amounts{.onHand = move.quantity * effect.onHand,
                    .fromSuppliers = move.quantity * effect.fromSuppliers,
                    .byCustomers = move.quantity * effect.byCustomers};
    if (effect.receipt && move.customer.trimmed().compare("MAN", Qt::CaseInsensitive) != 0)
        amounts.fromSuppliers -= move.ordered.value_or(move.quantity);
    // Receipts settle supplier orders, deliveries settle customer orders.
    if (effect.receipt || effect.fromSuppliers != 0)
        amounts.fromSuppliers += cancelled * effect.cancelled;
    else
        amounts.byCustomers += cancelled * effect.cancelled;
    return amounts;
}

void changeCounters(Counters& counters, const StockMove& move, const StockEffect& effect)
{
    const F_arpx& article = *counters.article;
    const Amounts amounts = amountsOf(move, effect);
    counters.fromSuppliers += amounts.fromSuppliers;
    counters.byCustomers += amounts.byCustomers;
    if (effect.onHand != 0 && article.ar_updstock) {
        const Decimal before = counters.stock;
        counters.stock += amounts.onHand;
        if (counters.stock < implausibleStock)
            counters.stock = Decimal();
        counters.onHand += counters.stock - before;
    }
}

/// Books the movement on every component of a link, each by its own quantity.
void bookComponents(const QString& link, const StockMove& move, bool withPrices)
{
    for (const F_sarpx& component : Cursor(F_sarpx::code).range(link)) {
        StockMove part = move;
        part.article = component.sar_grc.leftJustified(groupWidth, ' ') + component.sar_art;
        part.link = component.sar_link;
        part.quantity = move.quantity * component.sar_aant;
        if (move.cancelled)
            part.cancelled = *move.cancelled * component.sar_aant;
        part.ordered.reset();
        part.unit = component.sar_vke;
        part.date = {};
        if (!withPrices) {
            part.purchasePrice = {};
            part.salesPrice = {};
        }
        UpdVrr(part);
    }
}

/// The movements of one booking, which read their articles together and change each article's counters once.
class Booking {
public:
    explicit Booking(const std::vector<StockMove>& moves) : m_moves(moves)
    {
        // Each movement's article is found once, by group and code; a booking of components reads the articles
        // again, so a movement keeps its article's place.
        std::unordered_map<std::pair<QString, QString>, std::size_t, KeyHash> places;
        m_placeOf.reserve(moves.size());
        for (const StockMove& move : moves) {
            auto key = keyOf(move);
            const auto [at, added] = places.emplace(key, m_keys.size());
            if (added)
                m_keys.push_back(Key(std::move(key.first), std::move(key.second)));
            m_placeOf.push_back(at->second);
        }
        readArticles();
    }

    /// Books the movement at `at` of those the booking was made for.
    void book(std::size_t at)
    {
        const StockMove& move = m_moves[at];
        const StockEffect& effect = m_effects.of(move.type);
        const std::size_t place = m_placeOf[at];
        if (const std::optional<F_arpx>& article = articleAt(place)) {
            if (sysvar.updvoor) {
                changeCounters(countersAt(place), move, effect);
            } else if (!isBlank(article->ar_link) && article->ar_bvkp) {
                bookComponents(article->ar_link, move, true);
            }
            journal(move, effect, journalArticle(articleAt(place)), m_recipients, m_today, m_journal);
        } else if (move.type.trimmed().toUpper() == "A") {
            journal(move, effect, std::nullopt, m_recipients, m_today, m_journal);
        }
        if (!isBlank(move.link))
            bookComponents(move.link, move, false);
        else if (sysvar.magvoor)
            SamUpdVrr(move.article);
    }

    /// Every article's counters by one statement, and the journal's rows of the movements booked so far by a few.
    void writeCounters()
    {
        // A booking journals its movements by the hundred: the fields they leave empty are left to the table.
        std::vector<const Record*> rows;
        for (const F_bvpx& row : m_journal)
            rows.push_back(&row);
        insertEach(rows);
        m_journal.clear();
        std::vector<Increment> increments;
        std::vector<F_arpx*> stocked; // whose quantity on hand changes
        for (std::optional<Counters>& counters : m_counters) {
            if (!counters)
                continue;
            std::vector<std::pair<Operand, Decimal>> changes;
            for (const auto& [field, amount] :
                 {std::pair{&F_arpx::ar_vor, counters->onHand}, std::pair{&F_arpx::ar_ilb, counters->fromSuppliers},
                  std::pair{&F_arpx::ar_ibo, counters->byCustomers}})
                if (!amount.isZero())
                    changes.emplace_back(field, amount);
            if (!changes.empty())
                increments.push_back({counters->article, std::move(changes)});
            if (!counters->onHand.isZero())
                stocked.push_back(counters->article);
            counters.reset();
        }
        // The counters start from the booking's own read where nothing can have changed them since.
        incrementEach(increments, m_read);
        for (F_arpx* changed : stocked) {
            F_arpx& article = *changed;
            if (article.ar_vor < implausibleStock) {
                // Another workstation's movement came in between. The booking read some fields only, so the whole
                // row is read to be written.
                F_arpx whole = article;
                if (reread(whole)) {
                    whole.ar_vor = Decimal();
                    update(whole, OnConflict::Overwrite);
                }
                article.ar_vor = Decimal();
            }
        }
    }

private:
    void readArticles()
    {
        // Only what a booking needs of the wide article row, with the counters that it changes.
        m_read = markRead();
        m_articles = findEach(F_arpx::code, m_keys,
                              {&F_arpx::ar_omn, &F_arpx::ar_nve, &F_arpx::ar_link, &F_arpx::ar_bvkp,
                               &F_arpx::ar_updstock, &F_arpx::ar_vor, &F_arpx::ar_ilb, &F_arpx::ar_ibo});
        // Keys that differ in letter case may name one article, whose counters are then changed once.
        std::map<RowId, std::size_t> first;
        m_slots.resize(m_articles.size());
        for (std::size_t place = 0; place < m_articles.size(); ++place)
            m_slots[place] = m_articles[place] ? first.emplace(m_articles[place]->rowId(), place).first->second : place;
        m_counters.assign(m_articles.size(), std::nullopt);
    }

    /// Components book their counters themselves, after all that came before them; what they change is read again.
    void bookComponents(const QString& link, const StockMove& move, bool withPrices)
    {
        writeCounters();
        quendral::bookComponents(link, move, withPrices);
        readArticles();
    }

    static std::pair<QString, QString> keyOf(const StockMove& move)
    {
        return {move.article.left(groupWidth).trimmed(), move.article.mid(groupWidth).trimmed()};
    }

    std::optional<F_arpx>& articleAt(std::size_t place) { return m_articles[m_slots[place]]; }

    Counters& countersAt(std::size_t place)
    {
        const std::size_t slot = m_slots[place];
        std::optional<Counters>& counters = m_counters[slot];
        if (!counters)
            counters = Counters{.article = &*m_articles[slot], .stock = m_articles[slot]->ar_vor};
        return *counters;
    }

    struct KeyHash {
        std::size_t operator()(const std::pair<QString, QString>& key) const
        {
            return qHashMulti(0, key.first, key.second);
        }
    };
    const std::vector<StockMove>& m_moves;
    /// The place of each movement's article among the keys.
    std::vector<std::size_t> m_placeOf;
    std::vector<Key> m_keys;
    /// The place of the first key that names the same article.
    std::vector<std::size_t> m_slots;
    std::vector<std::optional<F_arpx>> m_articles;
    std::vector<std::optional<Counters>> m_counters;
    /// How far the transaction had written when the articles were read.
    ReadMark m_read;
    Recipients m_recipients;
    Effects m_effects;
    /// The date of the movements that name none.
    Date m_today = today();
    /// The rows of the movements booked, until they are written.
    std::deque<F_bvpx> m_journal;
};

/// Books the movements without reading their articles first: each article's counters are added to where they stand,
/// by statements that give back what the journal takes of the article. False, with nothing written, for a booking that
/// needs more of its articles: counters that are not kept, components to follow, or an article named twice, whose
/// quantity on hand may have to start again from 0 between its movements.
bool bookAtOnce(const std::vector<StockMove>& moves)
{
    if (!sysvar.updvoor || std::ranges::any_of(moves, [](const StockMove& move) { return !isBlank(move.link); }))
        return false;
    Effects effects;
    std::vector<KeyedAmounts> rows;
    std::vector<std::size_t> moveOf; // the movement of each row
    rows.reserve(moves.size());
    moveOf.reserve(moves.size());
    for (std::size_t at = 0; at < moves.size(); ++at) {
        const StockMove& move = moves[at];
        const StockEffect& effect = effects.of(move.type);
        const Amounts amounts = amountsOf(move, effect);
        // A movement that changes no counter journals nothing either, but for a type unknown here.
        if (amounts.isZero()) {
            if (!effect.direction.isEmpty() && !(move.quantity * effect.journalSign).isZero())
                return false;
            continue;
        }
        rows.push_back({Key(move.article.left(groupWidth).trimmed(), move.article.mid(groupWidth).trimmed()),
                        {amounts.onHand, amounts.fromSuppliers, amounts.byCustomers}});
        moveOf.push_back(at);
    }
    F_arpx article;
    std::vector<std::optional<JournalArticle>> articles(rows.size());
    std::vector<RowId> implausible; // whose quantity on hand starts again from 0
    const bool written = addEach(
        article, F_arpx::code, {{&F_arpx::ar_vor, Operand(&F_arpx::ar_updstock)}, {&F_arpx::ar_ilb}, {&F_arpx::ar_ibo}},
        rows, {&F_arpx::ar_omn, &F_arpx::ar_nve, &F_arpx::ar_updstock}, [&](std::size_t at) {
            articles[at] = JournalArticle{article.ar_grc, article.ar_cod, article.ar_omn, article.ar_nve};
            if (article.ar_updstock && !rows[at].amounts.front().isZero() && article.ar_vor < implausibleStock)
                implausible.push_back(article.rowId());
        });
    if (!written)
        return false;
    if (!implausible.empty())
        assignEach(F_arpx::staticTable(), implausible, {{&fieldOf(&F_arpx::ar_vor), Decimal()}});

    Recipients recipients;
    const Date today = quendral::today();
    std::deque<F_bvpx> journalled;
    for (std::size_t at = 0, row = 0; at < moves.size(); ++at) {
        const StockMove& move = moves[at];
        const StockEffect& effect = effects.of(move.type);
        const bool hasRow = row < moveOf.size() && moveOf[row] == at;
        const std::optional<JournalArticle> found = hasRow ? articles[row++] : std::nullopt;
        if (found || move.type.trimmed().toUpper() == "A")
            journal(move, effect, found, recipients, today, journalled);
        if (sysvar.magvoor)
            SamUpdVrr(move.article);
    }
    // A booking journals its movements by the hundred: the fields they leave empty are left to the table.
    std::vector<const Record*> journal;
    journal.reserve(journalled.size());
    for (const F_bvpx& one : journalled)
        journal.push_back(&one);
    insertEach(journal);
    return true;
}
} // namespace

StockEffect stockEffect(const QString& type)
{
    const QString code = type.trimmed().toUpper();
    if (code == "L" || code == "F" || code == "T" || code == "I" || code == "P" || code == "H")
        return {.onHand = -1, .cancelled = -1, .direction = "O", .journalSign = -1};
    if (code == "W" || code == "FL")
        return {.onHand = -1, .cancelled = -1, .direction = "K", .journalSign = -1};
    if (code == "G")
        return {.onHand = -1, .cancelled = -1, .direction = "O", .journalSign = 1};
    if (code == "K" || code == "KL" || code == "KF")
        return {.onHand = 1, .direction = "O", .journalSign = 1};
    if (code == "R" || code == "HA")
        return {.onHand = 1, .direction = "I", .journalSign = 1};
    if (code == "KK")
        return {.onHand = -1, .direction = "O", .journalSign = -1};
    if (code == "A")
        return {.onHand = 1, .cancelled = -1, .receipt = true, .direction = "I", .journalSign = 1};
    if (code == "KA")
        return {.onHand = -1, .fromSuppliers = 1, .cancelled = 1, .direction = "O", .journalSign = 1};
    if (code == "B")
        return {.fromSuppliers = 1};
    if (code == "KB")
        return {.fromSuppliers = -1};
    if (code == "O")
        return {.byCustomers = 1};
    if (code == "KO")
        return {.byCustomers = -1};
    return {};
}

QString movementCurrency(const QString& supplier, const QString& customer)
{
    return currencyOf(supplier, recipientOf(customer));
}

void UpdVrr(const StockMove& move)
{
    UpdVrr(std::vector{move});
}

void UpdVrr(const std::vector<StockMove>& moves)
{
    if (moves.empty())
        return;
    const auto bookAll = [&] {
        if (!bookAtOnce(moves)) {
            Booking booking(moves);
            for (std::size_t at = 0; at < moves.size(); ++at)
                booking.book(at);
            booking.writeCounters();
        }
        // The central stock is another dossier's database, outside this transaction: it hears of the movements once
        // they stand here, and never of those that were rolled back.
        if (centralStock())
            afterCommit([moves] {
                for (const StockMove& move : moves)
                    if (centralStock())
                        centralStock()(move);
            });
    };
    // A document books its lines' stock in its own transaction, where a savepoint of the booking's own would only
    // cost: SQLite keeps each page that the hundreds of movements change to undo them, and once they outgrow its
    // memory it writes them to a temporary file for every document.
    if (inTransaction())
        bookAll();
    else
        transaction(bookAll);
}

void SamUpdVrr(const QString&) {}

void setCentralStock(std::function<void(const StockMove&)> book)
{
    centralStock() = std::move(book);
}

bool hasCentralStock()
{
    return static_cast<bool>(centralStock());
}

void UpdLG(const QString& code, const QString& customer, Decimal quantity, const QString& type)
{
    transaction([&] {
        const QString kind = type.trimmed().toUpper();
        if (kind == "DL" || kind == "L")
            if (auto empties = find(F_lgpx::code, code))
                increment(*empties, &F_lgpx::lg_voorraad, -quantity);
        if (auto balance = find(F_lgklpx::code, code, customer)) {
            if (increment(*balance, &F_lgklpx::lk_aantal, quantity).isZero())
                remove(*balance);
        } else if (!quantity.isZero()) {
            F_lgklpx row;
            row.lk_cod = code;
            row.lk_klt = customer;
            row.lk_aantal = quantity;
            insert(row);
        }
    });
}

void UpdLGLV(const QString& code, const QString& supplier, Decimal quantity, const QString& type)
{
    transaction([&] {
        const QString kind = type.trimmed().toUpper();
        if (kind == "DL" || kind == "L")
            if (auto empties = find(F_lgpx::code, code))
                increment(*empties, &F_lgpx::lg_voorraad, quantity);
        if (auto balance = find(F_lglvpx::code, code, supplier)) {
            if (increment(*balance, &F_lglvpx::lglv_aantal, quantity).isZero()) {
                remove(*balance);
            } else {
                balance->lglv_datum = today();
                update(*balance);
            }
        } else if (!quantity.isZero()) {
            F_lglvpx row;
            row.lglv_cod = code;
            row.lglv_lev = supplier;
            row.lglv_aantal = quantity;
            row.lglv_datum = today();
            insert(row);
        }
    });
}

namespace {

std::optional<F_lgpx> emptiesOf(const QString& code)
{
    const QString wanted = code.trimmed();
    for (const F_lgpx& empties : Cursor(F_lgpx::code).all())
        if (empties.lg_cod.trimmed() == wanted)
            return empties;
    return std::nullopt;
}

} // namespace

QString VerpakkingOmschrijving(const QString& code)
{
    const auto empties = emptiesOf(code);
    return empties ? empties->lg_oms : QString();
}

Decimal VerpakkingGewicht(const QString& code)
{
    const auto empties = emptiesOf(code);
    return empties ? empties->lg_gewicht : Decimal();
}

} // namespace quendral
