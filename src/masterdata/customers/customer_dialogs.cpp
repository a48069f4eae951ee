/*
 * Two modal dialogs on the customer and supplier tables: one writes a text file of customers'
 * e-mail addresses, the other finds a customer or supplier by telephone number or by the name of a
 * contact. In the first, the controls fill the members, selected() turns those that are filled
 * into conditions on a cursor, and export_() joins one addressLine() per customer and writes the
 * whole text at once. In the second, a search button empties the result table and runs byPhone()
 * or byContact(). Both note in m_found which kind of party was searched, and openChosen() needs
 * that to know which form the chosen code belongs to.
 */
#include "lib/appl/appl.h"
#include "lib/appl/code_lists.h"
#include "lib/customers/interests.h"
#include "lib/interaction/forms.h"
#include "lib/interaction/messages.h"
#include "lib/interaction/prompts.h"
#include "lib/settings/sysvar.h"
#include "lib/text/characters.h"
#include "lib/text/text.h"
#include "masterdata/customers/customer_file.h"
#include "masterdata/form_names.h"
#include "masterdata/parties/parties.h"
#include "masterdata/parties/party_fields.h"
#include "platform/base/files.h"
#include "platform/db/memory_table.h"
#include "schema/agpx.h"
#include "schema/codes/parties.h"
#include "schema/f_kplvpx.h"
#include "schema/f_kppx.h"
#include "schema/f_oprpx.h"
#include "schema/klpx.h"
#include "schema/ktpx.h"
#include "schema/lvpx.h"
#include "ui/data_forms.h"
#include "ui/dialogs/selection_dialogs.h"

#include <QDir>
#include <QFile>

namespace quendral {
namespace {

ChoiceSource agentChoices()
{
    return inCapitals(rowsOf(&Agpx::ag_cod, &Agpx::ag_naam));
}

/// The modes in which interests are matched, as `intresseSelect` numbers them.
const ChoiceSource interestModes{"OF", "EN", "NIET", "EXACTE"};

/// A line of a file of e-mail addresses: name, address and telephone, without line breaks of their own.
QString addressLine(const Klpx& kl)
{
    // The pair "\r\n" is replaced before the single characters; otherwise it would leave two
    // spaces. "Jan\r\nPeeters" becomes "Jan Peeters". A break left inside a field would split one
    // customer over two lines of the file.
    const auto oneLine = [](QString text) { return text.replace("\r\n", " ").replace('\n', ' ').replace('\r', ' '); };
    return oneLine(LowerHL(kl.kl_opv.trimmed())) + ';' + oneLine(Remove_Mailto(kl.kl_email.trimmed()).toLower()) + ';' +
           oneLine(kl.kl_tel.trimmed());
}

/// Writes the e-mail addresses of the customers that a selection chooses to a text file (aanmaken: making).
class tmqexpemail final : public tmqform {
public:
    tmqexpemail() : tmqform("Aanmaken van emailadressen bestand") { windowing.modal = true; }

private:
    QString type, sel_taal, sel_agent, klant_interesse;
    QString bestand = "email.txt";
    QString path = QDir::currentPath();
    // Starts on ordinary customers; clearing the choice in the form takes in every status, since
    // selected() skips empty values.
    QString sel_soort = PartyStatus::Ordinary;
    bool sel_promotie = false;
    int intresses_selectie = 1;

    Layout layout() override
    {
        return Column{
            choice("Klanttype", type, inCapitals(rowsOf(&Ktpx::kt_cod, &Ktpx::kt_oms))).named("type").allowEmpty(),
            field("Naam van bestand", bestand).named("bestand"),
            Across{field("Path", path).named("path").stretch(),
                   button("...",
                          [this] {
                              // An empty result from the folder dialog leaves the path as it was.
                              if (const QString folder = chooseFolder(path); !folder.isEmpty())
                                  path = folder;
                          })
                       .named("btPath")},
            check("Enkel de promotie klanten", sel_promotie).named("sel_promotie"),
            choice("Taal", sel_taal, lists::talen).named("sel_taal"),
            choice("Soort", sel_soort, lists::tklstatus).named("sel_soort").allowEmpty(),
            choice("Agent", sel_agent, agentChoices()).named("sel_agent").allowEmpty(),
            Across{
                make<tmqintressesbutton>(klant_interesse).named("klant_interesse"),
                options({}, intresses_selectie, interestModes).named("intresses_selectie").onlyIf(sysvar.interesses)},
            Buttons{button("OK", [this] { export_(); }).named("btOk"), cancelButton()},
        };
    }

