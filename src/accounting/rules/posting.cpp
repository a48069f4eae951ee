#include "accounting/rules/posting.h"

#include "accounting/rules/history_move.h"
#include "accounting/rules/periods.h"
#include "accounting/rules/reinvoicing.h"
#include "accounting/rules/rounding.h"
#include "invoicing/rules/document_number.h"
#include "invoicing/rules/printed_invoice.h"
#include "lib/appl/code_lists.h"
#include "lib/dates/periods.h"
#include "lib/money/currency.h"
#include "lib/money/prices.h"
#include "lib/numbering/counters.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/setting.h"
#include "lib/settings/sysvar.h"
#include "lib/text/numbers.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "platform/db/commit_doubt.h"
#include "platform/db/data.h"
#include "platform/db/errors.h"
#include "platform/db/lock.h"
#include "schema/codes/accounting.h"
#include "schema/dbpx.h"
#include "schema/f_dfpx.h"
#include "schema/f_hfpx.h"
#include "schema/hfid.h"
#include "schema/hipx.h"
#include "schema/hvkd.h"
#include "schema/klpx.h"
#include "schema/koersen.h"
#include "schema/ldpx.h"
#include "schema/mntpx.h"

#include <map>

namespace quendral {
namespace {

constexpr int journalDigits = 6;
constexpr int matchDigits = 7;
/// What the bookkeeping's summaries of one document hold.
constexpr int maxVatRows = 12;
constexpr int maxAccountRows = 50;

const QString fiscalCode = QStringLiteral("B");
const QString packagingCode = QStringLiteral("L");
/// Where the VAT of fiscal representation goes when the customer's country names no account.
const QString unknownForeignVat = QStringLiteral("999999");
/// A posted customer line is line 1 of its document.
constexpr int customerLine = 1;
constexpr int firstVatLine = 2;
constexpr int firstRevenueLine = 21;
constexpr int fiscalLineOffset = 90;
constexpr int paymentCustomerLine = 10;

/// Why a document stays open, in the user's language.
class Refusal : public Error {
public:
    using Error::Error;
};

QString documentName(const F_hfpx& header)
{
    return header.hf_doc + " " + header.hf_nr;
}

/// The bookkeeping's VAT code of a document's (`Conversie_Btw_code`); a code it does not know is kept as it is.
QString bookkeepingVatCode(const QString& code)
{
    static const QMap<QString, QString> codes{{"1", "6"},   {"2", "12"},  {"3", "21"},  {"M", "M"}, {"E", "ICL"},
                                              {"B", "ICD"}, {"T", "ICT"}, {"C", "ICM"}, {"N", "E"}, {"Z", "0"},
                                              {"G", "G"},   {"V", "0"},   {"L", "L"}};
    return codes.value(code, code);
}

/// An account that posting takes from a setting, given as its caption in the settings form. A document that needs it
/// while it is empty stays open, with a word of which setting to fill in: booked, its amount would stand on no account.
const QString& accountIn(const QString& setting, const QString& caption)
{
    if (isBlank(setting)) {
        const Setting* declared = settingAt(&setting);
        throw Refusal(translated("Geen rekening \"%1\" in de instellingen (%2)")
                          .arg(caption, declared ? declared->name : QString()));
    }
    return setting;
}

QString percentText(Decimal rate)
{
    return rate.toString(2).rightJustified(5) + " %";
}

Decimal rateOf(const QString& rateText)
{
    return Decimal::leading(rateText.trimmed());
}

struct VatRow {
    QString code;
    QString rateText;
    Decimal amount;
    PostedVat posted{};
};

struct AccountRow {
    QString vatCode; ///< the code of the line, whose rate it takes
    QString rowCode; ///< the code of the VAT row that its amount went into
    QString account;
    QString rateText;
    Decimal amount;
    Decimal euro{};
};

/// The two summaries of one document, as the bookkeeping wants them.
struct Summaries {
    QList<VatRow> vat;
    QList<AccountRow> accounts;

