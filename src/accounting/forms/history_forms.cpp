// The invoice history: the reprint of posted documents, the list of their lines and their search.

#include "accounting/form_names.h"
#include "accounting/forms/accounting_forms.h"
#include "accounting/rules/history_list.h"
#include "accounting/rules/reprint.h"
#include "invoicing/rules/document_number.h"
#include "invoicing/rules/invoice_report.h"
#include "lib/interaction/messages.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "printing/print_forms.h"
#include "schema/f_fhhpx.h"
#include "schema/grond.h"
#include "schema/klpx.h"
#include "ui/search/column_search.h"

namespace quendral {
namespace {

/// "Herafdrukken Facturen": prints posted documents of a range again, as first printed. A third argument adds each
/// line's transport to its amount.
class ReprintForm final : public tmqprintform {
public:
    ReprintForm() : tmqprintform("Herafdrukken Facturen")
    {
        rename(forms::prtherfk);
        rapport = "factuur2";
        bestandscode = "FAK";
        Copies = 1;
        publish("Tekst", m_choice.text);
        publish("pv_form", m_choice.formula);
    }

private:
    QString m_kind = "F";
    QString van, tot;
    ReprintChoice m_choice{.descriptionStyle = 1, .text = "Kopie op aanvraag van de klant"};
    // Cleared at the start of each run and set as soon as one document's report has been built,
    // before print() is called. It therefore says that a document got as far as the print, not
    // that printing succeeded.
    bool m_reachedPrint = false;

    bool credit() const { return m_kind == "K"; }

    // The parameters are optional. A kind of "F" or "K" with a number that exists fills the range
    // with that single document; a number that isn't found gives a message and leaves the range
    // empty, and any other kind is ignored silently. In all these cases the base class still
    // finishes the set-up.
    bool initvar() override
    {
        // As "prtherfk" it adds each line's transport, as the print does; false as third argument leaves it out.
        m_choice.withTransport = parameter(3).isNull() || parameter(3).logical();
        m_choice.descriptionStyle = ms_fkafd;
        m_choice.text = translated("Kopie op aanvraag van de klant");
        printCopies = !ms_percopie;
        printHeader = ms_hdfak;
        const QString kind = parameter(1).toString();
        if (kind == "F" || kind == "K") {
            // Document numbers are looked up with their leading zeros, so a short number such as
            // "1" has to be padded before the search.
            const QString number = NullLead(parameter(2).toString(), documentNumberDigits);
            if (const auto header = find(F_fhhpx::code, kind, number)) {
                m_kind = kind;
                van = tot = number;
                // A header whose customer no longer exists falls back to the formula flag of an
                // empty customer record instead of failing.
                m_choice.formula = find(Klpx::code, header->fhh_klt).value_or(Klpx()).kl_form;
            } else {
                Dsp_Message(translated("Onbekende factuur"));
            }
        }
        return tmqprintform::initvar();
    }

    // The lambdas keep a reference to `value` and read m_kind when they run, so one field serves
    // both kinds. Pass a member such as van or tot, never a local variable, which would be gone by
    // the time they are called.
    tmqkeyinput& number(const QString& invoice, const QString& creditNote, QString& value)
    {
        // Invoices and credit notes are numbered apart: the kind chosen decides whose numbers the field knows.
        return key(invoice, value, F_fhhpx::invoice_lookup)
            .switches([this, &value] {
                return std::pair<Lookup, Binding>(credit() ? F_fhhpx::creditnote_lookup : F_fhhpx::invoice_lookup,
                                                  value);
            })
            .captionFrom([this, creditNote, invoice] { return credit() ? creditNote : invoice; })
            .mask(QString(documentNumberDigits, u'9'))
            .filter([this] { return col(&F_fhhpx::fhh_doc) == m_kind; });
    }

    Layout selectie() override
    {
        return Column{
            choice("Soort", m_kind, {{"F", "Factuur"}, {"K", "Kredietnota"}}).named("cbxSoort").changed([this] {
                // A number picked for one kind would point to a different document, or to none,
                // under the other kind, so both ends are emptied.
                return van.clear(), tot.clear(), true;
            }),
            number("Van factuur", "Van kredietnota", van).named("keyVan").changed([this] { return chosen(); }),
            number("Tot factuur", "Tot kredietnota", tot).named("keyTot"),
            options(
                "$_term.afdrukken", m_choice.descriptionStyle,
                {{1, "Omschrijving afdrukken"}, {2, "Artikelcode afdrukken"}, {3, "Omschrijving + Artcode afdruk."}})
                .named("opgAfdArt"),
            check("'Voor waar en ..'", m_choice.formula).named("chkFormule"),
            field("Afdrukken tekst", m_choice.text).named("txtTekst"),
        };
    }

    bool chosen()
    {
        if (const auto header = find(F_fhhpx::code, m_kind, van)) {
            if (const auto customer = find(Klpx::code, header->fhh_klt)) {
                m_choice.formula = customer->kl_form;
                if (customer->kl_t == "F")
                    m_choice.text = translated("F", "Kopie op aanvraag van de klant");
            }
        }
        // One document is the usual starting point: picking 120 as first number makes the range
        // 120 to 120, and a higher last number is entered afterwards. Changing the first number
        // again overwrites that last number.
        tot = van;
        return true;
    }