    // The customers with an e-mail address that meet all the filled conditions. Each call of
    // where() narrows the same cursor, so its result need not be kept and the conditions add up:
    // type "A" with agent "12" gives only customers that have both. An empty choice adds no
    // condition.
    std::vector<Klpx> selected() const
    {
        Cursor<Klpx> customers = Cursor(Klpx::opv).where(col(&Klpx::kl_email) != "");
        for (const auto& [field, wanted] :
             {std::pair{&Klpx::kl_typ, type}, std::pair{&Klpx::kl_t, sel_taal},
              std::pair{&Klpx::kl_klstatus, sel_soort}, std::pair{&Klpx::kl_agt, sel_agent}}) {
            if (!wanted.isEmpty())
                customers.where(col(field) == wanted);
        }
        if (sel_promotie)
            customers.where(col(&Klpx::kl_rvl4) == true);
        // Interests need a function instead of a column comparison, because intresseSelect weighs
        // the customer's interests against the wanted ones in the chosen mode.
        if (!klant_interesse.isEmpty())
            customers.where([this](const Klpx& kl) {
                return intresseSelect(kl.kl_intresses, klant_interesse, intresses_selectie);
            });
        return customers.all();
    }

    void export_()
    {
        if (bestand.trimmed().isEmpty())
            return;
        // A blank path falls back to the current folder. filePath() adds the separator where
        // needed, so "C:/mail" and "email.txt" give "C:/mail/email.txt"; a file name that is
        // itself an absolute path is returned unchanged and the folder then plays no part.
        const QString folder = path.trimmed().isEmpty() ? QDir::currentPath() : path.trimmed();
        const QString file = QDir(folder).filePath(bestand.trimmed());
        const std::vector<Klpx> customers = selected();
        QByteArray text;
        for (const Klpx& kl : customers)
            text += addressLine(kl).toUtf8() + "\r\n";
        // Opened without the Text flag, so the "\r\n" pairs go out unchanged on any platform and
        // write() can be compared with the size of the text. A short count means that not all of
        // it was written, and is treated as a failure just like a file that does not open.
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size()) {
            out.remove();
            Dsp_Message(translated("Kan bestand niet openen"), MessageKind::Error);
            return;
        }
        out.close();
        Dsp_Message(translated("Bestand is aangemaakt, klanten: ") + QString::number(customers.size()));
    }
};

/// Finds customers or suppliers by a telephone number, theirs or a contact's, or by a contact's name.
class tmqsearchtel final : public tmqform {
public:
    tmqsearchtel() : tmqform("Uitgebreid zoeken") { windowing.modal = true; }

private:
    QString telefoonnr, kontakt;
    MemoryTable m_results{"resultaat", "naam text(40) \"Naam\"\ncode text(6) \"Code\""};
    // Which table the codes in m_results come from. A code alone does not tell a customer from a
    // supplier, so each search must set this together with the rows it adds.
    enum class Found { Nothing, Customers, Suppliers } m_found = Found::Nothing;
    tmqbrowse* m_list = nullptr;

    Layout layout() override
    {
        // Makes a search button whose caption follows from its name: "btKlantTel" reads "Klanten",
        // "btLevTel" reads "Leveranciers". The search is captured by value, because the button is
        // pressed long after this parameter is gone. Pressing it first puts a new, empty table in
        // m_results, so that hits of an earlier search do not stay in the list; the searches
        // themselves only add rows.
        const auto searchButton = [this](const QString& name, std::function<void()> search) -> tmqbutton& {
            return button(name.startsWith("btKlant") ? "Klanten" : "Leveranciers",
                          [this, search] {
                              m_results = MemoryTable("resultaat", "naam text(40) \"Naam\"\ncode text(6) \"Code\"");
                              search();
                          })
                .named(name)
                .tabStop(false);
        };
        return Column{
            label("Zoek naar klanten, leveranciers  en kontakpersonen  met het volgende gsm- of telefoonnummer."),
            Across{field({}, telefoonnr).named("telefoonnr").mask("9999999999999999"),
                   searchButton("btKlantTel", [this] { byPhone(Found::Customers); }),
                   searchButton("btLevTel", [this] { byPhone(Found::Suppliers); })},
            label("Zoek naar een kontaktpersoon"),
            Across{field({}, kontakt).named("kontakt").upper().maxLength(30),
                   searchButton("btKlantNaam", [this] { byContact(Found::Customers); }),
                   searchButton("btLevNaam", [this] { byContact(Found::Suppliers); })},
            heading("Gevonden resultaten"),
            grid([this] { return m_results; }, {column("Naam", "naam"), column("Code", "code")})
                .named("resultaten")
                .tabStop(false)
                .onChosen([this] { openChosen(); })
                .as(m_list),
        };
    }