    void add(const F_hfpx& header, const QString& code, const QString& account, Decimal sum)
    {
        if (sum == 0)
            return;
        const bool fiscal = code == fiscalCode || header.hf_fisk;
        const QString rowCode = fiscal ? fiscalCode : code;
        auto row = std::ranges::find(vat, rowCode, &VatRow::code);
        if (row == vat.end()) {
            if (vat.size() == maxVatRows)
                throw Refusal(translated("Meer dan %1 BTW-tarieven op").arg(maxVatRows) + " " + documentName(header));
            vat << VatRow{.code = rowCode,
                          .rateText = fiscal ? percentText(header.hf_fiskbtw) : textOf(lists::tbtw, code)};
            row = vat.end() - 1;
        }
        row->amount += sum;
        const auto same = [&](const AccountRow& a) { return a.vatCode == code && a.account == account; };
        auto pair = std::ranges::find_if(accounts, same);
        if (pair == accounts.end()) {
            if (accounts.size() == maxAccountRows)
                throw Refusal(translated("Meer dan %1 rekeningen op").arg(maxAccountRows) + " " + documentName(header));
            accounts << AccountRow{
                .vatCode = code, .rowCode = rowCode, .account = account, .rateText = textOf(lists::tbtw, code)};
            pair = accounts.end() - 1;
        }
        pair->amount += sum;
    }
};

/// The rate of a currency on a date: the last one before it, else the first one after it.
std::optional<Decimal> currencyRate(const QString& currency, Date date)
{
    if (auto before = Cursor(Koersen::mntdat).range(Key(currency), Key(currency, date)).lastRecord())
        return before->ks_coef2;
    if (auto after = Cursor(Koersen::mntdat).prefix(Key(currency)).firstRecord())
        return after->ks_coef2;
    return std::nullopt;
}

QString abbreviationOf(const QString& currency)
{
    const auto found = find(Mntpx::code, currency);
    return found ? found->mt_munt.trimmed() : QString();
}

/// What the documents of one run share, read once for all of them: the book periods, the currencies with their rates
/// and print rules, the payment terms' due dates and the accounts of VAT abroad.
class PostingRun {
public:
    BookPeriod periodOf(Date date) { return m_periods.of(date); }

    const QString& abbreviationOf(const QString& currency)
    {
        return cached(m_abbreviations, currency, [&] { return quendral::abbreviationOf(currency); });
    }

    std::optional<Decimal> rateOf(const QString& currency, Date date)
    {
        return cached(m_rates, std::pair(currency, date), [&] { return currencyRate(currency, date); });
    }

    const RateOn& toStandard(const QString& currency, Date date)
    {
        return cached(m_toStandard, std::pair(currency, date), [&] { return RateOn(date, currency); });
    }

    const PrintRules& printRules(const QString& currency, const QString& language)
    {
        return cached(m_printRules, std::pair(currency, language), [&] { return printRulesFor(currency, language); });
    }

    Date due(const QString& term, Date date)
    {
        return cached(m_due, std::pair(term, date), [&] { return VVDAT(term, date); });
    }

    /// The account of the VAT due in a country, for a document under fiscal representation.
    const QString& foreignVatAccount(const QString& country)
    {
        return cached(m_foreignVat, country, [&] {
            const auto found = find(Ldpx::code, country);
            return found && !isBlank(found->ld_imp) ? found->ld_imp : unknownForeignVat;
        });
    }

private:
    template <class Map, class Key, class Read>
    static const typename Map::mapped_type& cached(Map& map, const Key& key, Read read)
    {
        auto found = map.find(key);
        if (found == map.end())
            found = map.emplace(key, read()).first;
        return found->second;
    }

