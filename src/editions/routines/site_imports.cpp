/*
 * Reads two kinds of site files into the database: customers with their sites from tagged text,
 * and truck orders from separated lines that become badges. Each import does its storing in one
 * transaction and only then renames or removes the file, so a file whose import failed is still
 * there for the next run. Rows of the customer file are found by code or made anew, and found ones
 * are locked before they are saved. A file that does not exist ends the import quietly.
 */
#include "editions/routines/site_imports.h"

#include "lib/interaction/messages.h"
#include "lib/numbering/counters.h"
#include "lib/numbering/documents.h"
#include "lib/text/separated.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "masterdata/sites/site_kind.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/errors.h"
#include "platform/db/row_locks.h"
#include "platform/db/transaction.h"
#include "schema/badges.h"
#include "schema/bestem.h"
#include "schema/codes/badges.h"
#include "schema/codes/weighing.h"
#include "schema/herkomst.h"
#include "schema/klant_bestemming.h"
#include "schema/klant_herkomst.h"
#include "schema/klpx.h"
#include "schema/praanv.h"
#include "schema/prafvoer.h"

#include <QFile>
#include <QFileInfo>

namespace quendral {
namespace {

/// Six characters: zeros in front, or the last six of a longer number.
QString padded(const QString& number)
{
    // "42" becomes "000042" and "1234567" becomes "234567". An empty number becomes "000000", so a
    // caller that cares must test for emptiness first.
    const QString text = number.trimmed();
    return text.size() > 6 ? text.right(6) : text.rightJustified(6, u'0');
}

/// The text of the first element of that name, as it stands; empty when there is none.
QString element(const QString& record, const QString& name)
{
    // The tag must match exactly, in capitals and without attributes. The closing tag is sought
    // after the opening one; without it the element counts as empty.
    const QString open = '<' + name + '>';
    const qsizetype start = record.indexOf(open);
    if (start < 0)
        return {};
    const qsizetype from = start + open.size();
    const qsizetype end = record.indexOf("</" + name + '>', from);
    return end < 0 ? QString() : record.mid(from, end - from);
}

/// The locks of the rows that one file changes, held until its transaction has ended.
class HeldRows {
public:
    void take(const Record& row)
    {
        // Does not wait for a row in use: the exception leaves the import's transaction, and its
        // message names the table and the value of the row's first field.
        if (!m_locks.tryTake(row))
            throw LockedError(translated("Record in gebruik !") + "\n" + row.table().name() + " " +
                              row.get(row.table().fields().front()).toString().trimmed());
    }

private:
    RowLocks m_locks;
};

/// Stores a row that was found or made anew; one that was found is locked first.
template <class T>
void store(T& row, HeldRows& held)
{
    // A new row is not in the table yet, so there is nothing to lock.
    if (!row.isNew())
        held.take(row);
    save(row);
}

void storeCustomer(const QString& record, HeldRows& held)
{
    const QString code = padded(element(record, "NUMMER"));
    Klpx kl = find(Klpx::code, code).value_or(Klpx());
    kl.kl_cod = code;
    // An element missing from the record reads as empty and so clears the field of a customer that
    // already exists.
    kl.kl_nam = kl.kl_opv = element(record, "NAAM");
    kl.kl_str = element(record, "ADRES2");
    kl.kl_pnr = element(record, "POSTNR");
    kl.kl_wpl = element(record, "GEMEENTE");
    kl.kl_lnd = element(record, "LAND");
    QString vat = element(record, "BTWNR");
    // Only the digits are kept: "BE 0123.456.789" is stored as "0123456789".
    vat.removeIf([](QChar c) { return !c.isDigit(); });
    kl.kl_nbtw = vat;
    kl.kl_tel = element(record, "TELEFOON1");
    kl.kl_fax = element(record, "TELEFAX");
    kl.kl_bank = element(record, "BANKNR");
    kl.kl_goedknr = element(record, "Altcode");
    kl.kl_btw = 0;
    store(kl, held);
}

/// The fields of a customer's link to a site, the same in the links to origins and to destinations.
template <class Link>
struct SiteLinkFields {
    QString Link::*customer;
    QString Link::*site;
    QString Link::*line;
    QString Link::*name;
    QString Link::*street;
    QString Link::*postCode;
    QString Link::*town;
};

/// Links the customer to the site with the site's address. A link keeps its line number and whatever else was set on
/// it.
template <class Link>
void linkSite(const QString& customer, const QString& code, const QString& name, const QString& street,
              const QString& postCode, const QString& town, HeldRows& held, const SiteLinkFields<Link>& fields)
{
    // A link is found by customer and site together, so one site can be linked to several
    // customers.
    Link link = find(Link::linkcode, customer, code).value_or(Link());
    if (link.isNew()) {
        link.*fields.customer = customer;
        link.*fields.site = code;
        link.*fields.line = newDetail(Link::code, Key(customer));
    }
    // The address is copied onto the link at every import, also onto a link that was found.
    link.*fields.name = name;
    link.*fields.street = street;
    link.*fields.postCode = postCode;
    link.*fields.town = town;
    store(link, held);
}

/// A site as an import names it, under its code.
struct ImportedSite {
    QString code, name, street, postCode, town, country;
};

/// The site as one of `kind`, found by its code or made anew: its name, address and country, the customer in its
/// information, shown on the touch display and no supplier's.
Row siteOfKind(const SiteKind& kind, const ImportedSite& site, const QString& customer)
{
    // The fields are reached through `kind`, so the same steps serve the tables of origins and of
    // destinations.
    Row row = find(*kind.lookup.mainindex, Key(site.code)).value_or(Row(kind.lookup.table()));
    row.set(*kind.code, site.code);
    row.set(*kind.werf, site.name);
    row.set(*kind.straat, site.street);
    row.set(*kind.pnr, site.postCode);
    row.set(*kind.wpl, site.town);
    row.set(*kind.info, customer);
    row.set(*kind.lnd, site.country);
    row.set(*kind.leverancier, false);
    row.set(*kind.touchdisplay, true);
    return row;
}

void storeSite(const QString& record, const QString& customer, HeldRows& held)
{
    const ImportedSite site{.code = padded(element(record, "NUMMER")),
                            .name = element(record, "NAAM"),
                            .street = element(record, "ADRES2"),
                            .postCode = element(record, "POSTNR"),
                            .town = element(record, "GEMEENTE"),
                            .country = element(record, "LAND")};

    // Each site is stored twice under the same code, as an origin and as a destination, and the
    // customer is linked to both.
    Row origin = siteOfKind(origins(), site, customer);
    // These two fields exist only on the origin side and are emptied at every import, whatever an
    // existing origin held.
    origin.set(fieldOf(&Herkomst::hk_vedizizu), QString());
    origin.set(fieldOf(&Herkomst::hk_info2), QString());
    store(origin, held);
    Row destination = siteOfKind(destinations(), site, customer);
    store(destination, held);

    // The member pointers must follow the order in SiteLinkFields. They all point to a QString, so
    // two swapped ones would still compile and fill the wrong columns.
    linkSite<Klant_herkomst>(customer, site.code, site.name, site.street, site.postCode, site.town, held,
                             {&Klant_herkomst::kh_code, &Klant_herkomst::kh_herkomst_code, &Klant_herkomst::kh_det,
                              &Klant_herkomst::kh_herkomst_werf, &Klant_herkomst::kh_herkomst_straat,
                              &Klant_herkomst::kh_herkomst_pnr, &Klant_herkomst::kh_herkomst_gemeente});
    linkSite<Klant_bestemming>(customer, site.code, site.name, site.street, site.postCode, site.town, held,
                               {&Klant_bestemming::kb_code, &Klant_bestemming::kb_bestemming_code,
                                &Klant_bestemming::kb_det, &Klant_bestemming::kb_bestemming_werf,
                                &Klant_bestemming::kb_bestemming_straat, &Klant_bestemming::kb_bestemming_pnr,
                                &Klant_bestemming::kb_bestemming_gemeente});
}

/// "_succes" or "_error", then the date and the time of day without zeros in front: 2026122180503.
QString setAsideName(const QString& path, bool failed)
{
    const DateTime moment = now();
    // 08:05:03 gives 80'000 + 500 + 3 = 80503, and seven seconds past midnight gives just 7.
    const int seconds = moment.hour() * 10'000 + moment.minute() * 100 + moment.second();
    return path + (failed ? "_error" : "_succes") + moment.date().toIso().remove(u'-') + QString::number(seconds);
}

template <class T>
void addProductUnlessKnown(IndexOf<T> code, const QString& product)
{
    // A known product is left as it is. A new one gets its code as description too, as the file's
    // product text is all that is used.
    if (exists(code, product))
        return;
    T row;
    row.av_code = row.av_oms = product;
    insert(row);
}

} // namespace

void import_tallemor(const QString& folder)
{
    // The name is appended as it stands, so `folder` must end with its separator.
    const QString path = resolvePath(folder + "klanten.xml");
    if (!QFileInfo(path).isFile())
        return;
    // Only "&amp;" is turned back into its character; other entities reach the fields as written.
    const QString text = readTextFile(path).replace("&amp;", "&");
    // A file without records keeps its name and is looked at again on the next run.
    if (!text.contains("<KLANTEN>"))
        return;
    QStringList failures;
    // Declared outside the transaction, so that the locks are released only after it has ended.
    HeldRows held;
    transaction([&] {
        // Searching from one past the current tag finds the next record. A record without a
        // closing tag runs to the end of the text.
        for (qsizetype from = text.indexOf("<KLANTEN>"); from >= 0; from = text.indexOf("<KLANTEN>", from + 1)) {
            const qsizetype end = text.indexOf("</KLANTEN>", from);
            const QString record = text.mid(from, end < 0 ? -1 : end - from);
            // An empty billing customer marks a customer, a filled one marks a site of that
            // customer. It is tested before padding, which would turn an empty text into "000000".
            const QString billing = element(record, "Te_factureren_klant");
            if (billing.isEmpty()) {
                // Customers are stored in the order of the file, so a new customer has to come
                // before its sites for the lookup below to find it.
                storeCustomer(record, held);
            } else if (const QString customer = padded(billing); exists(Klpx::code, customer)) {
                storeSite(record, customer, held);
            } else {
                // An unknown main customer does not stop the import: the other records are still
                // stored, and the file ends up with "_error" in its name.
                failures << translated("Er is geen geldige hoofdklant gevonden !") + customer + ' ' +
                                element(record, "NAAM");
            }
        }
    });
    for (const QString& failure : failures)
        Dsp_Message(failure, MessageKind::Information);
    // Under its new name the file is no longer found, which keeps the next run from importing it
    // again.
    if (!QFile::rename(path, setAsideName(path, !failures.isEmpty())))
        throw FileError(path, translated("het bestand kan niet worden hernoemd"));
}

void import_soltracom(const QString& path)
{
    // Here the argument is the file itself, whereas import_tallemor takes a folder.
    const QString file = resolvePath(path.trimmed());
    if (!QFileInfo(file).isFile())
        return;
    const QList<QStringList> lines = csvToArray(file, ';', true);
    transaction([&] {
        // Starts at 1, so the first line is passed over.
        for (qsizetype at = 1; at < lines.size(); ++at) {
            const QStringList& fields = lines[at];
            // value() gives an empty text for a field that a short line lacks, so such a line is
            // skipped like one without a plate.
            const QString plate = fields.value(3).trimmed().toUpper();
            if (plate.isEmpty())
                continue;
            // Decides between an outgoing and an incoming load, and with it which product table is
            // used.
            const bool outgoing = fields.value(7).toLower().startsWith("soltracom kestrumel");
            // Exactly 20 characters, filled with spaces or cut off. The same text goes into the
            // product and onto the card, so the two match.
            const QString product = fields.value(16).leftJustified(20, u' ', true);
            if (outgoing)
                addProductUnlessKnown(Prafvoer::code, product);
            else
                addProductUnlessKnown(Praanv::code, product);
            Badges card;
            // A number from the counter may already be in use as a card code, so numbers are drawn
            // until one is free.
            do {
                card.bd_code = NullLead(NieuwNummer("BDG"), 6);
            } while (exists(Badges::code, card.bd_code));
            card.bd_badgenr = card.bd_code;
            card.bd_toestand = Toestand::Once;
            card.bd_weging = BadgeStep::FirstDue;
            card.bd_tick2 = true;
            card.bd_tickaant = 1;
            card.bd_weegnr = true;
            card.bd_soort = outgoing ? Soort::Afvoer : Soort::Aanvoer;
            card.bd_prod = product;
            card.bd_nrplaat = plate;
            card.bd_info1 = fields.value(15);
            insert(card);
        }
    });
    // Each line adds a new card without looking for an earlier one, so the file has to go or the
    // next run would add them all again.
    if (!QFile::remove(file))
        throw FileError(file, translated("het bestand kan niet worden verwijderd"));
}

} // namespace quendral
