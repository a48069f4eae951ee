#pragma once

#include "platform/db/data.h"
#include "settings/frame/settings_pages.h"

namespace quendral {

/// The pages of the invoicing side, from which `systeem` and `syswg` make their tabs. Where both forms show a setting,
/// it is built here once.
class InvoicingPages : public SettingsPages {
public:
    using SettingsPages::amount;
    using SettingsPages::folderButton;
    using SettingsPages::SettingsPages;

    /// The rate of each of the nine VAT codes; `step` is what one arrow adds (0: the rates are typed).
    Layout vatRates(Decimal step);
    /// The firm's name, address, numbers and banks; `online` adds its e-mail and website.
    Layout firm(bool online);
    /// Whether a code is created after a question, printers are asked for and a missing code opens its search.
    Layout codeHandling();
    /// The decimals printed of the standard currency; `second` adds those of the second currency.
    Layout decimals(bool second);
    /// A list of the currencies that stores the code and puts the abbreviation shown in `abbreviation`.
    tmqcombo& currency(const QString& caption, QString& code, QString& abbreviation);
    /// A ledger account, with its name beside it.
    tmqkeyinput& account(const QString& caption, QString& setting);
    /// The accounts and journals that the transfer to accounting books on; the forms name that of credit notes
    /// each in their own way.
    Layout transferAccounts(const QString& creditNoteVat);
    /// Invoices may be transferred unprinted; not while VAT is computed after the cash discount.
    tmqcheckbox& noPrintCheck(const QString& caption);
    /// Ticks `setting` only while `other` is off; otherwise the tick is undone at once, without a message.
    tmqcheckbox& exclusiveCheck(const QString& caption, bool& setting, const bool& other);
    /// The payment terms in capitals, in the order of their Dutch descriptions; `inLanguage` shows a French user
    /// the French ones.
    tmqcombo& paymentTerms(const QString& caption, QString& setting, bool inLanguage);
    /// The fixed text of a kind of document, in the master row of its counter; stored when it is left.
    tmqedit& fixedText(const QString& counter, QString& text);
};

/// The rows of a table in the order in which they were stored, showing one field and storing another.
template <class T, class Stored>
ChoiceSource rowsInStoredOrder(Stored T::*value, QString T::*text)
{
    return readFromTables({&T::staticTable()}, [value, text] {
        Choices rows;
        for (const T& row : Cursor<T>())
            rows.emplace_back(row.*value, (row.*text).trimmed());
        return rows;
    });
}

/// The abbreviation of a currency code; empty for none.
QString currencyAbbreviation(const QString& code);

} // namespace quendral
