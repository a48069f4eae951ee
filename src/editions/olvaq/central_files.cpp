/*
 * Imports the fixed-width text files of a central system into the database, one kind of file per
 * call. importCentralFile reads the lines, runs the importer of that kind inside a transaction and
 * removes the file afterwards. The importers cut each line with CentralLine, and most build whole
 * records that store() adds or writes over existing rows. One HeldRows goes through the whole
 * import and locks the existing rows that are changed, so a row in use elsewhere ends the import
 * with an error, which the caller receives as a refusal.
 */
#include "editions/olvaq/central_files.h"

#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/row_locks.h"
#include "platform/db/transaction.h"
#include "schema/codes/parties.h"
#include "schema/klpx.h"
#include "schema/olvaq_product_clausules.h"
#include "schema/popx.h"
#include "schema/praanv.h"
#include "schema/prafvoer.h"
#include "schema/produkt.h"
#include "schema/silo_olvaq.h"
#include "schema/varieteit.h"
#include "schema/vervoerswijze.h"

#include <QDir>
#include <QFileInfo>

#include <map>

namespace quendral {
namespace {

/// A line of a central file, read by 1-based column and width.
class CentralLine {
public:
    explicit CentralLine(QString text) : m_text(std::move(text)) {}

    // Column 21 with width 30 takes the characters at index 20 to 49. A line that ends earlier
    // gives a shorter or empty text, not an error.
    QString text(int start, int width) const { return m_text.mid(start - 1, width).trimmed(); }
    /// The number that the columns begin with; 0 without digits.
    Decimal number(int start, int width) const { return Decimal::leading(text(start, width)); }

private:
    QString m_text;
};

/// The rows that this import changes, each locked once; a row that another user holds stops the import.
class HeldRows {
public:
    void take(const Record& row)
    {
        if (!m_locks.tryTake(row))
            throw Error(translated("Record in gebruik !") + "\n" + row.table().name() + " " + describe(row));
    }

private:
    // The first field of the table stands for the row in the message, whatever that field is.
    static QString describe(const Record& row) { return row.get(row.table().fields().front()).toString().trimmed(); }

