/*
 * Binds command names to the procedures behind them. Procedures that need no input here are
 * registered as they are; the others get a lambda that asks for a code or a confirmation, calls
 * the procedure and reports the outcome. The helpers above the registration hold the dialogues
 * that several commands share: one for customers, one for warehouse notes, and one for the order
 * lists of projects and offers, which share a table of lines.
 */
#include "invoicing/procedures/maintenance_commands.h"

#include "invoicing/procedures/customer_orders.h"
#include "invoicing/procedures/day_values.h"
#include "invoicing/procedures/master_imports.h"
#include "invoicing/procedures/return_to_credit.h"
#include "invoicing/procedures/sample_invoices.h"
#include "invoicing/procedures/warehouse_notes.h"
#include "invoicing/rules/document_lines.h"
#include "invoicing/rules/document_number.h"
#include "lib/articles/cost_prices.h"
#include "lib/articles/projects.h"
#include "lib/interaction/messages.h"
#include "lib/interaction/prompts.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/f_arpx.h"
#include "schema/f_ofhpx.h"
#include "schema/f_papx.h"
#include "schema/f_pjhpx.h"
#include "ui/form/commands.h"

namespace quendral {
namespace {

// Codes are padded to this width before they are looked up, so a typed 120 becomes 000120.
constexpr int customerDigits = 6;
/// Asks for a code and pads it with zeros; empty when the user cancels.
QString askCode(const QString& caption, const QString& label, int digits)
{
    // The empty answer is returned before the padding, so that callers can tell a cancelled prompt
    // from a code.
    const QString typed = tmqInputBox(translated(caption), translated(label)).trimmed();
    return typed.isEmpty() ? QString() : NullLead(typed, digits);
}

// An empty list is reported as nothing made, so a caller that wants silence must not call this at
// all.
void reportMade(const QStringList& numbers)
{
    Dsp_Message(numbers.isEmpty() ? translated("Er werd niets aangemaakt")
                                  : translated("Aangemaakt: %1").arg(numbers.join(", ")));
}

/// A procedure that has nothing to do for the customer says so itself, and gives nothing to report.
void forCustomer(std::optional<QStringList> (*procedure)(const QString&), const QString& caption)
{
    // Two different outcomes: nullopt stays silent because the procedure has already spoken, while
    // an empty list, as after a No, is reported as nothing made.
    if (const QString customer = askCode(caption, "Code klant", customerDigits); !customer.isEmpty())
        if (const auto made = procedure(customer))
            reportMade(*made);
}

void forWarehouseNote(QString (*procedure)(const QString&), const QString& caption)
{
    if (const QString note = askCode(caption, "Magazijnbon", documentNumberDigits); !note.isEmpty()) {
        const QString made = procedure(note);
        // These procedures give a single number. An empty one must become an empty list, as a list
        // holding an empty text would be reported as something made.
        reportMade(made.isEmpty() ? QStringList() : QStringList{made});
    }
}

constexpr int projectDigits = 8;

/// The last line code of a project's or an offer's order list, from which Bestel goes on numbering.
int lastOrderLine(const QString& number)
{
    const auto last = Cursor(F_papx::code).prefix({number}).lastRecord();
    return last ? last->pa_code.toInt() : 0;
}

/// Asks for an article, as its group and code, whose composition is exploded, and its quantity. Empty when the user
/// cancels or the article has no composition, which is said.
std::optional<std::pair<QString, Decimal>> askComposition(const QString& caption)
{
    // Kept untrimmed because group and code are split by position. Were the group width 4, "AB",
    // two spaces and "X1" would give group "AB" and code "X1"; a short group must therefore be
    // filled out with spaces.
    const QString typed = tmqInputBox(translated(caption), translated("Artikel (groep en code)")).toUpper();
    if (typed.trimmed().isEmpty())
        return {};
    const auto article =
        find(F_arpx::arcod, typed.left(articleGroupWidth).trimmed(), typed.mid(articleGroupWidth).trimmed());
    if (!article || isBlank(article->ar_link)) {
        Dsp_Message(translated("Dit artikel heeft geen samenstelling"), MessageKind::Warning);
        return {};
    }
    // The prompt proposes 1. An answer that does not parse as a number ends the command without a
    // message.
    const auto quantity = Decimal::parse(tmqInputBox(translated(caption), translated("Aantal"), "1").trimmed());
    if (!quantity)
        return {};
    return std::pair(article->ar_link, *quantity);
}

// Header ties the index to the procedure, so a project procedure cannot be combined with the offer
// index. The header is checked before the article is asked for, which spares the user two
// questions for a number that does not exist.
template <class Header>
void orderFor(const IndexOf<Header>& index, void (*procedure)(const Header&, const QString&, int&, Decimal),
              const QString& caption, const QString& label)
{
    const QString number = askCode(caption, label, projectDigits);
    if (number.isEmpty())
        return;
    const auto header = find(index, number);
    if (!header) {
        Dsp_Message(translated("Onbestaand nummer %1").arg(number), MessageKind::Warning);
        return;
    }
    if (const auto composition = askComposition(caption)) {
        // Read after the last question, just before it is used, so lines added while the prompts
        // were open are counted. The procedure takes the counter by reference and can move it on;
        // its final value is not needed here.
        int counter = lastOrderLine(number);
        procedure(*header, composition->first, counter, composition->second);
        Dsp_Message(translated("De bestellijst is bijgewerkt"));
    }
}

} // namespace

// The command names are the keys by which the procedures are started, so renaming one breaks
// whatever calls it by that name.
void registerProcedureCommands()
{
    registerCommand("ordervzn", [] { forCustomer(OrderVzn, "Leveringsbons van alle orders van een klant"); });
    registerCommand("orderfakt", [] { forCustomer(OrderFakt, "Facturen van alle orders van een klant"); });
    registerCommand("magbon", [] { forWarehouseNote(MagBon, "Magazijnbon naar leveringsbon"); });
    registerCommand("magfak", [] { forWarehouseNote(MagFak, "Magazijnbon naar factuur"); });
    registerCommand("leesklant", LeesKlant);
    registerCommand("leeslev", LeesLev);
    registerCommand("leesart", LeesArt);
    registerCommand("klthxn", KltHXN);
    registerCommand("kltwendaal", KltWendaal);
    registerCommand("renumlevart", RenumLevArt);
    registerCommand("madel", Madel);
    registerCommand("bestel", [] { orderFor(F_pjhpx::code, Bestel, "Bestellijst project", "Project nr"); });
    registerCommand("offbestel", [] { orderFor(F_ofhpx::ofcod, OffBestel, "Bestellijst offerte", "Offerte nr"); });
    registerCommand("berverbr", [] {
        const QString caption = "Voorzien verbruik project";
        if (const QString project = askCode(caption, "Project nr", projectDigits); !project.isEmpty())
            if (const auto composition = askComposition(caption)) {
                // Takes the composition and its quantity first and the project last. Unlike
                // orderFor(), nothing here looks up the project beforehand.
                BerVerbr(composition->first, composition->second, project);
                Dsp_Message(translated("Het voorziene verbruik is bijgewerkt"));
            }
    });
    registerCommand("pjverbr", [] { PjVerbr(askCode("Materiaalverbruik", "Project nr", projectDigits)); });
    registerCommand("pjafsluit", [] {
        // The message appears only when PjAfSluit() reports success; after a false this command
        // adds nothing.
        if (const QString project = askCode("Project afsluiten", "Project nr", projectDigits); !project.isEmpty())
            if (PjAfSluit(project))
                Dsp_Message(translated("Het project is afgesloten"));
    });
    registerCommand("copybest", [] {
        // An empty result means no copy was made, and nothing is reported for it.
        if (const QString order = askCode("Bestelling kopiëren", "Bestelling", projectDigits); !order.isEmpty())
            if (const QString made = CopyBest(order); !made.isEmpty())
                reportMade({made});
    });
    // Works on all articles, hence the question first. A false result is shown as an interrupted
    // run.
    registerCommand("updateprijzen", [] {
        if (confirm(translated("Wenst u de prijzen van alle artikels te herberekenen ?")))
            Dsp_Message(UpdatePrijzen() ? translated("De prijzen zijn herberekend")
                                        : translated("De herberekening werd onderbroken"));
    });
    registerCommand("seteh", [] {
        if (confirm(translated("Wenst u de eenheden van alle artikels in alle talen te zetten ?"))) {
            SetEH();
            Dsp_Message(translated("De eenheden van de artikels zijn bijgewerkt"));
        }
    });
    registerCommand("createfact", [] {
        // The count is wrapped in a list of one text, so 12 reads "Aangemaakt: 12 facturen". As
        // that list is never empty, a count of 0 is shown as a number too.
        if (confirm(translated("Wenst u de voorbeeldfacturen 500 tot 3500 aan te maken ?")))
            reportMade({translated("%1 facturen").arg(CreateFact())});
    });
    registerCommand("updorddet", [] {
        if (confirm(translated("Wenst u de klant van elk order in zijn lijnen te zetten ?"))) {
            UpdOrdDet();
            Dsp_Message(translated("De orderlijnen zijn bijgewerkt"));
        }
    });
}

} // namespace quendral
