/*
 * Takes the semicolon-separated files of the import folder into the customer, journal and
 * open-invoice tables. For each file, linesOf cuts it into byte lines, importedFields turns a line
 * into text fields, and field picks one by number. Journal files go through importJournal, which
 * writes account lines as they come while a Document adds up turnover and VAT, until the customer
 * line closes the document. A file is deleted only after its transaction, so an exception leaves
 * it in place.
 */
#include "accounting/rules/batch_import.h"

#include "accounting/rules/periods.h"
#include "invoicing/rules/customer_terms.h"
#include "invoicing/rules/document_lines.h"
#include "invoicing/rules/document_number.h"
#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/money/prices.h"
#include "lib/numbering/counters.h"
#include "lib/numbering/documents.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/btwvk.h"
#include "schema/codes/accounting.h"
#include "schema/f_arpx.h"
#include "schema/f_dfpx.h"
#include "schema/f_hfpx.h"
#include "schema/hipx.h"
#include "schema/hvkd.h"
#include "schema/klpx.h"

#include <QDir>
#include <QFile>

namespace quendral {
namespace {

constexpr int customerDigits = 6;
// Bytes past this length are cut off before decoding; in Windows-1252 a character is one byte, so
// the cut never splits one.
constexpr int lineBytes = 498;

QString importFolder()
{
    return appl.path("Import");
}

QString importFile(const QString& name)
{
    return QDir(importFolder()).filePath(name);
}

/// The lines of a file; a line that ends the file without any content is none.
QList<QByteArray> linesOf(const QString& path)
{
    QList<QByteArray> lines;
    for (QByteArray line : readFile(path).split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines << line.left(lineBytes);
    }
    while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

// Counts from 1, so `number` must be at least 1. A short line gives empty text for what it lacks,
// such as field 9 of seven.
QString field(const QStringList& fields, int number)
{
    return number <= fields.size() ? fields[number - 1] : QString();
}

Decimal numberIn(const QString& text)
{
    return Decimal::leading(text.trimmed());
}

QString customerCode(const QString& text)
{
    return NullLead(text.trimmed(), customerDigits).right(customerDigits);
}

/// The running totals of the document whose lines are being read.
struct Document {
    Decimal turnover, vat;
    // Number of the next turnover line in a file without details: three T lines get 21, 22 and 23,
    // beside 1 for the customer line and 2 for the VAT line. Closing the document sets it back.
    int turnoverLine = 21;
};

struct JournalLine {
    QString kind;
    QString customer;
    bool invoice = true;
    QString number;
    Date date, due;
    Decimal amount;
    QString journal;
};

// Fills what the lines of a document share and leaves the insert to the caller, who first adds the
// VAT code or, on the customer line, the totals.
Hipx journalLine(const JournalLine& in, const QString& lineKind, int lineNumber, const QString& account)
{
    const BookPeriod period = bookPeriodOf(in.date);
    Hipx hi;
    hi.hi_typ = JournalType::Sales;
    hi.hi_afk = in.journal;
    hi.hi_bkj = period.year;
    hi.hi_per = period.period;
    hi.hi_cde = lineKind;
    hi.hi_lnr = lineNumber;
    hi.hi_ark = hi.hi_drk = account;
    // An invoice's customer line is a debit, its other lines credits; a credit note the other way round.
    const Decimal sign = (lineKind == JournalLineKind::Customer) == in.invoice ? 1 : -1;
    // With these signs a document balances: an invoice of 100 plus 21 VAT gives 121 on the
    // customer line and -100 and -21 on the others, a credit note -121, 100 and 21.
    hi.hi_bbf = hi.hi_bvm = sign * in.amount;
    hi.hi_bnr = hi.hi_stn = in.number.trimmed().toInt();
    hi.hi_bda = hi.hi_dat = in.date;
    hi.hi_vvd = in.due;
    hi.hi_dok = in.invoice ? "F" : in.kind;
    hi.hi_mnt = ms_munt;
    return hi;
}

// Runs on the customer line, once the document's other lines are counted. The totals take that
// line's sign: turnover 100 and VAT 21 stay positive on an invoice and turn negative on a credit
// note.
void closeDocument(const JournalLine& in, Hipx& customer, Document& document)
{
    const Decimal sign = in.invoice ? 1 : -1;
    customer.hi_drk = in.customer;
    customer.hi_ark = ms_impklt;
    customer.hi_zcf = sign * document.turnover;
    customer.hi_btw = sign * document.vat;
    insert(customer);
    const BookPeriod period = bookPeriodOf(in.date);
    Hvkd header;
    header.hv_bkj = period.year;
    header.hv_afk = in.journal;
    header.hv_nr = NullLead(in.number.trimmed(), 6);
    header.hv_per = period.period;
    header.hv_klt = in.customer;
    header.hv_naam = find(Klpx::code, in.customer).value_or(Klpx()).kl_nam;
    header.hv_datum = in.date;
    header.hv_vvdat = in.due;
    header.hv_munt = ms_munt;
    header.hv_totaal = header.hv_fakw = in.amount;
    insert(header);
    document = {};
}

/// Reads a journal file: `withDetails` for `facturen.txt`, whose lines name their own numbers, codes and accounts.
void importJournal(const QString& path, bool withDetails, const QString& invoiceJournal, const QString& creditJournal)
{
    // Lives across lines, and nothing compares document numbers: whatever came since the last K
    // line counts towards the next one. The file must therefore keep a document's lines together,
    // with the K line last.
    Document document;
    for (const QByteArray& bytes : linesOf(path)) {
        const QStringList fields = importedFields(bytes);
        const QString kind = field(fields, 1).trimmed();
        JournalLine in{.kind = field(fields, 3).trimmed(),
                       .customer = field(fields, 2).trimmed(),
                       .invoice = field(fields, 3).trimmed() == "F",
                       .number = field(fields, 4),
                       .date = importedDate(field(fields, 5)),
                       .due = importedDate(field(fields, 6)),
                       .amount = numberIn(field(fields, 7))};
        in.journal = in.invoice ? invoiceJournal : creditJournal;
        if (kind == "B") {
            const QString code = withDetails ? field(fields, 9).trimmed() : QStringLiteral("G");
            const QString account =
                withDetails ? find(Btwvk::code, code).value_or(Btwvk()).btwv_rf1 : QStringLiteral("498008");
            Hipx hi = journalLine(in, JournalLineKind::Account, withDetails ? field(fields, 8).toInt() : 2, account);
            hi.hi_cbtw = code;
            insert(hi);
            // With details a document may have several VAT lines, so 21 and 6 add up to 27;
            // without them the last VAT line read stands alone.
            document.vat = withDetails ? document.vat + in.amount : in.amount;
        } else if (kind == "T") {
            QString account = field(fields, 10).trimmed();
            QString code = field(fields, 9).trimmed();
            int line = field(fields, 8).toInt();
            // Without details the customer's kind chooses the account; a customer that is not on
            // file has an empty kind and so falls under 700008.
            if (!withDetails) {
                const QString customerKind = find(Klpx::code, in.customer).value_or(Klpx()).kl_srt.trimmed();
                account = customerKind == "U" || customerKind == "N" ? "700009" : "700008";
                code = "E";
                line = document.turnoverLine++;
            }
            Hipx hi = journalLine(in, JournalLineKind::Account, line, account);
            hi.hi_cbtw = code;
            insert(hi);
            document.turnover += in.amount;
        } else if (kind == "K") {
            Hipx customer = journalLine(in, JournalLineKind::Customer, 1, ms_impklt);
            // Here field 8 is a flag and field 9 a number, whereas on B and T lines they hold the
            // line number and the VAT code.
            if (withDetails && field(fields, 8).trimmed() == "1")
                customer.hi_rvn2 = numberIn(field(fields, 9));
            closeDocument(in, customer, document);
        }
        // A line of any other kind belongs to no document and is passed over.
    }
}

} // namespace

Date importedDate(const QString& text)
{
    const QStringList parts = text.trimmed().split(QRegularExpression("[/.-]"));
    if (parts.size() != 3)
        return {};
    bool dayOk = false, monthOk = false, yearOk = false;
    const int day = parts[0].toInt(&dayOk);
    const int month = parts[1].toInt(&monthOk);
    int year = parts[2].toInt(&yearOk);
    if (!dayOk || !monthOk || !yearOk)
        return {};
    if (parts[2].size() <= 2) {
        // Within a century around today: in 2026, "26" is 2026, "76" is 2076 and "77" is 1977.
        const int now = today().year();
        year += now / 100 * 100;
        // The year ends up above now - 50 and at most now + 50. The second branch matters late in
        // a century: in 2080, "26" first becomes 2026 and then 2126.
        if (year > now + 50)
            year -= 100;
        else if (year <= now - 50)
            year += 100;
    }
    // QDate finds days that do not exist invalid, so 31/02/2024 gives an empty date, just as text
    // without numbers does.
    const QDate date(year, month, day);
    return date.isValid() ? Date(date) : Date();
}

QStringList importedFields(const QByteArray& line)
{
    QStringList fields = fromWindows1252(line).split(';');
    for (QString& field : fields) {
        field = trimRight(field);
        // At least two characters, so that a lone quote is not taken for both ends of a pair.
        // Blanks within the quotes stay.
        if (field.size() >= 2 && field.startsWith('"') && field.endsWith('"'))
            field = field.mid(1, field.size() - 2);
    }
    return fields;
}

void import_klanten()
{
    const QString path = importFile("klanten.txt");
    if (!QFile::exists(path))
        return;
    makeFolder(importFile("hist"));
    replaceFile(importFile("hist/klanten_copy.txt"), readFile(path));
    showStatus(translated("Bezig met importeren klanten"));
    transaction([&] {
        for (const QByteArray& bytes : linesOf(path)) {
            const QStringList fields = importedFields(bytes);
            const QString code = customerCode(field(fields, 1));
            Klpx customer;
            // Reads an existing customer into the record, so that columns the file does not carry
            // keep their values; only a new one gets its code, currency and kl_datc.
            if (!readByKey(customer, *Klpx::code, Key(code))) {
                customer.kl_cod = code;
                customer.kl_mnt = ms_munt;
                customer.kl_datc = today();
            }
            customer.kl_datw = today();
            customer.kl_klstatus = sysvar.maatwerk_keltrove ? "P" : "G";
            // In the order of the file's columns: field 2 goes to the first entry, field 17 to the
            // sixteenth. A change here must keep the loop's bounds in step.
            QString* const columns[] = {
                &customer.kl_opv, &customer.kl_nam,   &customer.kl_str,           &customer.kl_pnr,
                &customer.kl_wpl, &customer.kl_lnd,   &customer.kl_eeg,           &customer.kl_nbtw,
                &customer.kl_t,   &customer.kl_srt,   &customer.kl_tel,           &customer.kl_fax,
                &customer.kl_gsm, &customer.kl_email, &customer.kl_email_rappels, &customer.kl_email_facturen};
            // A field that is empty, or missing from a short line, blanks its column, for an
            // existing customer too.
            for (int number = 2; number <= 17; ++number)
                *columns[number - 2] = field(fields, number).trimmed();
            save(customer);
        }
    });
    QFile::remove(path);
}

void import_facturen()
{
    const QString path = importFile("facturen.txt");
    if (!QFile::exists(path))
        return;
    showStatus(translated("Bezig met importeren facturen"));
    transaction([&] { importJournal(path, true, "VKF", "VKN"); });
    makeFolder(importFile("hist"));
    replaceFile(importFile("hist/facturen.txt"), readFile(path));
    QFile::remove(path);
}

void import_facturen_france()
{
    const QString articles = importFile("facturen_france1.txt");
    if (QFile::exists(articles)) {
        showStatus(translated("Bezig met importeren facturen"));
        transaction([&] {
            const QString counter = sysvar.doorfact_db_vkf_frankrijk1;
            const QString number = drawCode(counter, documentNumberDigits,
                                            [](const QString& code) { return documentNumberTaken("F", code); });
            CleanDoc("F", number);
            const Klpx customer = find(Klpx::code, customerCode(sysvar.kldoorfact_frankrijk)).value_or(Klpx());
            F_hfpx header;
            header.hf_doc = "F";
            header.hf_nr = number;
            header.hf_klt = customerCode(sysvar.kldoorfact_frankrijk);
            header.hf_naam = customer.kl_nam;
            header.hf_bvw = customer.kl_bvw;
            header.hf_mnt = customer.kl_mnt;
            header.hf_dat = today();
            header.hf_omr = 1;
            header.hf_agent = customer.kl_agt;
            header.hf_taal = customer.kl_t;
            header.hf_stbtw = "E";
            header.hf_dagboek = counter;
            header.hf_detail = true;
            header.hf_oms = "DOORFACTURATIE FRANKRIJK";
            header.hf_firma = documentFirm(customer);
            insert(header);
            int det = 0;
            for (const QByteArray& bytes : linesOf(articles)) {
                const QStringList fields = importedFields(bytes);
                // An article that is not found adds no line and uses up no line number, as det
                // moves on only further down.
                const auto article = find(F_arpx::arcod, field(fields, 3), field(fields, 4));
                if (!article)
                    continue;
                F_dfpx line;
                line.df_doc = "F";
                line.df_nr = number;
                line.df_rnr = standardSection;
                line.df_det = NullLead(det += lineStep, lineDigits);
                line.df_key = line.df_doc + line.df_nr + line.df_rnr + line.df_det;
                line.df_grc = article->ar_grc;
                line.df_art = article->ar_cod;
                line.df_vke = article->ar_nve;
                line.df_oms = article->ar_omn;
                // The article's ar_akp raised by the percentage from the settings, to two
                // decimals: 12.34 with 5 percent gives 12.957, so 12.96.
                line.df_vkp = PlusPercent(article->ar_akp, sysvar.perdoorfact_fr).rounded(2);
                const Decimal quantity = numberIn(field(fields, 6));
                // All lines land on one invoice, so a K line takes away from it: a quantity of 3
                // becomes -3.
                line.df_aant = field(fields, 1).trimmed() == "K" ? -quantity : quantity;
                line.df_imp = "700468";
                line.df_btw = "E";
                insert(line);
            }
        });
        QFile::remove(articles);
    }
    const QString journal = importFile("facturen_france2.txt");
    if (QFile::exists(journal)) {
        showStatus(translated("Bezig met importeren facturen"));
        transaction([&] {
            importJournal(journal, false, sysvar.doorfact_db_vkf_frankrijk2, sysvar.doorfact_db_vkn_frankrijk2);
        });
        QFile::remove(journal);
    }
}

void importBatchFiles()
{
    // Customers come first, because the journal files look up the name or kind of customers who
    // may be new in the same batch.
    import_klanten();
    import_facturen();
    import_facturen_france();
}

} // namespace quendral