    BookPeriods m_periods;
    std::map<QString, QString> m_abbreviations;
    std::map<std::pair<QString, Date>, std::optional<Decimal>> m_rates;
    std::map<std::pair<QString, Date>, RateOn> m_toStandard;
    std::map<std::pair<QString, QString>, PrintRules> m_printRules;
    std::map<std::pair<QString, Date>, Date> m_due;
    std::map<QString, QString> m_foreignVat;
};

/// What stops a document from being posted, before anything is written.
void check(const F_hfpx& header, const std::vector<F_dfpx>& lines, const BookPeriod& period, const QString& journal)
{
    if (header.hf_nr.toLongLong() >= 1'000'000)
        throw Refusal(translated("Nummer te groot voor de boekhouding:") + " " + documentName(header));
    // Booked in no journal, a document's lines belong nowhere, and an invoice and a credit note of one number would
    // refuse each other.
    if (isBlank(journal)) {
        const Setting* declared = settingAt(header.hf_doc == "F" ? &ms_dbvkf : &ms_dbvkn);
        throw Refusal(translated("Geen dagboek \"%1\" in de instellingen (%2)")
                          .arg(header.hf_doc == "F" ? translated("Code DB VKF") : translated("Code DB VKN"),
                               declared ? declared->name : QString()));
    }
    for (const F_dfpx& line : lines) {
        if (line.df_vkp != 0 && (isBlank(line.df_btw) || isBlank(line.df_imp)))
            throw Refusal(translated("Btw tarief en rekeningnr bh op elke detaillijn ingeven voor") + " " +
                          header.hf_doc + header.hf_nr);
    }
    if (!isBlank(ms_lbj) && QString::number(period.year) != QString(ms_lbj).remove(' '))
        throw Refusal(translated("Datum valt niet in huidig boekjaar"));
    if (period.period == 0)
        throw Refusal(translated("Periode voor %1 niet gevonden").arg(header.hf_doc + header.hf_nr));
    if (exists(Hipx::hi_i4, period.year, journal, header.hf_nr.toInt(), customerLine)) {
        throw Refusal((header.hf_doc == "F" ? translated("Faktuur %1 komt reeds voor in de boekhouding")
                                            : translated("Creditnota %1 komt reeds voor in de boekhouding"))
                          .arg(header.hf_nr));
    }
}

/// One document on its way into the bookkeeping, once its checks have passed: what its steps share.
struct Booking {
    PostingRun& run;
    const F_hfpx& header;
    const BookPeriod& period;
    const QString& journal;
    Decimal rate;      ///< units of its currency per euro
    bool euroDocument; ///< in the currency of the bookkeeping
    bool credit = header.hf_doc == "K";
    Decimal sign = credit ? -1 : 1;
    Klpx customer = find(Klpx::code, header.hf_klt).value_or(Klpx());
    Date due = run.due(header.hf_bvw, header.hf_dat);
    Summaries summaries{};
    /// What the lines written add up to, in euro but for `totalCurrency`.
    Decimal revenue{}, baseEuro{}, totalEuro{}, totalCurrency{}, vatBooked{};
    DocumentTotals totals{};

