/*
 * Turns a fixed-column order file into customers, destinations and orders. The whole file is first
 * parsed into memory, then everything is stored in one transaction under row locks that are kept
 * until it ends, and then the file is moved. Any Error on the way ends up as the refusal text of
 * the result, so callers have to look at that rather than catch. The address rule is also
 * available on its own.
 */
#include "editions/pemra/orders_import.h"

#include "lib/text/numbers.h"
#include "lib/translation/translation.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/row_locks.h"
#include "platform/db/transaction.h"
#include "schema/bestem.h"
#include "schema/klpx.h"
#include "schema/pemra_orders.h"

#include <QDir>
#include <QFileInfo>

namespace quendral {
namespace {

/// A line of the order file, read by 1-based column and width.
class OrderLine {
public:
    explicit OrderLine(QString text) : m_text(std::move(text)) {}

    // Columns count from 1, string positions from 0: raw(4, 10) takes positions 3 to 12. Past the
    // end of the line QString::mid gives a shorter or empty string, so a short line reads as empty
    // fields.
    QString raw(int start, int width) const { return m_text.mid(start - 1, width); }
    QString text(int start, int width) const { return raw(start, width).trimmed(); }

    /// Year, month and day as yyyymmdd at the start of the columns; empty unless that is a valid date.
    Date date(int start) const
    {
        static const QRegularExpression digits("^\\d{8}$");
        const QString compact = raw(start, 8);
        // The pattern refuses blanks and signs before the date is parsed. "20230231" passes it but
        // is no day of the calendar, so it gives an empty date as well.
        if (!digits.match(compact).hasMatch())
            return {};
        const QDate day = QDate::fromString(compact, "yyyyMMdd");
        return day.isValid() ? Date(day) : Date();
    }

private:
    QString m_text;
};

// One line of the file, split by destination: the order row itself, and the customer and site data
// that go to tables of their own.
struct Order {
    Pemra_orders order;
    QString customerName[4];
    Address customerAddress;
    QString customerLanguage, customerStreet;
    QString siteName, siteStreet;
    Address siteAddress;
};

Order readOrder(const OrderLine& line)
{
    Order read;
    Pemra_orders& o = read.order;
    o.io_bestelnummer = line.text(4, 10);
    // These columns overlap the order number above: the code is its last eight characters.
    // "4500123456" in columns 4 to 13 gives the code "00123456".
    o.io_code = line.text(6, 8);
    o.io_aanmaak_datum = line.date(20);
    o.io_levering_datum = line.date(36);
    o.io_inco = line.text(69, 31);
    o.io_bestemming = line.text(106, 6);
    o.io_klant = line.text(116, 6);
    o.io_produkt = line.text(153, 6);
    o.io_hoeveelheid_besteld = xVAL(line.text(238, 20), '.');
    o.io_opdracht = line.text(365, 20);
    // The four name lines start 35 columns apart, at 417, 452, 487 and 522, and 30 characters of
    // each are read.
    for (int n = 0; n < 4; ++n)
        read.customerName[n] = line.text(417 + 35 * n, 30);
    // The country is passed untrimmed, because addressOf compares it with "BE " including the
    // blank.
    read.customerAddress = addressOf(line.raw(414, 3), line.text(592, 10), line.text(557, 30));
    read.customerLanguage = line.text(602, 1);
    read.customerStreet = line.text(603, 30);
    read.siteName = line.text(641, 30);
    read.siteAddress = addressOf(line.raw(638, 3), line.text(816, 10), line.text(781, 30));
    read.siteStreet = line.text(827, 30);
    // A copy on the order itself, so that lists of orders can show and sort by the customer's name
    // without reading the customer.
    o.io_klantnaam = read.customerName[0];
    return read;
}

/// Takes the lock of a row that is to be changed; raises when another user holds it, so that nothing is stored.
void lockForChange(RowLocks& locks, const Record& row, const QString& what)
{
    // The error leaves the transaction in importOrderFile, which undoes the rows stored for
    // earlier lines too.
    if (!locks.tryTake(row))
        throw Error(translated("%1 is in gebruik door een andere gebruiker").arg(what));
}

void storeCustomer(const Order& read, RowLocks& locks)
{
    // An unknown customer starts as an empty record and needs no lock, since there is no stored
    // row yet. A known one is locked before its fields are overwritten with those of the file.
    Klpx customer = find(Klpx::code, read.order.io_klant).value_or(Klpx());
    const bool isNew = customer.isNew();
    if (!isNew)
        lockForChange(locks, customer, translated("Klant %1").arg(read.order.io_klant));
    customer.kl_cod = read.order.io_klant;
    customer.kl_nam = customer.kl_opv = read.customerName[0];
    customer.kl_nam2 = read.customerName[1];
    customer.kl_nam3 = read.customerName[2];
    customer.kl_nam4 = read.customerName[3];
    customer.kl_wpl = read.customerAddress.town;
    customer.kl_pnr = read.customerAddress.postCode;
    customer.kl_t = read.customerLanguage;
    customer.kl_str = read.customerStreet;
    save(customer);
}

void storeSite(const Order& read, RowLocks& locks)
{
    // Same approach as for the customer: found or new, locked only when it exists, then filled
    // from the file.
    Bestem site = find(Bestem::code, read.order.io_bestemming).value_or(Bestem());
    if (!site.isNew())
        lockForChange(locks, site, translated("Bestemming %1").arg(read.order.io_bestemming));
    site.bs_code = read.order.io_bestemming;
    site.bs_werf = read.siteName;
    site.bs_straat = read.siteStreet;
    site.bs_wpl = read.siteAddress.town;
    site.bs_pnr = read.siteAddress.postCode;
    save(site);
}

void storeOrder(const Order& read, RowLocks& locks)
{
    std::optional<Pemra_orders> stored = find(Pemra_orders::code, read.order.io_code);
    if (!stored) {
        Pemra_orders order = read.order;
        insert(order);
        return;
    }
    lockForChange(locks, *stored, translated("Order %1").arg(read.order.io_code));
    // The link to the weighing that used the order stays.
    const QString weighing = stored->io_weegcode;
    // copyFrom would also take over the weighing code of the order just read, which is never
    // filled from the file. That is why it is saved before this line and put back after it.
    stored->copyFrom(read.order);
    stored->io_weegcode = weighing;
    update(*stored);
}

void setAside(const QString& path)
{
    const QFileInfo file(path);
    const QString imported = file.dir().filePath("Imported");
    makeFolder(imported);
    const QString copy = QDir(imported).filePath(file.fileName());
    // The copy has to exist before the original is removed, so that a failure in between cannot
    // lose the file.
    replaceFile(copy, readFile(path));
    if (!QFile::remove(path))
        throw FileError(path, translated("het bestand kan niet worden verwijderd"));
}

} // namespace

Address addressOf(const QString& country, const QString& postCode, const QString& town)
{
    // A Belgian post code that counts as zero, such as "0000", is left empty. For another country
    // everything goes into the town: "NL ", "1234 AB" and "Utrecht" give "NL- 1234 AB Utrecht" and
    // no separate post code.
    if (country == "BE ")
        return {town, xVAL(postCode).isZero() ? QString() : postCode};
    return {country.trimmed() + "- " + postCode + ' ' + town, {}};
}

OrderImport importOrderFile(const QString& path)
{
    OrderImport result;
    if (path.trimmed().isEmpty() || !QFileInfo(path).isFile()) {
        result.refusal = translated("Bestand ongeldig of niet gevonden");
        return result;
    }
    try {
        // All lines are read before the transaction starts, so a file that cannot be read has
        // changed nothing and holds no locks.
        std::vector<Order> orders;
        for (const QString& text : readTextFile(path).split("\r\n")) {
            const OrderLine line(text);
            // A line without an order code is no order, such as the empty one after the last.
            if (!line.text(6, 8).isEmpty())
                orders.push_back(readOrder(line));
        }
        // Declared outside the transaction, so the locks outlast it: other users cannot take a row
        // between its change and the end of the transaction. They are released below, before the
        // file is moved.
        RowLocks locks;
        transaction([&] {
            for (const Order& read : orders) {
                storeCustomer(read, locks);
                storeSite(read, locks);
                storeOrder(read, locks);
            }
        });
        locks = {};
        // Counts lines, not distinct orders: two lines with the same code count as two, and the
        // later one overwrites the earlier.
        result.orders = static_cast<int>(orders.size());
        setAside(path);
    } catch (const Error& error) {
        result.refusal = error.what();
    }
    return result;
}

} // namespace quendral
