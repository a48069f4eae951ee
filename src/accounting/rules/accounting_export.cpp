#include "accounting/rules/accounting_export.h"

#include "invoicing/rules/customer_terms.h"
#include "invoicing/rules/printed_invoice.h"
#include "lib/appl/appl.h"
#include "lib/dates/periods.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/setting.h"
#include "lib/settings/sysvar.h"
#include "lib/text/numbers.h"
#include "lib/translation/translation.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/f_dfpx.h"
#include "schema/f_hfpx.h"
#include "schema/klpx.h"
#include "schema/rkpx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <functional>

namespace quendral {
namespace {

const QString lineEnd = QStringLiteral("\r\n");
const QString fileEnd = QStringLiteral("99\r\n");
constexpr int customerFields = 49;
constexpr int documentFields = 38;
constexpr int searchNameWidth = 12;
const QString packagingCode = QStringLiteral("L");
const QString pendingSuffix = QStringLiteral(".nieuw");
/// Held by the run: another one would take this run's pending file for a killed run's.
const QString runLock = QStringLiteral("boekhoudingsexport");

/// A text as one field: without surrounding blanks, and without what would end the field or the line.
QString cell(const QString& text)
{
    QString result = text.trimmed();
    for (QChar& c : result) {
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    }
    return result;
}

QString dateText(Date date)
{
    return date.isEmpty() ? QString() : date.toQDate().toString("dd/MM/yy");
}

/// Every field followed by a tab, then the line end.
QString line(const QStringList& fields)
{
    QString text;
    for (const QString& field : fields)
        text += field + '\t';
    return text + lineEnd;
}

/// The rate of a VAT code as a number: 0 for a letter code or one that the dossier does not use.
Decimal vatPercent(const QString& code)
{
    bool digit = false;
    const int n = code.toInt(&digit);
    return digit && n >= 1 && n <= 9 ? Decimal(ms_btwN[n]) : Decimal();
}

QString folderOf(const ExportChoice& choice)
{
    return resolvePath(choice.folder.trimmed());
}

QString inFolder(const ExportChoice& choice, const QString& stem)
{
    const QString name = choice.firm == 0 ? stem + ".txt" : safeFileName(stem + "_" + choice.firmName + ".txt");
    return QDir(folderOf(choice)).filePath(name);
}

struct ExportRow {
    QString account, vat;
    Decimal amount;
};

QList<ExportRow> rowsOf(const F_hfpx& header)
{
    QList<ExportRow> rows;
    const auto add = [&](const QString& account, const QString& vat, Decimal amount) {
        auto row = std::ranges::find_if(rows, [&](const ExportRow& r) { return r.account == account && r.vat == vat; });
        if (row == rows.end())
            rows << ExportRow{account, vat, amount};
        else
            row->amount += amount;
    };
    // Each line as the printed document bills it: the line discount is on the goods, not on the transport.
    const PrintRules rules = printRulesFor(header.hf_mnt, header.hf_taal);
    for (const F_dfpx& l : Cursor(F_dfpx::code).prefix({header.hf_doc, header.hf_nr}))
        add(l.df_imp, l.df_btw, billedLineAmount({l.df_aant, l.df_vkp, l.df_kort, l.df_transport}, rules));
    // The global discount and the postage, as the printed invoice takes them.
    for (ExportRow& row : rows) {
        if (row.vat != packagingCode)
            row.amount -= (row.amount * header.hf_glkort / 100).rounded(rules.documentDecimals);
    }
    if (header.hf_port > 0)
        add(ms_impport, postageVatCode(header.hf_srt, sysvar.btwport), header.hf_port);
    std::ranges::stable_sort(rows, [](const ExportRow& a, const ExportRow& b) {
        return std::pair(a.account, a.vat) < std::pair(b.account, b.vat);
    });
    rows.removeIf([](const ExportRow& row) { return row.amount == 0; });
    return rows;
}

/// With prices that include VAT, a document's rows bill its VAT too. Each VAT group's VAT, as the print works it out,
/// comes off the group's rows in shares of their amounts, the last row taking what is left: so the rows add up to
/// what the print bills without VAT, and with the VAT to what it bills.
void takeVatOff(QList<ExportRow>& rows, const PrintedInvoice& printed, bool fiscal, int decimals)
{
    for (const VatGroup& group : printed.groups) {
        QList<ExportRow*> members;
        Decimal sum;
        for (ExportRow& row : rows) {
            if ((fiscal ? QStringLiteral("B") : row.vat) == group.code) {
                members << &row;
                sum += row.amount;
            }
        }
        if (members.isEmpty() || sum == 0)
            continue;
        Decimal left = group.vat;
        for (ExportRow* row : members) {
            const Decimal share = row == members.back() ? left : (group.vat * row->amount / sum).rounded(decimals);
            row->amount -= share;
            left -= share;
        }
    }
}

/// The open documents of the month that an export would take, printed and not yet exported, that pass `belongs`; in
/// the order of kind and number.
QList<F_hfpx> openDocuments(const ExportMonth& month, const std::function<bool(const F_hfpx&)>& belongs)
{
    QList<F_hfpx> documents;
    for (const F_hfpx& header : Cursor(F_hfpx::datum).range(Key(month.first), Key(month.last))) {
        if (header.hf_afd.startsWith('*') && !header.hf_overgeboekt && belongs(header))
            documents << header;
    }
    std::ranges::stable_sort(documents, [](const F_hfpx& a, const F_hfpx& b) {
        return std::pair(a.hf_doc, a.hf_nr) < std::pair(b.hf_doc, b.hf_nr);
    });
    return documents;
}

} // namespace

std::optional<ExportMonth> exportMonth(const QString& period)
{
    bool yearOk = false, monthOk = false;
    const int year = period.left(2).toInt(&yearOk);
    const int month = period.mid(2, 2).toInt(&monthOk);
    if (period.trimmed().size() != 4 || !yearOk || !monthOk || month < 1 || month > 12 || year < 0 || year > 99)
        return std::nullopt;
    const QDate first(2000 + year, month, 1);
    return ExportMonth{Date(first), Date(first.addMonths(1).addDays(-1))};
}

QString customersFileName(const ExportChoice& choice)
{
    return inFolder(choice, "klanten");
}

QString invoicesFileName(const ExportChoice& choice)
{
    return inFolder(choice, "facturen");
}

QString customerLine(const Klpx& customer)
{
    QStringList fields(customerFields);
    const auto put = [&](int number, const QString& text) { fields[number - 1] = cell(text); };
    put(1, "1");
    fields[1] = cell(customer.kl_cod);
    put(3, customer.kl_opv.trimmed().left(searchNameWidth));
    put(5, customer.kl_nam);
    put(8, customer.kl_str);
    put(9, customer.kl_pnr);
    put(10, customer.kl_wpl);
    put(13, customer.kl_tel);
    put(14, customer.kl_fax);
    put(15, customer.kl_email);
    put(17, customer.kl_t);
    put(27, "0");
    put(29, "0");
    put(36, customer.kl_extnr);
    put(45, customer.kl_gsm);
    QString number = customer.kl_nbtw.trimmed();
    if (!number.isEmpty()) {
        if (customer.kl_eeg == "BE") {
            // Customers keep Belgian numbers with or without their dots: what counts are the digits.
            number.remove(QRegularExpression("[^0-9]"));
            if (number.size() == 9)
                number.prepend('0');
            number = number.left(4) + "." + number.mid(4, 3) + "." + number.mid(7, 3);
            put(49, number);
        }
        put(16, customer.kl_eeg + " " + number);
    }
    put(33, number.isEmpty() ? "2" : "1");
    return line(fields);
}

QList<F_hfpx> exportableDocuments(const ExportChoice& choice, const ExportMonth& month)
{
    return openDocuments(month,
                         [&](const F_hfpx& header) { return choice.firm == 0 || header.hf_firma == choice.firm; });
}

QList<F_hfpx> documentsWithoutFirm(const ExportMonth& month)
{
    if (appl.firma_count == 0)
        return {};
    return openDocuments(month, [](const F_hfpx& header) { return appl.firm(header.hf_firma).number == 0; });
}

QStringList documentLines(const F_hfpx& header, const ExportChoice& choice)
{
    // The bases and the VAT that the printed document bills: the cash discount comes off the base only where the
    // dossier taxes what is left after it, and each VAT group is rounded as the print rounds it.
    const PrintRules rules = printRulesFor(header.hf_mnt, header.hf_taal);
    const PrintedInvoice printed = printedInvoice(documentSource(header), rules);
    QList<ExportRow> rows = rowsOf(header);
    if (rules.pricesIncludeVat)
        takeVatOff(rows, printed, header.hf_fisk, rules.documentDecimals);
    Decimal totalExcluding;
    for (const ExportRow& row : rows)
        totalExcluding += row.amount;
    QMap<QString, Decimal> bases;
    for (const VatGroup& group : printed.groups) {
        if (QStringList{"Z", "1", "2", "3", "N", "V"}.contains(group.code))
            bases[group.code] += group.base;
    }
    const Decimal vat = printed.totals.vat;
    const bool credit = header.hf_doc == "K";
    QStringList lines;
    for (const ExportRow& row : rows) {
        QStringList fields(documentFields);
        const auto put = [&](int number, const QString& text) { fields[number - 1] = text; };
        put(1, lines.isEmpty() ? (credit ? "2" : "1") : "3");
        put(2, cell(header.hf_klt));
        put(3, cell(credit ? choice.creditNoteJournal : choice.invoiceJournal));
        put(4, QString::number(header.hf_nr.toLongLong()));
        put(5, dateText(header.hf_dat));
        put(6, cell(choice.period));
        put(8, dateText(VVDAT(header.hf_bvw, header.hf_dat)));
        put(9, "EUR");
        put(11, xSTR(totalExcluding + vat));
        put(12, xSTR(totalExcluding + vat));
        put(13, xSTR(totalExcluding));
        put(14, xSTR(vat));
        put(15, xSTR(bases.value("Z")));
        put(16, "0");
        put(17, "0");
        put(19, xSTR(bases.value("N")));
        put(20, xSTR(bases.value("V")));
        put(21, xSTR(bases.value("Z")));
        put(22, xSTR(bases.value("1")));
        put(23, xSTR(bases.value("2")));
        put(24, xSTR(bases.value("3")));
        put(25, "0");
        put(26, cell(header.hf_oms));
        put(27, cell(row.account));
        put(29, xSTR(row.amount));
        put(30, xSTR(row.amount - (row.amount * header.hf_kkon / 100).rounded(ms_prtdechoofd)));
        put(31, xSTR(vatPercent(row.vat)));
        const auto account = find(Rkpx::code, row.account);
        put(33, account ? cell(account->rk_oms) : QString());
        put(34, "0");
        lines << line(fields);
    }
    return lines;
}

ExportCounts exportCounts(int firm, const ExportMonth& month)
{
    ExportCounts counts;
    for (const F_hfpx& header : Cursor(F_hfpx::datum).range(Key(), Key(month.last))) {
        if (firm != 0 && header.hf_firma != firm)
            continue;
        if (header.hf_dat < month.first) {
            if (!header.hf_overgeboekt)
                counts.earlier << header;
        } else if (header.hf_overgeboekt) {
            counts.exported << header;
        } else {
            (isBlank(header.hf_afd) ? counts.unprinted : counts.ready) << header;
        }
    }
    return counts;
}

QString missingExportFolder(const ExportChoice& choice)
{
    const QString folder = folderOf(choice);
    return QFileInfo(folder).isDir()
               ? QString()
               : translated("Bestandslocatie %1 bestaat niet !").arg(QDir::toNativeSeparators(folder));
}

void (*accountingExportStepReached)(AccountingExportStep step) = nullptr;

QString pendingFileName(const QString& file)
{
    return file + pendingSuffix;
}

namespace {

void reach(AccountingExportStep step)
{
    if (accountingExportStepReached)
        accountingExportStepReached(step);
}

/// Names the pending file whose documents are marked, or none; in the transaction of the marks when there is one.
void notePending(const QString& file)
{
    sysvar.factuur_export_pending = file;
    sysvar.store(*settingAt(&sysvar.factuur_export_pending));
}

QString stillThere(const QString& file)
{
    return translated("Export kan niet worden uitgevoerd omdat het bestand reeds bestaat. Gelieve het eerst in te "
                      "lezen of te hernoemen en dan de export opnieuw te starten :") +
           " " + QDir::toNativeSeparators(file);
}

/// What became of what a killed run left.
struct Settled {
    QString placed;  ///< the file that it had marked the documents of, now in its place
    QString refusal; ///< why this run cannot go on: that file's place is taken
};

/// Settles what a run that was killed left: the pending file whose documents it marked goes in its place, and any
/// other pending file is taken away, since none of its documents was marked and this run exports them.
Settled settleKilledRun(const ExportChoice& choice)
{
    Settled settled;
    const Setting& setting = *settingAt(&sysvar.factuur_export_pending);
    sysvar.reload(setting);
    if (const QString marked = sysvar.factuur_export_pending; !marked.isEmpty()) {
        const QString file = marked.chopped(pendingSuffix.size());
        if (QFile::exists(marked)) {
            if (QFile::exists(file)) {
                settled.refusal = stillThere(file);
                return settled;
            }
            renameFile(marked, file);
            settled.placed = file;
        }
        notePending({});
    }
    const QDir folder(folderOf(choice));
    for (const QString& name : folder.entryList({"facturen*.txt" + pendingSuffix}, QDir::Files)) {
        if (!QFile::remove(folder.filePath(name)))
            throw FileError(folder.filePath(name), "het bestand kan niet verwijderd worden");
    }
    return settled;
}

/// Marks the documents of a pending file and names the file, in one transaction, and only then puts it in its place.
int markAndPlace(const QList<F_hfpx>& documents, const QString& pending, const QString& file)
{
    int marked = 0;
    try {
        transaction([&] {
            for (F_hfpx header : documents) {
                if (!reread(header) || header.hf_overgeboekt)
                    continue;
                header.hf_overgeboekt = true;
                update(header);
                ++marked;
            }
            notePending(pending);
            reach(AccountingExportStep::Marked);
        });
    } catch (...) {
        // None of its documents is marked: the file goes, so that no package reads it.
        sysvar.factuur_export_pending.clear();
        QFile::remove(pending);
        throw;
    }
    reach(AccountingExportStep::Committed);
    renameFile(pending, file);
    reach(AccountingExportStep::Placed);
    notePending({});
    return marked;
}

} // namespace

ExportOutcome exportToAccounting(const ExportChoice& choice, const ExportProgress& progress)
{
    const auto tell = [&](const char* title, const QString& item) {
        if (progress)
            progress(translated(title), item);
    };
    ExportOutcome outcome;
    if (outcome.message = missingExportFolder(choice); !outcome.message.isEmpty())
        return outcome;
    // One made by hand in a terminal may be closed to the other accounts of the site.
    makeGroupFolder(folderOf(choice));
    const auto running = Lock::tryTake(runLock);
    if (!running) {
        outcome.message = translated("De facturen worden al naar de boekhouding geëxporteerd op een andere werkpost");
        return outcome;
    }
    // A firm's customers are those whose documents are hers: those who name her, in a dossier of one firm also those
    // who name none, and whoever has a document that was made under her name.
    QSet<QString> billed;
    if (choice.firm != 0) {
        for (const F_hfpx& header : Cursor(F_hfpx::datum)) {
            if (header.hf_firma == choice.firm)
                billed.insert(header.hf_klt);
        }
    }
    QString customers;
    for (const Klpx& customer : Cursor(Klpx::code)) {
        if (choice.firm == 0 || documentFirm(customer) == choice.firm || billed.contains(customer.kl_cod)) {
            tell("Export klanten", customer.kl_nam.toLower());
            customers += customerLine(customer);
        }
    }
    replaceFile(customersFileName(choice), toWindows1252(customers + fileEnd));
    reach(AccountingExportStep::CustomersWritten);

    const Settled settled = settleKilledRun(choice);
    // A file that a killed run left and that is now in its place is told first: one more for the package to read.
    outcome.written = !settled.placed.isEmpty();
    const QString placed = outcome.written ? translated("Het bestand van een onderbroken export staat nu klaar :") +
                                                 " " + QDir::toNativeSeparators(settled.placed)
                                           : QString();
    const auto told = [&](const QString& message) {
        outcome.message = placed.isEmpty() ? message : message.isEmpty() ? placed : placed + '\n' + message;
        return outcome;
    };
    if (!settled.refusal.isEmpty())
        return told(settled.refusal);
    const QString invoices = invoicesFileName(choice);
    if (settled.placed == invoices)
        return told({});
    if (QFile::exists(invoices))
        return told(stillThere(invoices));
    const auto month = exportMonth(choice.period);
    if (!month)
        return told(translated("Periode ongeldig"));
    const QList<F_hfpx> documents = exportableDocuments(choice, *month);
    QString text;
    for (const F_hfpx& header : documents) {
        tell("Export facturen", translated("Export factuur") + " " + header.hf_doc + header.hf_nr);
        text += documentLines(header, choice).join(QString());
    }
    const QString pending = pendingFileName(invoices);
    replaceFile(pending, toWindows1252(text + fileEnd));
    reach(AccountingExportStep::InvoicesWritten);
    outcome.marked = markAndPlace(documents, pending, invoices);
    outcome.written = true;
    told(translated("Facturen overgeboekt :") + " " + QString::number(outcome.marked));
    // A document of no firm belongs to no firm's file: the clerk gives it its firm in the invoice form.
    if (choice.firm != 0) {
        QStringList left;
        for (const F_hfpx& header : documentsWithoutFirm(*month))
            left << header.hf_doc + header.hf_nr;
        if (!left.isEmpty())
            outcome.message += '\n' + translated("Niet overgeboekt, zonder firma :") + " " + left.join(", ");
    }
    return outcome;
}

} // namespace quendral