    RowLocks m_locks;
};

/// Writes a record that the file gives whole: a stored one loses what the file does not give, its memo fields
/// excepted; a new one is added unless `mayAdd` is false.
void store(Record& built, const Index& index, const Key& key, HeldRows& held, bool mayAdd = true)
{
    // The key has to agree with the key fields in the built record, since those are copied over
    // the stored row as well.
    std::optional<Row> stored = find(index, key);
    if (!stored) {
        // With mayAdd false, a record that is not stored yet is passed over without a message.
        if (mayAdd)
            insert(built);
        return;
    }
    held.take(*stored);
    // The copy includes fields that the importer never set. This is also how a product gets rid of
    // its out-of-use mark: the value in the built record replaces it.
    for (const Field& field : stored->table().fields())
        if (field.type != FieldType::Memo)
            stored->set(field, built.get(field));
    update(*stored);
}

/// Sets every row out of use that is not yet.
template <class T, class Base, class V>
void setOutOfUse(Cursor<T> rows, V Base::*field, const V& outOfUse, HeldRows& held)
{
    for (T& row : rows.all()) {
        // Rows that already have the value are neither locked nor written, so they cannot stop the
        // import at this point.
        if (row.*field == outOfUse)
            continue;
        held.take(row);
        row.*field = outOfUse;
        update(row);
    }
}

bool passes(const CentralImportOptions& options, Decimal code)
{
    // A bound of 0 on either side switches the filter off: 1000 to 0 lets everything through.
    // Otherwise both bounds are included, so 1000 to 1999 takes 1999 but not 2000. A code without
    // leading digits counts as 0.
    if (options.productsFrom == 0 || options.productsTo == 0)
        return true;
    return code >= Decimal(options.productsFrom) && code <= Decimal(options.productsTo);
}

void importCustomers(const QStringList& lines, HeldRows& held)
{
    // All customers go out of use first and each line then brings its own customer back, so those
    // that the file no longer has stay out of use. The order cannot be turned round.
    setOutOfUse(Cursor(Klpx::code), &Klpx::kl_klstatus, QString(PartyStatus::OutOfUse), held);
    for (const QString& text : lines) {
        const CentralLine line(text);
        Klpx kl;
        kl.kl_cod = centralCode(line.text(1, 20));
        kl.kl_nam = kl.kl_opv = line.text(21, 30);
        kl.kl_str = line.text(51, 30);
        const QString postCode = line.text(81, 20);
        const QString town = line.text(101, 30);
        // A known post code gets its own field. An unknown one leaves kl_pnr unset and goes before
        // the town instead: 9000 and Gent become "9000 Gent" in kl_wpl.
        if (exists(Popx::pocod, postCode)) {
            kl.kl_pnr = postCode;
            kl.kl_wpl = town;
        } else {
            kl.kl_wpl = postCode + ' ' + town;
        }
        kl.kl_klstatus = PartyStatus::Ordinary;
        store(kl, Klpx::code, Key(kl.kl_cod), held);
    }
}

void importProducts(const QStringList& lines, const CentralImportOptions& options, HeldRows& held)
{
    // Without this, an empty file would put every product out of use.
    if (lines.isEmpty())
        return;
    // The marks are set in all three tables before the first line is read; a line that passes the
    // filter then brings its product back in each of them.
    setOutOfUse(Cursor(Prafvoer::code), &Prafvoer::av_buiten_gebruik, true, held);
    setOutOfUse(Cursor(Praanv::code), &Praanv::av_buiten_gebruik, true, held);
    setOutOfUse(Cursor(Produkt::code), &Produkt::pro_buiten_gebruik, true, held);
    for (const QString& text : lines) {
        const CentralLine line(text);
        if (!passes(options, line.number(1, 20)))
            continue;
        const QString code = line.text(1, 20);
        const bool mayAdd = !options.updateOnly;
        Prafvoer out;
        out.av_code = code;
        out.av_oms = line.text(21, 40);
        out.av_verkoopeenheid_aantal = line.text(61, 10);
        out.av_verkoopeenheid_prijs = line.text(71, 10);
        out.av_inkoopeenheid_aantal = line.text(81, 10);
        out.av_inkoopeenheid_prijs = line.text(91, 10);
        // The mark of a product from the central system. importClauses empties the info of marked
        // products only.
        out.av_olvaq_artikel = true;
        store(out, Prafvoer::code, Key(code), held, mayAdd);
        Praanv in;
        // The incoming product takes its values from the outgoing one, so this has to follow the
        // last assignment to out.
        in.copyFrom(out);
        store(in, Praanv::code, Key(code), held, mayAdd);
        Produkt general;
        general.pro_cod = code;
        general.pro_naam = out.av_oms;
        general.pro_verkoopeenheid_aantal = out.av_verkoopeenheid_aantal;
        general.pro_verkoopeenheid_prijs = out.av_verkoopeenheid_prijs;
        general.pro_inkoopeenheid_aantal = out.av_inkoopeenheid_aantal;
        general.pro_inkoopeenheid_prijs = out.av_inkoopeenheid_prijs;
        general.pro_olvaq_artikel = true;
        store(general, Produkt::code, Key(code), held, mayAdd);
    }
}

/// Writes a product's clause text into its info field, in a table that has the product.
template <class T, class Base>
void writeInfo(IndexOf<T> index, const QString& product, QString Base::*info, const QString& text, HeldRows& held)
{
    // A product may be absent from one of the three tables; that table is then left as it is.
    std::optional<T> row = find(index, product);
    if (!row)
        return;
    held.take(*row);
    (*row).*info = text;
    update(*row);
}

/// Empties the info field of the products that came from the central system.
template <class T, class Base>
void clearInfo(Cursor<T> rows, bool Base::*taken, QString Base::*info, HeldRows& held)
{
    for (T& row : rows.all()) {
        // Products made locally keep their info here, and rows with nothing to empty are not
        // locked.
        if (!(row.*taken) || (row.*info).isEmpty())
            continue;
        held.take(row);
        (row.*info).clear();
        update(row);
    }
}

void importClauses(const QStringList& lines, const CentralImportOptions& options, HeldRows& held)
{
    // The clause table is rebuilt from the file. The old info texts have to go as well, because
    // the loop at the end only reaches products that still have clauses.
    removeAll(Cursor<Olvaq_product_clausules>());
    clearInfo(Cursor(Praanv::code), &Praanv::av_olvaq_artikel, &Praanv::av_info, held);
    clearInfo(Cursor(Prafvoer::code), &Prafvoer::av_olvaq_artikel, &Prafvoer::av_info, held);
    clearInfo(Cursor(Produkt::code), &Produkt::pro_olvaq_artikel, &Produkt::pro_info, held);

    // By product and line number, the later line of a number winning.
    std::map<QString, std::map<qint64, QString>> texts;
    for (const QString& text : lines) {
        const CentralLine line(text);
        if (!passes(options, line.number(1, 20)))
            continue;
        Olvaq_product_clausules clause;
        clause.cl_product = line.text(1, 20);
        // The number loses its decimals, and one without digits becomes 0, so two such lines of a
        // product share one entry.
        clause.cl_volgnummer = line.number(21, 6).truncated().toInt64();
        clause.cl_tekst = line.text(27, 50);
        texts[clause.cl_product][clause.cl_volgnummer] = clause.cl_tekst;
        // The table was emptied above, so a hit here is an earlier line of this file with the same
        // product and number. Its text is replaced, as in the map.
        std::optional<Olvaq_product_clausules> stored =
            find(Olvaq_product_clausules::volgnr, clause.cl_product, clause.cl_volgnummer);
        if (stored) {
            stored->cl_tekst = clause.cl_tekst;
            update(*stored);
        } else {
            insert(clause);
        }
    }
    for (const auto& [product, numbered] : texts) {
        QString info;
        // The map is ordered by number, so clause 2 comes before clause 10 wherever they stand in
        // the file. Each text ends with a line break, the last one too.
        for (const auto& [number, text] : numbered)
            info += text.trimmed() + '\n';
        writeInfo(Produkt::code, product, &Produkt::pro_info, info, held);
        writeInfo(Praanv::code, product, &Praanv::av_info, info, held);
        writeInfo(Prafvoer::code, product, &Prafvoer::av_info, info, held);
    }
}

void importTariffs(const QStringList& lines, HeldRows& held)
{
    for (const QString& text : lines) {
        const CentralLine line(text);
        Vervoerswijze tariff;
        tariff.vw_code = line.text(1, 10);
        // The file gives the cost in thousandths: 000000012500 becomes 12.5.
        tariff.vw_kost = line.number(11, 12) / Decimal(1000);
        // Tariffs that the file does not mention stay as they are; nothing is put out of use here.
        store(tariff, Vervoerswijze::code, Key(tariff.vw_code), held);
    }
}

/// The description of a silo's product: the general product's, else the incoming product's.
QString productName(const QString& code)
{
    // A name of spaces only counts as missing and lets the next source have its turn.
    if (const auto general = find(Produkt::code, code); general && !general->pro_naam.trimmed().isEmpty())
        return general->pro_naam;
    if (const auto incoming = find(Praanv::code, code); incoming && !incoming->av_oms.trimmed().isEmpty())
        return incoming->av_oms;
    return translated("Onbekend artikel");
}

void importSilos(const QStringList& lines, HeldRows& held)
{
    for (const QString& text : lines) {
        const CentralLine line(text);
        Silo_olvaq silo;
        silo.sa_code = centralCode(line.text(1, 10));
        silo.sa_produkt = line.text(11, 20);
        // The name is copied into the silo at import time. A product renamed or added later shows
        // up here only after the next import of silos.
        silo.sa_produkt_naam = productName(silo.sa_produkt);
        store(silo, Silo_olvaq::code, Key(silo.sa_code), held);
    }
}

void importVarieties(const QStringList& lines, HeldRows& held)
{
    for (const QString& text : lines) {
        const CentralLine line(text);
        Varieteit variety;
        variety.vt_code = line.text(1, 20);
        variety.vt_omschrijving = line.text(21, 20);
        store(variety, Varieteit::code, Key(variety.vt_code), held);
    }
}

/// The lines of a file; an empty line at the end is none.
QStringList linesOf(const QString& path)
{
    QString text = fromWindows1252(readFile(path));
    // The pairs have to be replaced first. Otherwise the line break of "a\r\nb" would become two
    // and an empty line would appear between a and b.
    text.replace("\r\n", "\n").replace('\r', '\n');
    QStringList lines = text.split('\n');
    // Only the end is trimmed; an empty line in the middle still reaches the importer. A file with
    // nothing but blank lines gives an empty list, which importProducts tests for.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

QString centralFileName(CentralFile kind)
{
    // There is no default case, so compilers that check enum switches can warn when a new kind has
    // no name.
    switch (kind) {
    case CentralFile::Customers: return "wbklant.txt";
    case CentralFile::Products: return "wbProd.txt";
    case CentralFile::Clauses: return "wbclaus.txt";
    case CentralFile::Tariffs: return "wbverv.txt";
    case CentralFile::Silos: return "wbSilo.txt";
    case CentralFile::Varieties: return "wbVariet.txt";
    }
    return {};
}

// Customers and silos are stored under this form of their code, so a raw code has to pass through
// here before it is compared with kl_cod or sa_code.
QString centralCode(const QString& code)
{
    return NullLead(code, 6);
}

CentralImport importCentralFile(const QString& folder, CentralFile kind, const CentralImportOptions& options)
{
    CentralImport result;
    const QString path = resolvePath(centralFileName(kind), folder);
    result.found = QFileInfo(path).isFile();
    // A file that is not there is no refusal: the caller sees found as false and an empty result.
    if (!result.found)
        return result;
    try {
        // The file is read before the transaction starts, so a file that cannot be read leaves the
        // database untouched.
        const QStringList lines = linesOf(path);
        // Declared outside the transaction, so the object that holds the locks outlives it.
        HeldRows held;
        transaction([&] {
            switch (kind) {
            case CentralFile::Customers: importCustomers(lines, held); break;
            case CentralFile::Products: importProducts(lines, options, held); break;
            case CentralFile::Clauses: importClauses(lines, options, held); break;
            case CentralFile::Tariffs: importTariffs(lines, held); break;
            case CentralFile::Silos: importSilos(lines, held); break;
            case CentralFile::Varieties: importVarieties(lines, held); break;
            }
        });
        // Counts the lines of the file, including those that the product filter passed over.
        result.lines = static_cast<int>(lines.size());
        // The file goes only after the transaction has ended, so a failed import leaves it in
        // place for another attempt. When the removal itself fails, the records are already
        // written and the line count is already set.
        if (!QFile::remove(path))
            throw FileError(path, translated("het bestand kan niet worden verwijderd"));
    } catch (const Error& error) {
        result.refusal = error.what();
    }
    return result;
}

} // namespace quendral