    /// The document's total as the customer owes it: in euro, or in its own currency.
    Decimal owed() const { return euroDocument ? totalEuro : totalCurrency; }
};

/// Sums the lines by account and VAT code, adds the transport, the discounts and the postage as the printed invoice
/// does, and gives each row its amounts in euro.
void summarise(Booking& booking, std::vector<F_dfpx> lines)
{
    const F_hfpx& header = booking.header;
    Summaries& summaries = booking.summaries;
    std::ranges::stable_sort(lines, [](const F_dfpx& a, const F_dfpx& b) {
        return std::pair(a.df_imp, a.df_btw) < std::pair(b.df_imp, b.df_btw);
    });
    // Each line books what the printed document bills for it: its goods on its account, its transport on the
    // transport's, both at the line's rate, as the print taxes them whatever the header proposes for new lines.
    const PrintRules& printRules = booking.run.printRules(header.hf_mnt, header.hf_taal);
    QList<std::pair<QString, Decimal>> transportByCode;
    for (const F_dfpx& line : lines) {
        const Decimal goods = billedLineAmount({line.df_aant, line.df_vkp, line.df_kort}, printRules);
        summaries.add(header, line.df_btw, line.df_imp, goods);
        const Decimal transport =
            billedLineAmount({line.df_aant, line.df_vkp, line.df_kort, line.df_transport}, printRules) - goods;
        if (transport == 0)
            continue;
        auto code = std::ranges::find(transportByCode, line.df_btw, &std::pair<QString, Decimal>::first);
        if (code == transportByCode.end())
            transportByCode.append({line.df_btw, transport});
        else
            code->second += transport;
    }
    if (booking.customer.kl_srt == "U")
        writeIntrastat(header, booking.customer, booking.period);
    for (const auto& [code, transport] : transportByCode)
        summaries.add(header, code, accountIn(sysvar.facturatie_rekening_transport, translated("Transport")),
                      transport);

    const auto lessGlobalDiscount = [&](const QString& code, Decimal& amount) {
        if (code != packagingCode)
            amount -= (amount * header.hf_glkort / 100).rounded(2);
    };
    for (VatRow& row : summaries.vat)
        lessGlobalDiscount(row.code, row.amount);
    for (AccountRow& row : summaries.accounts)
        lessGlobalDiscount(row.vatCode, row.amount);
    // The postage, as the printed invoice adds it: after the global discount, in the group of its own VAT code.
    if (header.hf_port > 0)
        summaries.add(header, postageVatCode(header.hf_srt, sysvar.btwport),
                      accountIn(ms_impport, translated("Portkosten")), header.hf_port);

    const TaxRules rules{.vatAfterCashDiscount = ms_btwber, .pricesIncludeVat = ms_fakinc};
    for (VatRow& row : summaries.vat) {
        const bool takesCashDiscount = row.code != packagingCode && row.code != fiscalCode;
        row.posted =
            postedVat(row.amount, rateOf(row.rateText), header.hf_kkon, takesCashDiscount, booking.rate, rules);
    }
    for (AccountRow& row : summaries.accounts)
        row.euro = (postedRevenue(row.amount, rateOf(row.rateText), header.hf_kkon, rules) / booking.rate).rounded(2);
}

/// A line of the sales journal, with its amount as an invoice carries it.
Hipx salesLine(const Booking& booking, const QString& kind, int number, const QString& account, Decimal amount)
{
    Hipx hi;
    hi.hi_typ = JournalType::Sales;
    hi.hi_afk = booking.journal;
    hi.hi_bkj = booking.period.year;
    hi.hi_per = booking.period.period;
    hi.hi_dok = booking.header.hf_doc;
    hi.hi_bnr = hi.hi_stn = booking.header.hf_nr.toInt();
    hi.hi_bda = hi.hi_dat = booking.header.hf_dat;
    hi.hi_cde = kind;
    hi.hi_lnr = number;
    hi.hi_ark = hi.hi_drk = account;
    hi.hi_bbf = hi.hi_bvm = booking.sign * amount;
    hi.hi_mnt = ms_muntbh;
    return hi;
}

/// The VAT line and the revenue lines of each VAT row, then the cash discount that they leave.
void writeVatAndRevenue(Booking& booking)
{
    const F_hfpx& header = booking.header;
    int vatLine = firstVatLine;
    int revenueLine = firstRevenueLine;
    for (const VatRow& row : booking.summaries.vat) {
        booking.totals.excluding += row.posted.base;
        booking.totals.vat += row.posted.vat;
        booking.baseEuro += row.posted.baseEuro;
        booking.totalEuro += row.posted.baseEuro + row.posted.vatEuro;
        booking.totalCurrency += row.posted.base + row.posted.vat;
        const bool fiscal = row.code == fiscalCode;
        if (!fiscal)
            booking.vatBooked += row.posted.vatEuro;
        if (row.posted.vatEuro != 0) {
            Hipx hi = salesLine(booking, JournalLineKind::Account, fiscal ? vatLine + fiscalLineOffset : vatLine,
                                fiscal           ? booking.run.foreignVatAccount(booking.customer.kl_lnd)
                                : booking.credit ? accountIn(ms_impvkn, translated("BTW op VKN"))
                                                 : accountIn(ms_impvkf, translated("BTW op VKF")),
                                -row.posted.vatEuro);
            hi.hi_cbtw = bookkeepingVatCode(row.code);
            insert(hi);
            ++vatLine;
        }
        // The accounts of the row share its net; the last takes what is left, so that the shares add up to it.
        QList<const AccountRow*> shares;
        for (const AccountRow& account : booking.summaries.accounts) {
            if (account.rowCode == row.code)
                shares << &account;
        }
        Decimal left = row.posted.netEuro;
        for (const AccountRow* account : shares) {
            const Decimal share = account == shares.back() ? left : account->euro;
            left -= share;
            if (share == 0)
                continue;
            Hipx hi = salesLine(booking, JournalLineKind::Account, revenueLine++, account->account, -share);
            hi.hi_cbtw = bookkeepingVatCode(row.code);
            hi.hi_vvd = booking.due;
            hi.hi_project = header.hf_grond;
            hi.hi_tbd = header.hf_klt;
            insert(hi);
            booking.revenue += share;
        }
    }
    if (booking.revenue != booking.baseEuro) {
        Hipx hi =
            salesLine(booking, JournalLineKind::Account, revenueLine,
                      accountIn(ms_impkort, translated("Korting kontant")), -(booking.baseEuro - booking.revenue));
        hi.hi_cbtw = "G";
        insert(hi);
    }
}

/// Settles a paid document in the financial journal: its two lines there, the journal's document and its balance.
void writePayment(const Booking& booking, Dbpx& cashJournal, const QString& match)
{
    const int document = cashJournal.db_lnr + 1;
    const auto paymentLine = [&](const QString& kind, int number, const QString& account, Decimal euro,
                                 Decimal inCurrency) {
        Hipx hi;
        hi.hi_typ = JournalType::Financial;
        hi.hi_afk = sysvar.findb;
        hi.hi_bkj = booking.period.year;
        hi.hi_per = booking.period.period;
        hi.hi_bda = hi.hi_dat = booking.header.hf_dat;
        hi.hi_bnr = hi.hi_stn = document;
        hi.hi_mnt = ms_muntbh;
        hi.hi_cde = kind;
        hi.hi_lnr = number;
        hi.hi_ark = account;
        hi.hi_bbf = booking.sign * euro;
        hi.hi_bvm = booking.sign * inCurrency;
        return hi;
    };
    Hipx paid =
        paymentLine(JournalLineKind::Customer, paymentCustomerLine, ms_impklt, -booking.totalEuro, -booking.owed());
    paid.hi_drk = booking.header.hf_klt;
    paid.hi_dok = "B";
    paid.hi_aaz = "1";
    paid.hi_afp = match;
    insert(paid);
    Hipx cash = paymentLine(JournalLineKind::Account, 1, cashJournal.db_ark, booking.totalEuro, booking.owed());
    cash.hi_drk = cashJournal.db_ark;
    insert(cash);

    Hfid financial;
    financial.hfi_bkj = booking.period.year;
    financial.hfi_afk = sysvar.findb;
    financial.hfi_nr = NullLead(QString::number(document), journalDigits);
    financial.hfi_per = booking.period.period;
    financial.hfi_datum = booking.header.hf_dat;
    financial.hfi_begsal = cashJournal.db_sal;
    financial.hfi_einsal = cashJournal.db_sal + booking.sign * booking.totalEuro;
    insert(financial);
    cashJournal.db_lnr = document;
    cashJournal.db_sal = financial.hfi_einsal;
    update(cashJournal);
}

/// The customer's line, and for a paid document its settlement in the financial journal.
void writeCustomer(const Booking& booking)
{
    const F_hfpx& header = booking.header;
    Hipx customerRow = salesLine(booking, JournalLineKind::Customer, customerLine,
                                 accountIn(ms_impklt, translated("Klanten")), booking.totalEuro);
    customerRow.hi_drk = header.hf_klt;
    customerRow.hi_bvm = booking.sign * booking.owed();
    customerRow.hi_vvd = booking.due;
    customerRow.hi_inf = isBlank(header.hf_grond) ? header.hf_onze_ref : header.hf_grond;
    customerRow.hi_mnt = header.hf_mnt;
    customerRow.hi_zcf = booking.sign * booking.revenue;
    customerRow.hi_btw = booking.sign * booking.vatBooked;

    std::optional<Dbpx> cashJournal;
    if (sysvar.autboek && header.hf_voldaan)
        cashJournal = find(Dbpx::code, JournalType::Financial, sysvar.findb);
    if (!cashJournal) {
        insert(customerRow);
        return;
    }
    // The matching code is drawn whether or not the journal's currency lets the payment be booked.
    const QString match = NullLead(QString::number(NieuwNummer("AFP")), matchDigits);
    if (cashJournal->db_mnt != ms_muntbh) {
        insert(customerRow);
        return;
    }
    if (isBlank(cashJournal->db_ark))
        throw Refusal(translated("Geen rekening bij het financieel dagboek %1").arg(sysvar.findb));
    customerRow.hi_aaz = "1";
    customerRow.hi_afp = match;
    insert(customerRow);
    writePayment(booking, *cashJournal, match);
}

/// The header of the sales document, last.
void writeSale(const Booking& booking)
{
    const F_hfpx& header = booking.header;
    Hvkd sale;
    sale.hv_bkj = booking.period.year;
    sale.hv_afk = booking.journal;
    sale.hv_nr = NullLead(header.hf_nr.right(journalDigits), journalDigits);
    sale.hv_per = booking.period.period;
    sale.hv_klt = header.hf_klt;
    sale.hv_naam = booking.customer.kl_nam;
    sale.hv_datum = header.hf_dat;
    sale.hv_vvdat = booking.due;
    sale.hv_munt = header.hf_mnt;
    sale.hv_ref = header.hf_ref;
    sale.hv_totaal = sale.hv_fakw = booking.owed();
    insert(sale);
}

/// Writes the journal lines, payment and header of one document, whose checks it passed, and moves it to the history
/// with its totals in its own currency, without sign, as its print shows them.
void book(PostingRun& run, const F_hfpx& header, std::vector<F_dfpx>& lines, const BookPeriod& period,
          const QString& journal, Decimal rate, bool euroDocument)
{
    Booking booking{
        .run = run, .header = header, .period = period, .journal = journal, .rate = rate, .euroDocument = euroDocument};
    summarise(booking, lines);
    writeVatAndRevenue(booking);
    writeCustomer(booking);
    writeSale(booking);
    booking.totals.including = booking.totalCurrency;
    moveToHistory(header, lines, booking.totals, booking.customer, run.toStandard(header.hf_mnt, header.hf_dat));
}

std::optional<PostingOutcome> passedOver(const F_hfpx& header)
{
    const auto outcome = [&](const QString& why) {
        return PostingOutcome{.kind = header.hf_doc, .number = header.hf_nr, .reason = why};
    };
    if (!header.hf_afd.startsWith('*') && !sysvar.gnafdruk)
        return outcome(translated("niet afgedrukt"));
    if (header.hf_blockeer)
        return outcome(translated("geblokkeerd"));
    return std::nullopt;
}

/// The open documents of a kind whose numbers lie in the range, as they were read.
std::vector<F_hfpx> documentsOf(const QString& kind, const QString& from, const QString& to)
{
    std::vector<F_hfpx> headers;
    if (isBlank(from) && isBlank(to))
        return headers;
    const qint64 first = from.toLongLong();
    const qint64 last = to.toLongLong();
    Cursor<F_hfpx> documents(F_hfpx::code);
    documents.prefix(Key(kind));
    for (bool on = documents.seekNear(Key(kind, from)); on; on = documents.next()) {
        const qint64 value = documents->hf_nr.toLongLong();
        if (value > last)
            break;
        if (value >= first)
            headers.push_back(*documents);
    }
    return headers;
}

/// Posts one document of a run, from its header as it was read before its lock.
PostingOutcome postDocument(PostingRun& run, std::optional<F_hfpx> header, const QString& kind, const QString& number)
{
    PostingOutcome outcome{.kind = kind, .number = number};
    try {
        if (!header) {
            outcome.reason = translated("Onbekende factuur");
            return outcome;
        }
        if (auto skipped = passedOver(*header))
            return *skipped;
        transaction([&] {
            const auto lock = Lock::tryTake(*header);
            if (!lock)
                throw Refusal(translated("in gebruik op een andere werkpost"));
            if (!reread(*header))
                throw Refusal(translated("Onbekende factuur"));
            const BookPeriod period = run.periodOf(header->hf_dat);
            const QString journal = !isBlank(header->hf_dagboek) ? header->hf_dagboek
                                    : kind == "F"                ? QString(ms_dbvkf)
                                                                 : QString(ms_dbvkn);
            auto lines = Cursor(F_dfpx::code).prefix({header->hf_doc, header->hf_nr}).all();
            check(*header, lines, period, journal);
            const auto rate = run.rateOf(header->hf_mnt, header->hf_dat);
            if (!rate || *rate == 0)
                throw Refusal(translated("Geen koers voor munt") + " " + header->hf_mnt);
            const QString& currency = run.abbreviationOf(header->hf_mnt);
            const bool euroDocument = !currency.isEmpty() && currency == run.abbreviationOf(ms_muntbh);
            book(run, *header, lines, period, journal, *rate, euroDocument);
        });
        outcome.posted = true;
    } catch (const CommitInDoubtError& doubt) {
        // The server went away as it committed: it is asked whether the document is in the bookkeeping.
        outcome.connectionLost = true;
        const std::optional<bool> stored = settleCommit(doubt);
        if (stored == true) {
            outcome.posted = true;
            outcome.connectionLost = false;
        } else {
            outcome.reason =
                stored
                    ? translated("Geen verbinding met de databankserver")
                    : translated("de verbinding viel weg tijdens het boeken: kijk in de historiek na of ze geboekt is");
        }
    } catch (const ConnectionLostError&) {
        // Nothing of it was committed: a transaction that the server did not finish is undone.
        outcome.connectionLost = true;
        outcome.reason = translated("Geen verbinding met de databankserver");
    } catch (const std::exception& failure) {
        outcome.reason = QString::fromUtf8(failure.what());
    }
    return outcome;
}

} // namespace

PostingOutcome postDocument(const QString& kind, const QString& number)
{
    PostingRun run;
    return postDocument(run, find(F_hfpx::code, kind, number), kind, number);
}

PostingReport postDocuments(PostingRange range)
{
    PostingReport report;
    for (auto [from, to] :
         {std::pair(&range.fromInvoice, &range.toInvoice), std::pair(&range.fromCreditNote, &range.toCreditNote)}) {
        if (!isBlank(*from))
            *from = NullLead(from->trimmed(), documentNumberDigits);
        if (!isBlank(*to))
            *to = NullLead(to->trimmed(), documentNumberDigits);
        if (isBlank(*from) && !isBlank(*to))
            continue;
        if (*to < *from)
            *to = *from;
    }
    for (const auto& [number, reason] : reinvoice(range.fromInvoice, range.toInvoice))
        report.documents << PostingOutcome{.kind = "F", .number = number, .reason = reason};
    if (QString(ms_muntafk).trimmed() != "EUR") {
        report.refused = translated("Standaardmunt niet gelijk aan Euro, geen overboeking mogelijk !!!");
        return report;
    }
    PostingRun run;
    for (const auto& [kind, from, to] : {std::tuple("F", range.fromInvoice, range.toInvoice),
                                         std::tuple("K", range.fromCreditNote, range.toCreditNote)}) {
        for (const F_hfpx& header : documentsOf(kind, from, to)) {
            // Once the server is gone, the rest stays open untried; what was posted before is told with it.
            const bool serverGone = !report.documents.isEmpty() && report.documents.last().connectionLost;
            report.documents << (serverGone
                                     ? PostingOutcome{.kind = kind,
                                                      .number = header.hf_nr,
                                                      .reason = translated("Geen verbinding met de databankserver"),
                                                      .connectionLost = true}
                                     : postDocument(run, header, kind, header.hf_nr));
        }
    }
    return report;
}

QString postingSummary(const PostingReport& report)
{
    if (!report.refused.isEmpty())
        return report.refused;
    QStringList posted, open;
    for (const PostingOutcome& outcome : report.documents) {
        if (outcome.posted)
            posted << outcome.kind + outcome.number;
        else
            open << outcome.kind + outcome.number + ": " + outcome.reason;
    }
    QString text = translated("Overgeboekt:") + " " + (posted.isEmpty() ? "-" : posted.join(", "));
    if (!open.isEmpty())
        text += "\n\n" + translated("Niet overgeboekt:") + "\n" + open.join("\n");
    return text;
}

} // namespace quendral
