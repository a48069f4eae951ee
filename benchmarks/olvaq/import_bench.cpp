/*
 * Times the import of six central files against the same rows written with prepared statements.
 * One CentralSite makes both the text lines and the rows they should lead to, so the two sides
 * start from the same data. In each round the files go into a fresh dossier and the rows into a
 * fresh reference database, with the setup kept outside the clock. The import's customers and
 * clauses are counted afterwards, so an import that skips some of these doesn't yield a figure.
 */
#include "editions/olvaq/central_files.h"
#include "figures.h"
#include "lib/text/text.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/klpx.h"
#include "schema/olvaq_product_clausules.h"
#include "schema/praanv.h"
#include "schema/prafvoer.h"
#include "schema/produkt.h"
#include "schema/silo_olvaq.h"
#include "schema/tables.h"
#include "schema/varieteit.h"
#include "schema/vervoerswijze.h"
#include "support/db/bare_sql.h"
#include "support/lib/test_dossier.h"

#include <QDir>

#include <algorithm>

namespace quendral {
namespace {

// Six files of 20,000 lines together.
constexpr int customers = 6'000;
constexpr int products = 2'000;
// Makes 2,000 × 3 = 6,000 clauses, the number that the check after the import has as a literal;
// change them together.
constexpr int clausesPerProduct = 3;
constexpr int tariffs = 1'000;
constexpr int silos = 1'000;
constexpr int varieties = 4'000;

// Pads or cuts the text to exactly this width, so that the next field starts at a fixed place:
// "42" at width 6 becomes "42" and four spaces. A longer text loses its end.
QString column(const QString& text, int width)
{
    return text.leftJustified(width, u' ', true);
}

/// The lines of the six files, and the rows that they make in an empty dossier.
struct CentralSite {
    // Keyed by kind; the first line added for a kind creates its list.
    std::map<CentralFile, QStringList> files;
    std::vector<Klpx> customerRows;
    // This list and the next two run in step: the same index is the same product in each, which
    // byHand relies on.
    std::vector<Prafvoer> outgoing;
    std::vector<Praanv> incoming;
    std::vector<Produkt> general;
    std::vector<Olvaq_product_clausules> clauses;
    std::vector<std::pair<QString, QString>> infos; ///< product, clause text
    std::vector<Vervoerswijze> tariffRows;
    std::vector<Silo_olvaq> siloRows;
    std::vector<Varieteit> varietyRows;

    CentralSite()
    {
        for (int n = 1; n <= customers; ++n) {
            Klpx kl;
            // The row has the code at width 6, while the line below carries the bare number, so
            // the import has to convert it.
            kl.kl_cod = NullLead(n, 6);
            kl.kl_nam = kl.kl_opv = QString("Boerderij %1").arg(n);
            kl.kl_str = QString("Kerkstraat %1").arg(n % 200);
            kl.kl_wpl = "9000 Gent";
            kl.kl_klstatus = "G";
            // The widths 20, 30, 30 and 20 put the town at position 100. Postal code and town are
            // separate fields here, but a single value, "9000 Gent", in the row.
            files[CentralFile::Customers] << column(QString::number(n), 20) + column(kl.kl_nam, 30) +
                                                 column(kl.kl_str, 30) + column("9000", 20) + "Gent";
            customerRows.push_back(kl);
        }
        for (int n = 1; n <= products; ++n) {
            Prafvoer out;
            out.av_code = QString::number(n);
            out.av_oms = QString("Graan %1").arg(n);
            out.av_verkoopeenheid_aantal = "kg";
            out.av_verkoopeenheid_prijs = "ton";
            out.av_olvaq_artikel = true;
            files[CentralFile::Products] << column(out.av_code, 20) + column(out.av_oms, 40) + column("kg", 10) + "ton";
            Praanv in;
            // Copies the outgoing product, so its fields have to be filled in before this.
            in.copyFrom(out);
            Produkt product;
            product.pro_cod = out.av_code;
            product.pro_naam = out.av_oms;
            product.pro_verkoopeenheid_aantal = "kg";
            product.pro_verkoopeenheid_prijs = "ton";
            product.pro_olvaq_artikel = true;
            QString info;
            for (int line = 1; line <= clausesPerProduct; ++line) {
                Olvaq_product_clausules clause;
                clause.cl_product = out.av_code;
                clause.cl_volgnummer = line;
                clause.cl_tekst = QString("Clausule %1 van %2").arg(line).arg(n);
                files[CentralFile::Clauses]
                    << column(clause.cl_product, 20) + column(QString::number(line), 6) + clause.cl_tekst;
                // Each clause ends in a line break, the last one too. Product 7 gets "Clausule 1
                // van 7", "Clausule 2 van 7" and "Clausule 3 van 7", each on its own line.
                info += clause.cl_tekst + '\n';
                clauses.push_back(clause);
            }
            infos.emplace_back(out.av_code, info);
            outgoing.push_back(out);
            incoming.push_back(in);
            general.push_back(product);
        }
        for (int n = 1; n <= tariffs; ++n) {
            Vervoerswijze tariff;
            tariff.vw_code = QString("T%1").arg(n);
            // The line gives the cost in thousandths: 12500 stands for 12.5.
            tariff.vw_kost = 12.5_d;
            files[CentralFile::Tariffs] << column(tariff.vw_code, 10) + "12500";
            tariffRows.push_back(tariff);
        }
        for (int n = 1; n <= silos; ++n) {
            Silo_olvaq silo;
            silo.sa_code = NullLead(n, 6);
            // Silos 1 to 1,000 refer to products 2 to 1,001, which all exist among the 2,000. The
            // name has to follow the same formula, as the line holds only the product's code.
            silo.sa_produkt = QString::number(n % products + 1);
            silo.sa_produkt_naam = QString("Graan %1").arg(n % products + 1);
            files[CentralFile::Silos] << column(QString::number(n), 10) + silo.sa_produkt;
            siloRows.push_back(silo);
        }
        for (int n = 1; n <= varieties; ++n) {
            Varieteit variety;
            variety.vt_code = QString("V%1").arg(n);
            variety.vt_omschrijving = QString("Variëteit %1").arg(n);
            files[CentralFile::Varieties] << column(variety.vt_code, 20) + variety.vt_omschrijving;
            varietyRows.push_back(variety);
        }
    }

