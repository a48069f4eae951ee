/*
 * Keeps the stock figure that several dossiers share and counts their open orders, by making
 * another dossier's database the current one for the length of a scope. startCentralStock()
 * creates the single instance and hooks it to the stock movements, after which each movement
 * arrives in update_voorraad(). Lookups and bookings first translate the article to its central
 * key with the groups of the open dossier; an empty key means the article is not shared. That
 * translation must come before a switch of database, since every table read after the switch
 * belongs to the other dossier.
 */
#include "invoicing/stock/central_stock.h"

#include "invoicing/rules/document_lines.h"
#include "lib/appl/appl.h"
#include "lib/dossier/dossier.h"
#include "lib/settings/sysvar.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "schema/f_bvpx.h"
#include "schema/f_dopx.h"
#include "schema/f_grpx.h"
#include "schema/f_hopx.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"

namespace quendral {
namespace {

// A central figure that falls below this is set to 0 by update_voorraad(); exactly -900000 is
// still kept.
const Decimal implausibleStock = -900000;

// Null until startCentralStock() finds that the dossier takes part, and null again after
// stopCentralStock().
std::unique_ptr<tmqvoorraad>& theCentralStock()
{
    static std::unique_ptr<tmqvoorraad> stock;
    return stock;
}

/// A dossier's name as the settings give it: "a.dos", "A" and " A.DOS " are one.
QString dossierKey(const QString& name)
{
    // Trimming and upper case come first, so that the suffix is recognised in any case and with
    // blanks behind it.
    QString key = name.trimmed().toUpper();
    if (key.endsWith(".DOS"))
        key.chop(4);
    return key;
}

// Keys are split at a fixed position, so the group must fill exactly that width: a short one gets
// blanks, a long one is cut. Were the width 4, "AB" and code "100" would join as "AB  100".
QString padded(const QString& group)
{
    return group.leftJustified(articleGroupWidth, ' ').left(articleGroupWidth);
}

/// The types that change the stock on hand; what is on order is counted, never shared.
bool movesStock(const QString& type)
{
    // The caller must pass the type in upper case and at most two characters long, as
    // update_voorraad() does; a type that is not listed is not booked centrally.
    static const QStringList types{"L",  "A",  "F", "K", "T", "P",  "KL", "KA",
                                   "KF", "KK", "W", "R", "I", "FL", "H",  "HA"};
    return types.contains(type);
}

// A line counts with its whole quantity, unless its do_afboekcode is "J" or its order header is
// gone. Lines of 5, 3 with "J" and 2 without a header give 5.
Decimal openOrders(const QStringList& groups, const QString& code)
{
    Decimal open;
    for (const QString& group : groups)
        for (const F_dopx& line : Cursor(F_dopx::artikel).prefix({group, code}))
            if (line.do_afboekcode != "J" && exists(F_hopx::code, line.do_nr))
                open += line.do_aant;
    return open;
}

// Counts what is still to come: 10 ordered and 4 delivered adds 6. Cancelled lines, lines without
// a header and lines whose header has bh_referentie_bestelling set are left out.
Decimal openPurchases(const QStringList& groups, const QString& code)
{
    Decimal open;
    for (const QString& group : groups) {
        for (const F_bsdpx& line : Cursor(F_bsdpx::artikel).prefix({group, code})) {
            if (line.bd_annul)
                continue;
            const auto header = find(F_bshpx::bhnr, line.bd_nr);
            if (header && !header->bh_referentie_bestelling)
                open += line.bd_aant - line.bd_gelev;
        }
    }
    return open;
}

/// The groups of the open dossier whose articles stand under this group in the stock dossier.
QStringList groupsUnder(const QString& centralGroup)
{
    // Several groups can point to one central group, so all groups are read. The table is that of
    // the current database, and the answer can differ from dossier to dossier.
    QStringList groups;
    for (const F_grpx& group : Cursor(F_grpx::code).all())
        if (group.gr_voorraad_centraal_groep == centralGroup.trimmed())
            groups << group.gr_cod;
    return groups;
}

} // namespace

// Adds to tVoorraad_dossiers without emptying it, so it is meant to run once on a new object.
void tmqvoorraad::init_voorraaddossiers()
{
    const QString list = appl.voorraad_dossiers.trimmed().toUpper();
    const QString stock = appl.voorraad_dossier_stock.trimmed().toUpper();
    if (list.isEmpty() || stock.isEmpty())
        return;
    const QString current = dossierKey(appl.dossier);
    for (const QString& entry : list.split(';', Qt::SkipEmptyParts)) {
        const QString name = dossierKey(entry.section(':', 0, 0));
        // With "A.DOS;B.DOS:2" and A open, A only sets voorraad_centraal and B is stored with 2.
        // Text after the colon that is not a number gives 0, and then nothing is counted in that
        // dossier.
        const int options = entry.contains(':') ? entry.section(':', 1).trimmed().toInt() : 3;
        // The open dossier stays out of the list because countOrders() counts it separately; in
        // the list it would count twice.
        if (name == current)
            voorraad_centraal = true;
        else if (!name.isEmpty())
            tVoorraad_dossiers.push_back({name, options});
    }
    // The stock dossier takes part even when the list does not name it.
    if (dossierKey(stock) == current)
        voorraad_is_stockdossier = voorraad_centraal = true;
    voorraad_dossier_stock = dossierKey(stock);
}

// A dossier is opened and migrated at its first use and then kept for the life of this object. The
// reference into the map puts the new database straight into its entry; if opening fails, the
// entry stays null and the next call tries again.
Database& tmqvoorraad::database(const QString& dossier)
{
    std::unique_ptr<Database>& open = m_databases[dossier];
    if (!open) {
        open = std::make_unique<Database>(dossierLocation(dossier), currentDatabase().schema());
        open->migrate();
    }
    return *open;
}

// Only the group part changes: group "AB" with central group "ZZ" turns code "100" of AB into code
// "100" of ZZ. The article must come with its group padded to the fixed width.
QString tmqvoorraad::get_artikel_voorraad_centraal(const QString& article)
{
    if (!voorraad_centraal)
        return {};
    const auto group = find(F_grpx::code, article.left(articleGroupWidth).trimmed());
    if (!group || !group->gr_voorraad_centraal || isBlank(group->gr_voorraad_centraal_groep))
        return {};
    return padded(group->gr_voorraad_centraal_groep) + article.mid(articleGroupWidth);
}

bool tmqvoorraad::is_artikel_centraal(const QString& group, const QString& code)
{
    return !get_artikel_voorraad_centraal(padded(group) + code).isEmpty();
}

Decimal tmqvoorraad::get_voorraad(const QString& type, const QString& group, const QString& code)
{
    const QString kind = type.trimmed().toUpper();
    if (kind == "V")
        return get_invoorraad(group, code);
    if (kind == "O")
        return get_inorder(group, code);
    if (kind == "B")
        return get_inbestelling(group, code);
    return {};
}

Decimal tmqvoorraad::get_invoorraad(const QString& group, const QString& code)
{
    return get_artikelrecord(group, code).ar_vor;
}

F_arpx tmqvoorraad::get_artikelrecord(const QString& group, const QString& code)
{
    const QString key = get_artikel_voorraad_centraal(padded(group) + code);
    // The switch lasts until the end of this block, so the lookup below it reads the open dossier
    // again. The stock dossier itself never switches: it finds the central key in its own table.
    if (!key.isEmpty() && !voorraad_is_stockdossier) {
        UseDatabase stock(database(voorraad_dossier_stock));
        return find(F_arpx::code, key.left(articleGroupWidth).trimmed(), key.mid(articleGroupWidth).trimmed())
            .value_or(F_arpx());
    }
    const QString own = key.isEmpty() ? padded(group) + code : key;
    return find(F_arpx::code, own.left(articleGroupWidth).trimmed(), own.mid(articleGroupWidth).trimmed())
        .value_or(F_arpx());
}

// The open dossier always counts, whatever number the settings give it; the others count only when
// their options have the bit asked for. Options 2 has no bit 1, so such a dossier is skipped for
// customer orders, while 3 counts for both.
Decimal tmqvoorraad::countOrders(const QString& centralGroup, const QString& code, bool purchases)
{
    // The groups are looked up inside the count, because each dossier has its own groups under the
    // central one.
    const auto count = [&] {
        const QStringList groups = groupsUnder(centralGroup);
        return purchases ? openPurchases(groups, code) : openOrders(groups, code);
    };
    Decimal open = count();
    for (const OtherDossier& other : tVoorraad_dossiers) {
        if (!(other.options & (purchases ? countsPurchases : countsOrders)))
            continue;
        UseDatabase use(database(other.name));
        // Runs while use is alive, so this count reads the other dossier's tables.
        open += count();
    }
    return open;
}

Decimal tmqvoorraad::get_inorder(const QString& group, const QString& code)
{
    const QString key = get_artikel_voorraad_centraal(padded(group) + code);
    if (key.isEmpty())
        return openOrders({group.trimmed()}, code.trimmed());
    return countOrders(key.left(articleGroupWidth), code.trimmed(), false);
}

Decimal tmqvoorraad::get_inbestelling(const QString& group, const QString& code)
{
    const QString key = get_artikel_voorraad_centraal(padded(group) + code);
    if (key.isEmpty())
        return openPurchases({group.trimmed()}, code.trimmed());
    return countOrders(key.left(articleGroupWidth), code.trimmed(), true);
}

// Does nothing in the stock dossier, where the article table already holds the shared figure.
void tmqvoorraad::update_voorraad(const StockMove& move)
{
    const QString type = move.type.trimmed().toUpper().left(2);
    const QString key = get_artikel_voorraad_centraal(move.article);
    if (key.isEmpty() || voorraad_is_stockdossier || !movesStock(type))
        return;

    // What the stock dossier needs of this one is read before switching to it.
    const auto local = find(F_arpx::code, move.article.left(articleGroupWidth).trimmed(),
                            move.article.mid(articleGroupWidth).trimmed());
    // Builds a text such as "Delivery/A.DOS/Jansen": the description, or else the user, then the
    // dossier and the names found. When both a supplier and a customer are found, the customer's
    // currency is the one kept.
    QString information = isBlank(move.description) ? appl.user : move.description;
    information += "/" + appl.dossier;
    QString currency;
    if (!isBlank(move.supplier))
        if (const auto supplier = find(Lvpx::code, move.supplier.trimmed())) {
            information += "/" + supplier->lv_nam;
            currency = supplier->lv_mnt;
        }
    if (!isBlank(move.customer))
        if (const auto customer = find(Klpx::code, move.customer.trimmed())) {
            information += "/" + customer->kl_nam;
            currency = customer->kl_mnt;
        }

    const StockEffect effect = stockEffect(type);
    UseDatabase stock(database(voorraad_dossier_stock));
    transaction([&] {
        const QString group = key.left(articleGroupWidth).trimmed();
        const QString code = key.mid(articleGroupWidth).trimmed();
        auto central = find(F_arpx::code, group, code);
        if (!central) {
            // A central article starts from the stock of the dossier that moves it first.
            central.emplace();
            // This dossier has booked the movement already, and it starts from the stock before it.
            if (local) {
                // The copied figure already contains this movement, which the increment below adds
                // again. With 90 left after 10 went out, an effect of -1 gives 90 + 10 = 100 here,
                // and the increment brings it back to 90.
                central->copyFrom(*local);
                if (sysvar.updvoor && local->ar_updstock)
                    central->ar_vor -= move.quantity * effect.onHand;
            }
            // Set after the copy, which brought along the group of the local article.
            central->ar_grc = group;
            central->ar_cod = code;
            insert(*central);
        }
        if (increment(*central, &F_arpx::ar_vor, move.quantity * effect.onHand) < implausibleStock) {
            central->ar_vor = Decimal();
            update(*central, OnConflict::Overwrite);
        }
        // A movement of zero leaves no journal row, but a central article created above remains.
        if (move.quantity.isZero())
            return;
        F_bvpx row;
        row.bv_dat = move.date.isEmpty() ? today() : move.date;
        row.bv_grc = group;
        row.bv_art = code;
        row.bv_oms = central->ar_omn;
        row.bv_inf = information;
        // The journal has its own sign, separate from the effect on the stock on hand used above.
        row.bv_aant = move.quantity * effect.journalSign;
        row.bv_akp = move.purchasePrice;
        row.bv_vkp = move.salesPrice;
        row.bv_bew = effect.direction;
        row.bv_nrd = move.document;
        row.bv_dok = type;
        row.bv_ehc = isBlank(move.unit) ? central->ar_nve : move.unit;
        row.bv_munt = currency;
        insert(row);
    });
}

tmqvoorraad* oVoorraad()
{
    return theCentralStock().get();
}

void startCentralStock()
{
    // Stopping first drops the instance of a dossier opened earlier, also when the new one takes
    // no part.
    stopCentralStock();
    auto stock = std::make_unique<tmqvoorraad>();
    stock->init_voorraaddossiers();
    if (!stock->voorraad_centraal)
        return;
    theCentralStock() = std::move(stock);
    // The handler looks the instance up at each movement instead of keeping a pointer, so it
    // cannot hold on to one that has been replaced.
    setCentralStock([](const StockMove& move) {
        if (tmqvoorraad* stock = oVoorraad())
            stock->update_voorraad(move);
    });
}

void stopCentralStock()
{
    // The handler goes before the object, so that no movement is sent on while the databases are
    // being closed.
    setCentralStock({});
    theCentralStock().reset();
}

} // namespace quendral
