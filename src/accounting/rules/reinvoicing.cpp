/*
 * Turns document lines into records for others: text records appended to a file in another firm's
 * import folder, and Intrastat rows in the database. For the first, reinvoice gathers an invoice's
 * records in memory per receiving folder, writes them once its last line has passed, and then sets
 * hf_doorfact, which keeps the invoice out of the next run. For the second, writeIntrastat sorts
 * the lines by goods code and adds them up per code. Both look the article up by df_grc and
 * df_art, and leave out lines without an article code.
 */
#include "accounting/rules/reinvoicing.h"

#include "invoicing/rules/document_lines.h"
#include "lib/appl/appl.h"
#include "lib/money/prices.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/text/numbers.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/f_arpx.h"
#include "schema/f_dfpx.h"
#include "schema/f_hfpx.h"
#include "schema/intra.h"
#include "schema/klpx.h"
#include "schema/stnc.h"

#include <QDir>

namespace quendral {
namespace {

// Serves the purchase price as well as the quantity, so 2.5 goes out as 2.5000 in both fields.
constexpr int quantityDecimals = 4;
/// What ends a record of the inter-company file, in place of a line break.
constexpr char recordEnd[] = "\x04\x05";

/// A field as the receiver reads it: filled to its width, without the breaks that would split the record.
QString plain(const QString& text)
{
    // Each break becomes exactly one space, so a field that was already filled to its width keeps
    // it.
    QString result = text;
    for (QChar& c : result) {
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    }
    return result;
}

QString padded(const Record& record, const Field& field)
{
    return plain(record.getPadded(field).toString());
}

/// The dossier folder that an article names as its firm's, when it is a plain folder name and not our own.
std::optional<QString> otherFirm(const QString& firm)
{
    // Spaces go out everywhere, not only at the end: "AB 12" becomes "AB12". Whether the name can
    // serve as a folder is tested in reinvoice, which can then refuse the invoice.
    QString folder = firm;
    folder.remove(' ');
    if (folder.isEmpty() || folder.compare(trimRight(appl.dossier), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return folder;
}

} // namespace

QByteArray reinvoiceRecord(int ourCustomerNumber, const QString& group, const QString& article,
                           const QString& description, Decimal quantity, Decimal purchasePrice, const QString& account,
                           const QString& vatCode)
{
    // Group, article, account and VAT code arrive already padded from reinvoice; the description
    // comes as stored, so its breaks are replaced here.
    const QStringList fields{NullLead(QString::number(ourCustomerNumber), 6),
                             group,
                             article,
                             plain(description),
                             quantity.rounded(quantityDecimals).toString(quantityDecimals),
                             purchasePrice.rounded(quantityDecimals).toString(quantityDecimals),
                             account,
                             vatCode};
    // The last field is closed by a semicolon too, so eight fields give eight separators before
    // the record end.
    return toWindows1252(fields.join(';') + ';') + recordEnd;
}

QList<std::pair<QString, QString>> reinvoice(const QString& from, const QString& to)
{
    QList<std::pair<QString, QString>> problems;
    // With the setting off the result is the same empty list as that of a run without problems.
    if (!sysvar.doorfact)
        return problems;
    // The rows are all read before the loop starts, as the loop changes hf_doorfact, on which this
    // filter rests.
    auto invoices = Cursor<F_hfpx>(F_hfpx::code)
                        .range(Key("F", from), Key("F", to))
                        .where([](const F_hfpx& hf) { return hf.hf_afd.startsWith('*') && !hf.hf_doorfact; })
                        .all();
    for (F_hfpx& invoice : invoices) {
        QMap<QString, QByteArray> files; // per receiving folder, what this invoice adds to it
        QString refused;
        for (const F_dfpx& line : Cursor(F_dfpx::code).prefix({invoice.hf_doc, invoice.hf_nr})) {
            if (line.df_art.isEmpty())
                continue;
            const auto article = find(F_arpx::arcod, line.df_grc, line.df_art);
            if (!article)
                continue;
            const auto firm = otherFirm(article->ar_firma);
            if (!firm)
                continue;
            // The name becomes part of a path. One that safeFileName would change refuses the
            // whole invoice and not just this line; the records gathered for other firms are
            // dropped with it, as no file has been touched yet.
            if (safeFileName(*firm) != *firm) {
                refused = translated("Ongeldige firma bij artikel %1: %2").arg(trimRight(line.df_art), *firm);
                break;
            }
            files[*firm] += reinvoiceRecord(sysvar.kldoorfact, padded(line, *line.fieldOf(&line.df_grc)),
                                            padded(line, *line.fieldOf(&line.df_art)), line.df_oms, line.df_aant,
                                            article->ar_akp, padded(line, *line.fieldOf(&line.df_imp)),
                                            padded(*article, *article->fieldOf(&article->ar_btw)));
        }
        try {
            // Thrown so that a refusal takes the same way out as a failed write: the invoice is
            // reported, stays unmarked, and the loop goes on with the next one.
            if (!refused.isEmpty())
                throw Error(refused);
            for (auto file = files.cbegin(); file != files.cend(); ++file) {
                const QString folder = resolvePath(file.key() + "/import", appl.exedir);
                makeFolder(folder);
                appendToFile(QDir(folder).filePath("vznotas.txt"), file.value());
            }
            // Comes after the writing, so a failure there leaves the invoice for a later run. An
            // invoice without lines for other firms is marked as well.
            invoice.hf_doorfact = true;
            update(invoice);
        } catch (const std::exception& failure) {
            problems.append({invoice.hf_nr, QString::fromUtf8(failure.what())});
        }
    }
    return problems;
}

void writeIntrastat(const F_hfpx& header, const Klpx& customer, const BookPeriod& period)
{
    struct Run {
        QString code;
        Decimal quantity, mass, amount;
    };
    std::vector<std::pair<QString, F_dfpx>> lines;
    for (const F_dfpx& line : Cursor(F_dfpx::code).prefix({header.hf_doc, header.hf_nr})) {
        if (line.df_art.isEmpty())
            continue;
        if (const auto article = find(F_arpx::arcod, line.df_grc, line.df_art); article && !isBlank(article->ar_intra))
            lines.emplace_back(article->ar_intra, line);
    }
    // The loop below closes a sum as soon as the code changes, so equal codes must stand together.
    std::ranges::stable_sort(lines, {}, &std::pair<QString, F_dfpx>::first);

    int number = lineStep;
    const auto write = [&](const Run& run) {
        Intra record;
        record.in_aard = "1";
        record.in_code = run.code;
        // The mass is at least 1: a run of 0.35 is recorded as 1.
        record.in_nett = std::max(run.mass, Decimal(1));
        const auto goods = find(Stnc::stnc_i1, run.code);
        record.in_eenh = goods && !isBlank(goods->st_eenh) ? run.quantity : Decimal();
        Decimal value = (run.amount * header.hf_omr).rounded(2);
        const bool positive = value > 0;
        // The sign moves into in_typ and the amount is stored without it. An invoice of -120.50
        // gives "A" with 120.50; a document of another kind gives "A" when positive and "V" when
        // not.
        record.in_typ = (header.hf_doc == "F") == positive ? "V" : "A";
        record.in_fakw = record.in_waar = value.abs();
        record.in_herk = customer.kl_eeg;
        record.in_verv = "3";
        record.in_boek = period.year;
        record.in_per = period.period;
        record.in_dagb = header.hf_doc == "F" ? ms_dbvkf : ms_dbvkn;
        record.in_fact = header.hf_nr.toInt();
        record.in_dok = header.hf_doc;
        record.in_dat = header.hf_dat;
        record.in_lnr = NullLead(QString::number(number), lineDigits);
        insert(record);
        number += lineStep;
    };
    std::optional<Run> run;
    for (const auto& [code, line] : lines) {
        if (run && run->code != code) {
            write(*run);
            run.reset();
        }
        if (!run)
            run = Run{.code = code};
        const Decimal quantity = ZeroIsOne(line.df_aant);
        const auto article = find(F_arpx::arcod, line.df_grc, line.df_art);
        run->quantity += quantity;
        // Rounded per line, before adding: two lines of 3 pieces at 0.111 give 0.33 + 0.33 = 0.66,
        // not 0.67.
        run->mass += (quantity * article->ar_gew).rounded(2);
        run->amount += MinPercent(quantity * PrEH(line.df_vkp, line.df_vke), line.df_kort).rounded(2);
    }
    if (run && !isBlank(run->code) && run->amount != 0)
        write(*run);
}

} // namespace quendral