    void deliver(const QString& folder) const
    {
        // The join puts line ends only between the lines; the added one closes the last. The
        // encoding matters for the varieties, whose "ë" is a single byte in Windows-1252.
        for (const auto& [kind, lines] : files)
            TestDossier::writeFile(QDir(folder).filePath(centralFileName(kind)),
                                   toWindows1252(lines.join("\r\n") + "\r\n"));
    }
};

/// The same rows written by hand into an empty database: one transaction a file, as the import has.
void byHand(bench::BareSql& sql, const CentralSite& site)
{
    sqlite3_stmt* begin = sql.prepare("BEGIN IMMEDIATE");
    sqlite3_stmt* commit = sql.prepare("COMMIT");
    // Takes the table from the first row, so the list must not be empty and all its rows must
    // belong to one table.
    const auto inOneTransaction = [&](const auto& rows) {
        sqlite3_stmt* insert = sql.prepare(bench::insertInto(rows.front().table()));
        sql.run(begin);
        for (const auto& row : rows)
            sql.run(insert, bench::cellsOf(row));
        sql.run(commit);
    };
    inOneTransaction(site.customerRows);
    sqlite3_stmt* outgoing = sql.prepare(bench::insertInto(Prafvoer::staticTable()));
    sqlite3_stmt* incoming = sql.prepare(bench::insertInto(Praanv::staticTable()));
    sqlite3_stmt* general = sql.prepare(bench::insertInto(Produkt::staticTable()));
    sql.run(begin);
    // One product line leads to three rows, in prafvoer, praanv and produkt, so 2,000 lines make
    // 6,000 inserts in this transaction.
    for (size_t at = 0; at < site.outgoing.size(); ++at) {
        sql.run(outgoing, bench::cellsOf(site.outgoing[at]));
        sql.run(incoming, bench::cellsOf(site.incoming[at]));
        sql.run(general, bench::cellsOf(site.general[at]));
    }
    sql.run(commit);
    sqlite3_stmt* clause = sql.prepare(bench::insertInto(Olvaq_product_clausules::staticTable()));
    const std::array infos{sql.prepare("UPDATE produkt SET pro_info = ? WHERE pro_cod = ? AND NOT row_deleted"),
                           sql.prepare("UPDATE praanv SET av_info = ? WHERE av_code = ? AND NOT row_deleted"),
                           sql.prepare("UPDATE prafvoer SET av_info = ? WHERE av_code = ? AND NOT row_deleted")};
    sql.run(begin);
    for (const Olvaq_product_clausules& row : site.clauses)
        sql.run(clause, bench::cellsOf(row));
    // The updates find their rows by product code, so the products have to be stored by now. Three
    // tables for each of 2,000 products give 6,000 updates on top of the 6,000 clauses.
    for (const auto& [product, info] : site.infos)
        for (sqlite3_stmt* update : infos)
            sql.run(update, {info.toStdString(), product.toStdString()});
    sql.run(commit);
    inOneTransaction(site.tariffRows);
    inOneTransaction(site.siloRows);
    inOneTransaction(site.varietyRows);
}

} // namespace

FIGURE(olvaq_import_vs_sql)
{
    const CentralSite site;
    std::vector<double> imports;
    std::vector<double> statements;
    for (int round = 0; round < 6; ++round) {
        // Each round on empty tables, with the files delivered and the twin's database made beforehand. The two take
        // turns going first.
        TestDossier dossier;
        const QString folder = dossier.homePath("central");
        site.deliver(folder);
        // Has the dossier's durability setting, so that neither side gains from a cheaper commit.
        // The file lies in the dossier's folder; the dossier is declared first and so outlives
        // this database.
        Database reference(
            {.address = dossier.homePath("reference.db"), .durable = dossier.database().location().durable},
            schemaTables());
        {
            // The braces end the use of the reference database before the import runs.
            const UseDatabase use(reference);
            reference.migrate();
        }
        bench::BareSql sql(reference);
        const auto import = [&] {
            imports.push_back(bench::seconds([&] {
                // Products come before clauses, and byHand keeps the same order of files.
                for (const CentralFile kind : {CentralFile::Customers, CentralFile::Products, CentralFile::Clauses,
                                               CentralFile::Tariffs, CentralFile::Silos, CentralFile::Varieties}) {
                    if (const CentralImport done = importCentralFile(folder, kind, {});
                        !done.refusal.isEmpty() || !done.found)
                        qFatal("A central file did not come in: %s", qPrintable(done.refusal));
                }
            }));
            // Counts after the clock has stopped, so the check adds nothing to the import's time.
            if (Cursor(Klpx::code).count() != customers || Cursor<Olvaq_product_clausules>().count() != 6'000)
                qFatal("The import did not store all rows");
        };
        const auto importByHand = [&] { statements.push_back(bench::seconds([&] { byHand(sql, site); })); };
        if (round % 2 == 0) {
            import();
            importByHand();
        } else {
            importByHand();
            import();
        }
    }
    // Each round adds one time to both lists, so equal positions belong to the same round,
    // whichever side went first.
    bench::report("olvaq_import_vs_sql", bench::ratioOfPairs(imports, statements));
}

} // namespace quendral