    // Compares numbers without regard to punctuation or leading zeros: "0475/12.34.56" becomes
    // 475123456. A text without digits gives 0. The sixteen digits that the search box takes fit
    // easily in a qint64.
    static qint64 digitsOf(const QString& number) { return OnlyDigits(number).toLongLong(); }

    // Goes through all customers or all suppliers and tests their own two numbers, then those of
    // their contacts. However many numbers match, a party is added once, since the hits are
    // gathered in one flag.
    void byPhone(Found kind)
    {
        const qint64 wanted = digitsOf(telefoonnr);
        const auto matches = [wanted](std::initializer_list<QString> numbers) {
            return std::ranges::any_of(numbers, [wanted](const QString& n) { return digitsOf(n) == wanted; });
        };
        m_found = kind;
        if (kind == Found::Customers) {
            for (const Klpx& kl : Cursor(Klpx::code)) {
                bool hit = matches({kl.kl_tel, kl.kl_gsm});
                const std::vector<F_kppx> contacts = Cursor(F_kppx::klant).range(kl.kl_cod).all();
                // With an empty search box the wanted number is 0. A customer without contacts is
                // then a hit whatever his own numbers are, while one with contacts needs a number
                // without digits, his own or a contact's.
                if (contacts.empty())
                    hit = hit || wanted == 0;
                for (const F_kppx& kp : contacts)
                    hit = hit || matches({kp.kp_tel, kp.kp_gsm});
                if (hit)
                    m_results.add({kl.kl_nam, kl.kl_cod});
            }
        } else {
            for (const Lvpx& lv : Cursor(Lvpx::code)) {
                bool hit = matches({lv.lv_tel, lv.lv_gsm});
                const std::vector<F_kplvpx> contacts = Cursor(F_kplvpx::lev).range(lv.lv_cod).all();
                // The same rule as for customers: a supplier without contacts is a hit when the
                // wanted number is 0.
                if (contacts.empty())
                    hit = hit || wanted == 0;
                for (const F_kplvpx& kp : contacts)
                    hit = hit || matches({kp.kp_tel, kp.kp_gsm});
                if (hit)
                    m_results.add({lv.lv_nam, lv.lv_cod});
            }
        }
    }

    void byContact(Found kind)
    {
        // The typed name may stand anywhere in the contact's name, because a wildcard is put on
        // both sides, and the user may type wildcards as well. The unanchored conversion returns
        // the bare pattern, so the start and end marks are added on the next line.
        const QRegularExpression pattern(
            QRegularExpression::wildcardToRegularExpression('*' + kontakt.trimmed() + '*',
                                                            QRegularExpression::UnanchoredWildcardConversion),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpression anchored('^' + pattern.pattern() + '$', QRegularExpression::CaseInsensitiveOption);
        m_found = kind;
        if (kind == Found::Customers) {
            // Runs from the contacts to their customer, the other way round from byPhone(). It
            // therefore adds one row per matching contact, and a customer with two of them is
            // listed twice. A contact whose customer is not found is skipped.
            for (const F_kppx& kp : Cursor<F_kppx>()) {
                if (anchored.match(kp.kp_nam.toUpper()).hasMatch()) {
                    if (const auto kl = find(Klpx::code, kp.kp_ref))
                        m_results.add({kl->kl_nam, kl->kl_cod});
                }
            }
        } else {
            for (const F_kplvpx& kp : Cursor<F_kplvpx>()) {
                if (anchored.match(kp.kp_nam.toUpper()).hasMatch()) {
                    if (const auto lv = find(Lvpx::code, kp.kp_ref))
                        m_results.add({lv->lv_nam, lv->lv_cod});
                }
            }
        }
    }

    void openChosen()
    {
        // Nothing has been searched yet, so there is no kind of party to open a form for.
        if (m_found == Found::Nothing)
            return;
        const auto row = m_list->currentRow();
        if (!row)
            return;
        // The code goes to the form of the kind last searched, and after that the dialog itself is
        // left.
        DoForm(m_found == Found::Customers ? forms::klanten : forms::leveran,
               {.code = row->record().get("code").text()});
        nvexit();
    }
};

} // namespace

void registerCustomerDialogs()
{
    registerForm<tmqexpemail>(forms::tmqexpemail);
    registerForm<tmqsearchtel>(forms::tmqsearchtel);
}

} // namespace quendral