    /// Until a document of the range reached the print, so that the clerk can put the range right.
    bool staysOpen() const override { return !m_reachedPrint; }

    void Command1() override
    {
        m_reachedPrint = false;
        const qint64 from = van.toLongLong();
        // A last number below the first prints just the first: 120 to 115 becomes 120 to 120.
        // Empty or non-numeric text converts to 0, and the test below looks at tot itself because
        // the maximum would hide that zero.
        const qint64 to = std::max(from, tot.toLongLong());
        if (from == 0 || tot.toLongLong() == 0) {
            Dsp_Message(translated("Gelieve eerst de nummers in te geven!"));
            return;
        }
        for (qint64 number = from; number <= to; ++number) {
            const QString document = NullLead(number, documentNumberDigits);
            std::optional<ReportData> data;
            // A refusal concerns one document only: its message is shown and the loop goes on with
            // the next number. A number for which no report comes back is passed over without a
            // message.
            try {
                // The language flag is set on a copy for this document, so m_choice keeps just
                // what the user chose. Whether the text is still a proposed one is judged from the
                // field's content at this moment.
                ReprintChoice choice = m_choice;
                choice.textInDocumentLanguage = isProposedCopyText(m_choice.text);
                data = reprintReport(m_kind, document, choice);
            } catch (const Error& refused) {
                Dsp_Message(QString::fromUtf8(refused.what()));
                continue;
            }
            if (!data)
                continue;
            // Documents in one range can differ in language, so it is taken from each report in
            // turn, and before the attachment name, which is built from it.
            reportLanguage = data->variable("Taal").text();
            bijlage_naam = documentFileName(m_kind, document, reportLanguage);
            m_reachedPrint = true;
            const QString customer = find(F_fhhpx::code, m_kind, document).value_or(F_fhhpx()).fhh_klt;
            // The document is marked only when print() returns true and the output went to the
            // printer; any other output type leaves it unmarked.
            if (print(*data, {.klt = customer}) && output_type == Output::Printer)
                markReprinted(m_kind, document);
        }
    }
};

/// "Historiek facturen": the lines of posted documents of a customer, project, description or reference.
class HistoryListForm final : public tmqprintform {
public:
    HistoryListForm() : tmqprintform("Historiek facturen")
    {
        rename(forms::prthist);
        rapport = "histor";
        bestandscode = "LST";
        sluiten = false;
        publish("sel_dat", m_selection.from);
        publish("sel_grc", sel_grc);
        publish("sel_art", sel_art);
    }

private:
    // Proposes a period that starts 365 days before the day on which the form is created.
    HistorySelection m_selection{.from = today() - 365};
    QString sel_grc = QString(3, ' ');
    QString sel_art = QString(25, ' ');

    // The selection fields edit m_selection directly, but the article option edits the shared
    // sysvar setting. Command1 copies that setting into the selection, and unload saves it.
    Layout selectie() override
    {
        return Column{
            field("Vanaf datum", m_selection.from).named("txtDatum"),
            key("$_term.grond", m_selection.project, Grond::lookup).named("keyGrond").allowinvalidinput(),
            key("Klant", m_selection.customer, Klpx::lookup).named("keyKlant"),
            field("Omschrijving", m_selection.description).named("txtOmschrijving"),
            field("Referentie", m_selection.reference).named("txtReferentie"),
            options(
                "Artikel", sysvar.sel_afdrukartikel_omschrijving,
                {{1, "Omschrijving afdrukken"}, {2, "Artikelcode afdrukken"}, {3, "Artcode + Omschrijving  afdrukken"}})
                .named("opgArtikel"),
        };
    }

    void Command1() override
    {
        if (m_selection.isEmpty()) {
            Dsp_Message(translated("Gelieve een selectie in te geven"));
            return;
        }
        // Copied at each run, because the option on the screen changes sysvar and not m_selection;
        // without this the list would keep the style of an earlier run.
        m_selection.articleStyle = sysvar.sel_afdrukartikel_omschrijving;
        // A list of lines, of one customer or of many: the user says whom it is mailed to.
        print(historyList(m_selection), {});
    }

    void unload() override
    {
        // Saves the article option when the form unloads, whether or not a list was printed.
        sysvar.save();
        tmqprintform::unload();
    }
};

} // namespace

void registerHistoryForms()
{
    // The values follow the order that initvar reads: first the kind, then the number with its
    // leading zeros.
    registerForm<ReprintForm>(forms::prtherfk, {"F", "00000001"});
    registerForm<HistoryListForm>(forms::prthist);
    registerSearch(forms::serfact2, [] {
        // Number and name each come with an index to order by, while date and reference are given
        // none.
        return ColumnSearch{.caption = "Opzoeken historiek facturen",
                            .index = F_fhhpx::code,
                            .regfrm = "SRFAC2",
                            .columns = {column(&F_fhhpx::fhh_nr).order(F_fhhpx::code).nullleadpos(documentNumberDigits),
                                        column(&F_fhhpx::fhh_naam).order(F_fhhpx::naam), column(&F_fhhpx::fhh_dat),
                                        column(&F_fhhpx::fhh_ref)}};
    });
}

} // namespace quendral
