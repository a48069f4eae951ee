/*
 * Adds completed weighings that are not yet transferred to fixed-column text files, and can clear
 * their transfer mark again. One transaction reads the weighings, builds their lines in memory and
 * marks them; after it the files are replaced together, and when that fails a second transaction
 * takes the marks back. Incoming weighings go to one set of three files, outgoing and internal
 * ones share another. A lock on the export and one on each marked weighing are held until the run
 * returns.
 */
#include "editions/olvaq/transfer_files.h"

#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "platform/db/transaction.h"
#include "schema/codes/weighing.h"
#include "schema/olvaq_product_clausules.h"
#include "schema/olvaq_weeg_orders.h"
#include "schema/prafvoer.h"
#include "schema/produkt.h"
#include "schema/weeg.h"
#include "schema/weeg_produkten.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <map>

namespace quendral {
namespace {

/// A value too wide for its column: its weighing is not exported.
struct TooWide {
    // The translated name of the column, for the notice that reports the weighing.
    QString what;
};

/// A line of fixed columns, written from left to right.
class TransferLine {
public:
    // Trims first, so the value starts at the left edge of its column. A text that is too long is
    // cut without notice, whereas scaled() refuses a number.
    TransferLine& text(const QString& value, int width)
    {
        m_text += padRight(value.trimmed(), width).left(width);
        return *this;
    }
    /// Written as it is stored, padded or cut to the width.
    TransferLine& raw(const QString& value, int width)
    {
        // Leading blanks survive here, which the right-aligned clause number needs: text() would
        // move it to the left.
        m_text += padRight(value, width).left(width);
        return *this;
    }
    /// The value times the scale, rounded, right-aligned with zeros or blanks.
    TransferLine& scaled(Decimal value, int scale, int width, QChar fill, const char* what)
    {
        // The decimal point is not written. A quantity of 1234.5 at scale 100 gives 123450, and in
        // a column of 11 filled with zeros 00000123450.
        const QString digits = (value * Decimal(scale)).rounded(0).toString(0);
        // Cutting digits would change the value, so the line is given up instead. At scale 100 a
        // column of four holds up to 99.99: 100 gives 10000, which is five digits.
        if (digits.size() > width)
            throw TooWide{translated(what)};
        m_text += padLeft(digits, width, fill);
        return *this;
    }
    QString line() const { return m_text + "\r\n"; }

private:
    QString m_text;
};

QString dateText(const Date& date)
{
    // An empty date still fills its eight characters, so the columns behind it keep their place.
    return date.isEmpty() ? QString(8, u' ') : date.toQDate().toString("ddMMyyyy");
}

/// The clause line number: right-aligned in six, with at least two digits.
QString clauseNumber(int number)
{
    // 7 becomes 07 behind four blanks, and 123 stands behind three.
    return padLeft(QString::number(number).rightJustified(2, u'0'), 6);
}

/// The texts of the three files of the incoming weighings, or of the outgoing and internal ones.
struct Texts {
    QString header, lines, clauses;
    // Called with the finished texts of one weighing, so its header, lines and clauses come in
    // together or, when building them throws, not at all.
    void add(const Texts& more)
    {
        header += more.header;
        lines += more.lines;
        clauses += more.clauses;
    }
};

// A product of the weighing besides its main one, with its own quantity and price.
struct ManualLine {
    QString product;
    Decimal quantity, price;
};

std::vector<ManualLine> manualLines(const Weeg& wg)
{
    std::vector<ManualLine> lines;
    // Without an id there is nothing to look up; a range on a blank key could bring in rows that
    // do not belong to this weighing.
    if (wg.wg_produkten_id.trimmed().isEmpty())
        return lines;
    for (const Weeg_produkten& wp : Cursor(Weeg_produkten::code).range(Key(wg.wg_produkten_id)))
        lines.push_back({wp.wp_produkt, wp.wp_aantal, wp.wp_prijs});
    return lines;
}

/// The clauses of the products of a run, each product's read once.
class Clauses {
public:
    /// The clause lines of a product, after the weighing's number in a column of `numberWidth`.
    QString of(const QString& number, int numberWidth, const QString& product)
    {
        // The trimmed code is the key of the map and of the lookup, so the same code with trailing
        // blanks shares one read. A product without clauses is kept as an empty list and is not
        // looked up again either.
        const QString code = product.trimmed();
        auto found = m_read.find(code);
        if (found == m_read.end())
            found = m_read.emplace(code, Cursor(Olvaq_product_clausules::volgnr).range(Key(code)).all()).first;
        QString text;
        // The map holds the bare clauses; the lines are built anew per call, because they carry
        // the weighing's number.
        for (const Olvaq_product_clausules& clause : found->second) {
            text += TransferLine()
                        .text(number, numberWidth)
                        .text(product, 16)
                        .raw(clauseNumber(clause.cl_volgnummer), 6)
                        .text(clause.cl_tekst, 50)
                        .line();
        }
        return text;
    }

private:
    std::map<QString, std::vector<Olvaq_product_clausules>> m_read;
};

// Builds the main product's line with its quality values, then a line for each manual product. One
// number that is too wide throws TooWide and so leaves out the whole weighing.
Texts incoming(const Weeg& wg, const std::optional<Olvaq_weeg_orders>& grain, Clauses& clauses)
{
    const QString number = nullTrim(wg.wg_nr);
    // The quantity of the grain row goes before the net weight unless it is zero or there is no
    // row. With a quantity of 0 and a net of 25000, the column reads 00002500000.
    const Decimal quantity = grain && !grain->wg_aantal_olvaq.isZero() ? grain->wg_aantal_olvaq : wg.wg_netto;
    // A weighing without a grain row gets a default one, so its line keeps the full width.
    const Olvaq_weeg_orders values = grain.value_or(Olvaq_weeg_orders());
    Texts texts;
    texts.header = TransferLine()
                       .text(number, 20)
                       .text(nullTrim(wg.wg_klt), 20)
                       .raw(dateText(wg.wg_datum), 8)
                       .text(wg.wg_info2, 50)
                       .line();
    texts.lines = TransferLine()
                      .text(number, 20)
                      .raw(wg.wg_prod, 20)
                      .scaled(quantity, 100, 11, u'0', "Aantal")
                      .scaled(wg.wg_prijs, 1000, 12, u'0', "Prijs")
                      .scaled(values.wg_vochtgehalte, 100, 4, u'0', "Vochtgehalte")
                      .scaled(values.wg_hectolitergewicht, 100, 4, u'0', "Hectolitergewicht")
                      .scaled(values.wg_afval_olvaq, 100, 4, u'0', "Afval")
                      .scaled(values.wg_eiwit, 100, 4, u'0', "Eiwit")
                      .scaled(values.wg_zeleny, 100, 4, u'0', "Zeleny")
                      .scaled(values.wg_valgetal, 100, 5, u'0', "Valgetal")
                      .text(values.wg_vervoerstarief, 10)
                      .text(values.wg_silo_olvaq, 10)
                      .text(values.wg_varieteit, 15)
                      .line();
    texts.clauses = clauses.of(number, 20, wg.wg_prod);
    for (const ManualLine& manual : manualLines(wg)) {
        TransferLine line;
        line.text(number, 20).raw(manual.product, 20);
        line.scaled(manual.quantity, 100, 11, u'0', "Aantal").scaled(manual.price, 1000, 12, u'0', "Prijs");
        // A manual product has no quality values. Five columns of four zeros, one of five and 35
        // blanks take up the same 60 characters as on the main line, so both lines are 123 long. A
        // change to the columns of one has to be made in the other.
        for (int quality = 0; quality < 5; ++quality)
            line.raw("0000", 4);
        line.raw("00000", 5).raw({}, 10).raw({}, 10).raw({}, 15);
        texts.lines += line.line();
        texts.clauses += clauses.of(number, 20, manual.product);
    }
    return texts;
}

/// An outgoing weighing, or an internal one (a pick-up note), whose main product is not written.
Texts outgoing(const Weeg& wg, const std::optional<Olvaq_weeg_orders>& grain, bool internal, Clauses& clauses)
{
    const QString number = wg.wg_nr;
    // Hides the function clauseNumber() in here: the name stands for the weighing's number on the
    // clause lines, not for the number of a clause.
    const QString clauseNumber = internal ? nullTrim(wg.wg_nr) : wg.wg_nr;
    // A weighing without a grain row counts as not prepaid.
    const QString prepaid = grain && grain->wg_voorafbetaald ? "J" : "N";
    // Main and manual products share this shape of 94 characters. Its numbers are filled up with
    // blanks, where the incoming lines use zeros.
    const auto productLine = [&](const QString& product, Decimal quantity, const QString& unit, Decimal price,
                                 const QString& priceUnit) {
        return TransferLine()
            .text(number, 30)
            .raw(product, 20)
            .scaled(quantity, 100, 11, u' ', "Aantal")
            .text(unit, 10)
            .scaled(price, 1000, 12, u' ', "Prijs")
            .text(priceUnit, 10)
            .raw(prepaid, 1)
            .line();
    };
    Texts texts;
    texts.header = TransferLine()
                       .text(number, 30)
                       .text(nullTrim(wg.wg_klt), 20)
                       .raw(dateText(wg.wg_datum), 8)
                       .text(wg.wg_info2, 50)
                       .line();
    if (!internal) {
        QString unit = grain ? grain->wg_verkoopeenheid_aantal.trimmed() : QString();
        QString priceUnit = grain ? grain->wg_verkoopeenheid_prijs.trimmed() : QString();
        // The product's units step in when both of the weighing's are blank. One that is filled
        // keeps the pair as it is, so units of the weighing and of the product are not mixed.
        if (unit.isEmpty() && priceUnit.isEmpty()) {
            const Prafvoer product = find(Prafvoer::code, wg.wg_prod).value_or(Prafvoer());
            unit = product.av_verkoopeenheid_aantal;
            priceUnit = product.av_verkoopeenheid_prijs;
        }
        const Decimal quantity = grain && !grain->wg_aantal_olvaq.isZero() ? grain->wg_aantal_olvaq : wg.wg_netto;
        texts.lines = productLine(wg.wg_prod, quantity, unit, wg.wg_prijs, priceUnit);
        texts.clauses = clauses.of(clauseNumber, 30, wg.wg_prod);
    }
    for (const ManualLine& manual : manualLines(wg)) {
        // Units come from Produkt here, while the main product falls back on Prafvoer. A product
        // that is not found still gets its line, with the units of a default record.
        const Produkt product = find(Produkt::code, manual.product).value_or(Produkt());
        texts.lines += productLine(manual.product, manual.quantity, product.pro_verkoopeenheid_aantal, manual.price,
                                   product.pro_verkoopeenheid_prijs);
        texts.clauses += clauses.of(clauseNumber, 30, manual.product);
    }
    return texts;
}

// A kind of weighing in a run, with its tick and the notice for when nothing of it is due.
struct Kind {
    int soort;
    bool chosen;
    const char* none;
};

/// The file names of a kind's texts, in the order header, lines, clauses.
std::array<QString, 3> filesOf(int soort)
{
    // Aanvoer has its own set; any other value gets the shared one, which is how internal
    // weighings end up beside the outgoing.
    if (soort == Soort::Aanvoer)
        return {"WBAhoofd.txt", "WBALijn.txt", "WBAClaus.txt"};
    return {"WBVhoofd.txt", "WBVLijn.txt", "WBVClaus.txt"};
}

} // namespace

TransferRun exportTransferFiles(const QString& folder, TransferKinds kinds)
{
    TransferRun run;
    // Tested before a lock is taken or a weighing is marked, so a wrong folder changes nothing.
    if (folder.trimmed().isEmpty() || !QFileInfo(resolvePath(folder)).isDir()) {
        run.refusal = translated("Werkmap : ") + folder + translated(" werd niet gevonden !");
        return run;
    }
    const QString base = resolvePath(folder);
    // One workstation at a time grows the files.
    const std::optional<Lock> files = Lock::tryTake("olvaq_export");
    // The files are read, extended and replaced as a whole, so two runs at once could lose each
    // other's lines.
    if (!files) {
        run.refusal = translated("De exportbestanden worden op een andere pc aangevuld");
        return run;
    }
    const std::array<Kind, 3> all{{{Soort::Aanvoer, kinds.incoming, "Geen aanvoer te exporteren !"},
                                   {Soort::Afvoer, kinds.outgoing, "Geen afvoer te exporteren !"},
                                   {Soort::Intern, kinds.internal, "Geen afhaalbonnen te exporteren !"}}};
    // Declared outside the transaction, because writing the files and undoing the marks come after
    // it.
    Texts incomingTexts, outgoingTexts;
    Clauses clauses;
    std::vector<Weeg> marked;
    // Kept beyond the transaction, so the marked weighings stay locked until their lines are in
    // the files or their marks are undone.
    std::vector<Lock> locks;
    transaction([&] {
        for (const Kind& kind : all) {
            if (!kind.chosen)
                continue;
            // By the index of the complete weighings that are not transferred, in the order of their code: the
            // weighings of the years before stay out of the way.
            const std::vector<Weeg> due = Cursor(Weeg::tomail)
                                              .range(Key(false, QString(WeegStatus::Complete)))
                                              .where(col(&Weeg::wg_soort) == kind.soort)
                                              .all();
            if (due.empty()) {
                run.notices << translated(kind.none);
                continue;
            }
            std::vector<Key> codes;
            for (const Weeg& wg : due)
                codes.emplace_back(wg.wg_code);
            // Fetches the grain rows of the kind in one call. The answers are matched to the
            // weighings by position, with an empty entry where there is no row, so `codes` must
            // keep the order of `due`.
            const std::vector<std::optional<Olvaq_weeg_orders>> grains = findEach(Olvaq_weeg_orders::code, codes);
            for (std::size_t at = 0; at < due.size(); ++at) {
                Weeg wg = due[at];
                std::optional<Lock> lock = Lock::tryTake(wg);
                // A weighing in use is passed over unmarked, so it is still due at the next run.
                if (!lock) {
                    run.notices << translated("Weging %1 is in gebruik en werd niet geëxporteerd").arg(wg.wg_code);
                    continue;
                }
                const std::optional<Olvaq_weeg_orders>& grain = grains[at];
                // The texts are built before the mark is set. A weighing with a value that is too
                // wide adds nothing to them, stays unmarked, and gives up its lock at the end of
                // this turn.
                try {
                    if (kind.soort == Soort::Aanvoer)
                        incomingTexts.add(incoming(wg, grain, clauses));
                    else
                        outgoingTexts.add(outgoing(wg, grain, kind.soort == Soort::Intern, clauses));
                } catch (const TooWide& wide) {
                    run.notices << translated("Weging %1 werd niet geëxporteerd: %2 is te groot voor het bestand")
                                       .arg(wg.wg_code, wide.what);
                    continue;
                }
                wg.wg_transfer = true;
                update(wg);
                marked.push_back(wg);
                // Moved out of the loop's own variable, which would release the lock at the end of
                // the turn.
                locks.push_back(std::move(*lock));
            }
        }
    });

    try {
        // The files grow together or not at all. One that is there and gains nothing stays as it is.
        std::vector<std::pair<QString, QByteArray>> grown;
        // The Afvoer entry carries the internal weighings too.
        const std::array<std::pair<int, const Texts*>, 2> written{
            {{Soort::Aanvoer, &incomingTexts}, {Soort::Afvoer, &outgoingTexts}}};
        for (const auto& [soort, texts] : written) {
            if (texts->header.isEmpty() || texts->lines.isEmpty())
                continue;
            const std::array<QString, 3> names = filesOf(soort);
            const std::array<const QString*, 3> added{&texts->header, &texts->lines, &texts->clauses};
            for (int file = 0; file < 3; ++file) {
                const QString path = resolvePath(names[file], base);
                const bool exists = QFileInfo::exists(path);
                // A file that is missing is made even when it has nothing to hold, so a clause
                // file can come into being empty beside the other two.
                if (exists && added[file]->isEmpty())
                    continue;
                // The old bytes stay as they are and the new text goes behind them. Windows-1252
                // takes one byte a character, so a column of 50 characters is also 50 bytes wide.
                grown.emplace_back(path, (exists ? readFile(path) : QByteArray()) + toWindows1252(*added[file]));
            }
        }
        replaceFiles(grown);
    } catch (const Error& error) {
        // Not written, so not transferred: the next run writes them.
        transaction([&] {
            // The marks were stored by the first transaction, so they need one of their own to be
            // taken back.
            for (Weeg& wg : marked) {
                wg.wg_transfer = false;
                update(wg, OnConflict::Overwrite);
            }
        });
        run.refusal = error.what();
        return run;
    }
    // Counts weighings, not lines or files.
    run.exported = static_cast<int>(marked.size());
    return run;
}

// Makes transferred weighings of one kind due again and returns how many. An empty `from` switches
// off the whole date condition, `to` included.
int reactivateTransfers(int kind, Date from, Date to)
{
    int cleared = 0;
    transaction([&] {
        Cursor<Weeg> rows =
            Cursor(Weeg::code).where(col(&Weeg::wg_soort) == kind).where(col(&Weeg::wg_transfer) == true);
        if (!from.isEmpty())
            rows.where(col(&Weeg::wg_datum).between(from, to));
        // Read in full before the first change, because the loop alters wg_transfer, the very
        // field by which the rows are chosen.
        for (Weeg& wg : rows.all()) {
            wg.wg_transfer = false;
            update(wg, OnConflict::Overwrite);
            ++cleared;
        }
    });
    return cleared;
}

} // namespace quendral
