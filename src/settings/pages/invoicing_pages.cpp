/*
 * Builds the pages for firm data, rates, decimals, currencies and accounts, partly over the ms_
 * globals and partly over sysvar. Pages can depend on each other through those globals: decimals()
 * heads its columns with ms_muntafk and ms_muntafk2, abbreviations of the sort that currency()
 * keeps in step with a code. fixedText() differs from the rest, since it reads and writes a
 * counter's master row itself. Strings passed by reference must outlive the controls, whose
 * handlers go on using them.
 */
#include "settings/pages/invoicing_pages.h"

#include "lib/appl/appl.h"
#include "lib/checks/party_checks.h"
#include "lib/numbering/counters.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/bwpx.h"
#include "schema/mntpx.h"
#include "schema/nrpx.h"
#include "schema/rkpx.h"

namespace quendral {
namespace {

// The code itself is the index into ms_btwN, so the array must reach index 9, and element 0 is not
// shown.
constexpr int vatCodes = 9;
constexpr int highestRate = 99;
constexpr int mostDecimals = 9;

} // namespace

QString currencyAbbreviation(const QString& code)
{
    // A blank code is answered without a search; an unknown one gets the mt_munt of a fresh Mntpx
    // instead of failing.
    if (isBlank(code))
        return {};
    return find(Mntpx::code, code).value_or(Mntpx()).mt_munt;
}

Layout InvoicingPages::vatRates(Decimal step)
{
    Column rates;
    for (int code = 1; code <= vatCodes; ++code)
        rates.add(spinner(QString("Tarief code %1").arg(code), ms_btwN[code], 0, highestRate)
                      .step(step)
                      .mask("99.99")
                      .width(6)
                      .unit("%"));
    return Group{"BTW Codes", rates};
}

Layout InvoicingPages::firm(bool online)
{
    // An empty result accepts the number; alreadyTold refuses it without a text from here. The
    // country is fixed to BE, as shown beside the field.
    const auto vatNumber = [] { return ControleBTW("BE", ms_fbtw) ? QString() : QString(alreadyTold); };
    Column data{
        field("Naam", ms_fnaam),
        field("Straat", ms_fstraat),
        postnr("Gemeente", ms_fpnr, ms_fwpl),
        Across{field("BTW-nr", ms_fbtw).valid(vatNumber), shown("", [] { return QString("BE"); }).width(3)},
        field("HR Nr", ms_fhr),
        field("Telefoon", ms_ftel1),
        field("Tel 2", ms_ftel2),
        field("Fax", ms_ffax),
        field("GSM", ms_fgsm),
        field("Bank", ms_fbank1),
        field("Bank 2", ms_fbank2),
    };
    if (online)
        data.add(Column{field("Email", sysvar.firma_email), field("Website", sysvar.firma_website)});
    return Group{"Firmagegevens", data};
}

Layout InvoicingPages::codeHandling()
{
    return Column{
        check("Bevestiging creatie", ms_bevcre),
        check("Printerinfo vragen", ms_printinfo),
        check("Automatische browsing", ms_browse),
    };
}

Layout InvoicingPages::decimals(bool second)
{
    const auto decimal = [this](const QString& caption, int& setting) -> tmqspinner& {
        return spinner(caption, setting, 0, mostDecimals).width(3);
    };
    if (!second) {
        return Column{
            decimal("Decimalen detailniveau", ms_prtdec),
            decimal("Decimalen hoofdniveau", ms_prtdechoofd),
            decimal("Decimalen totaalbedrag", ms_prtdectot),
        };
    }
    // Each column is named by its currency, which may have been chosen on another tab a moment ago.
    return Group{
        "Afrondingen",
        Columns{Column{label([] { return ms_muntafk; }).named("lblMunt"), decimal("Decimalen detailniveau", ms_prtdec),
                       decimal("Decimalen hoofdniveau", ms_prtdechoofd),
                       decimal("Decimalen totaalbedrag", ms_prtdectot)},
                Column{label([] { return ms_muntafk2; }).named("lblMunt2"), decimal("", ms_prtdec2),
                       decimal("", ms_prtdechoofd2), decimal("", ms_prtdectot2)}}};
}

tmqcombo& InvoicingPages::currency(const QString& caption, QString& code, QString& abbreviation)
{
    // Set here as well as in the handler, which waits for a change; otherwise the abbreviation
    // could disagree with the stored code until the first choice.
    abbreviation = currencyAbbreviation(code);
    return choice(caption, code, rowsInStoredOrder(&Mntpx::mt_cod, &Mntpx::mt_munt))
        .allowEmpty()
        .width(8)
        .changed([&code, &abbreviation] { abbreviation = currencyAbbreviation(code); });
}

tmqkeyinput& InvoicingPages::account(const QString& caption, QString& setting)
{
    return key(caption, setting, Rkpx::lookup);
}

Layout InvoicingPages::transferAccounts(const QString& creditNoteVat)
{
    return Column{
        account("Klanten", ms_impklt),
        account("BTW op VKF", ms_impvkf),
        account(creditNoteVat, ms_impvkn),
        field("Code DB VKF", ms_dbvkf).mask("!!!"),
        field("Code DB VKN", ms_dbvkn).mask("!!!"),
    };
}

tmqcheckbox& InvoicingPages::noPrintCheck(const QString& caption)
{
    return exclusiveCheck(caption, sysvar.gnafdruk, ms_btwber);
}

tmqcheckbox& InvoicingPages::exclusiveCheck(const QString& caption, bool& setting, const bool& other)
{
    tmqcheckbox* box = nullptr;
    // as() must come before changed(): it fills box, and the handler then copies the pointer,
    // since the local variable is gone when the handler runs. With other on, a tick makes setting
    // true, the handler puts it back to false and refresh() makes the box show that; unticking
    // passes through untouched.
    return check(caption, setting).as(box).changed([&setting, &other, box] {
        if (setting && other) {
            setting = false;
            box->refresh();
        }
    });
}

tmqcombo& InvoicingPages::paymentTerms(const QString& caption, QString& setting, bool inLanguage)
{
    // French needs both inLanguage and the language "F". Texts are trimmed and put in capitals, so
    // "30 dagen " shows as "30 DAGEN".
    const auto terms = [inLanguage] {
        Choices rows;
        for (const Bwpx& term : Cursor(Bwpx::bwoms))
            rows.emplace_back(term.bw_cod,
                              (inLanguage && appl.taal == "F" ? term.bw_omsf : term.bw_oms).trimmed().toUpper());
        return rows;
    };
    return choice(caption, setting, terms).allowEmpty().width(30);
}

tmqedit& InvoicingPages::fixedText(const QString& counter, QString& text)
{
    // The master row has to exist before its text is read, and before the handler can find it
    // again.
    ensureCounter(counter);
    text = find(Nrpx::master, counter).value_or(Nrpx()).nr_tekst;
    return memo("Vaste tekst", text).lines(5).named("nr_tekst" + counter).changed([counter, &text] {
        // The row is read afresh before it is written, so the update carries the counter's present
        // values and not those from when the page was built. Without a row nothing is stored.
        if (auto master = find(Nrpx::master, counter)) {
            master->nr_tekst = text;
            update(*master);
        }
    });
}

} // namespace quendral
