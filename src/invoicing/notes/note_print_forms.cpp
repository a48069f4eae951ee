// The prints of delivery notes: "prtlvb", and the older "prtlvb_old" that sites with their own layouts kept.

#include "invoicing/form_names.h"
#include "invoicing/notes/delivery_notes.h"
#include "invoicing/rules/document_number.h"
#include "invoicing/rules/note_print.h"
#include "lib/archive/archive_log.h"
#include "lib/interaction/messages.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "printing/print_forms.h"
#include "schema/f_hlpx.h"
#include "schema/klpx.h"

namespace quendral {
namespace {

/// What sets the older print apart.
struct NotePrintTraits {
    FormRef name;
    // Read throughout NotePrint to pick between the two behaviours: mail, archive, copies, pro
    // forma, prices and the tooltip.
    bool older = false;
    QString proformaCaption;
    QString pricesCaption;
};

// Both trait objects live at namespace scope because NotePrint keeps only a reference to them; a
// temporary passed in their place would dangle.
const NotePrintTraits currentPrint{
    .name = forms::prtlvb, .proformaCaption = "Afdruk als Pro Forma", .pricesCaption = "Afdruk prijzen"};
const NotePrintTraits olderPrint{
    .name = forms::prtlvb_old, .older = true, .proformaCaption = "Pro forma", .pricesCaption = "Prijzen"};

// One class serves both prints. initvar fills the choices from settings, note and customer,
// selectie lets the user change them, and Command1 hands them to the report for each note in the
// range.
class NotePrint final : public tmqprintform {
public:
    explicit NotePrint(const NotePrintTraits& traits) : tmqprintform("Afdrukken Leveringsbons"), m_traits(traits)
    {
        rename(traits.name);
        rapport = "levbon";
        bestandscode = "LVB";
        directcloseparameter = true;
        // The older print neither offers mail nor makes a digital archive copy; the current one
        // does both.
        allowemail = !traits.older;
        digitaal_archief_niet_aanmaken = traits.older;
    }

private:
    const NotePrintTraits& m_traits;
    QString sel_vanfak, sel_totfak;
    // Shared by the whole run: set in initvar, bound to the selection fields, then passed
    // unchanged for every note in Command1.
    NotePrintChoices m_choices;
    // The header of the note being printed. Command1 sets it before each print, and
    // pelidor_logging uses its number to find the note.
    F_hlpx m_current;

    // The order matters: the settings come first as defaults, takeNote then overrides them from
    // the note and its customer, and a copy count given as parameter comes last. Without a
    // matching note the settings stand.
    bool initvar() override
    {
        // The older print runs the report once per copy where the current one leaves the copies to the printer.
        printCopies = m_traits.older ? !ms_percopie : ms_percopie;
        printHeader = ms_hdlvb;
        m_choices.older = m_traits.older;
        // Both ends of the range start at the given number, so that an unchanged selection prints
        // just that note.
        sel_vanfak = sel_totfak = givenDocumentNumber(parameter(1));
        m_choices.afdArt = ms_lvafd;
        m_choices.afdPr = ms_levbpr;
        if (const auto note = find(F_hlpx::code, sel_vanfak))
            takeNote(*note);
        // Only the current print takes its copies from the third parameter; the older one derives
        // them from the note in takeNote.
        if (!m_traits.older && !parameter(3).isEmpty())
            Copies = parameter(3).integer();
        return tmqprintform::initvar();
    }

    /// The note given at opening decides prices, pro forma and, on the older print, the copies of the whole range.
    void takeNote(const F_hlpx& note)
    {
        if (!m_traits.older)
            m_choices.pvProforma = note.hl_proforma;
        // A blank kl_vznpr keeps the price setting made in initvar. "G" turns prices off on both
        // prints. "B" sets afdBruto on both, with afdPr on for the current print and off for the
        // older one. Any other value turns afdPr on and afdBruto off.
        if (const auto customer = find(Klpx::code, note.hl_klt)) {
            m_choices.pvForm = customer->kl_form;
            if (!isBlank(customer->kl_vznpr)) {
                m_choices.afdPr =
                    m_traits.older ? customer->kl_vznpr != "G" && customer->kl_vznpr != "B" : customer->kl_vznpr != "G";
                m_choices.afdBruto = customer->kl_vznpr == "B";
            }
        }
        // One copy more than the count in hl_colli, or in hl_pal when hl_colli is zero: hl_colli 3
        // gives 4 copies, hl_colli 0 with hl_pal 2 gives 3. With both zero, Copies is left alone.
        if (m_traits.older && sysvar.lvbcopcol && (note.hl_colli != 0 || note.hl_pal != 0))
            Copies = (note.hl_colli != 0 ? note.hl_colli : note.hl_pal) + 1;
    }

    Layout selectie() override
    {
        return Column{
            key("Van leveringsbon", sel_vanfak, F_hlpx::lookup)
                .named("keyVan")
                .mask(QString(documentNumberDigits, u'9'))
                .changed([this] { return takeFormula(); }),
            key("Tot leveringsbon", sel_totfak, F_hlpx::lookup)
                .named("keyTot")
                .mask(QString(documentNumberDigits, u'9')),
            options(
                "", m_choices.afdArt,
                {{1, "Omschrijving afdrukken"}, {2, "Artikelcode afdrukken"}, {3, "Omschrijving + Artcode afdruk."}})
                .named("optAfdArt"),
            check("'Voor waar en ..'", m_choices.pvForm).named("chkFormule"),
            check(m_traits.proformaCaption, m_choices.pvProforma).named("chkProforma"),
            check(m_traits.pricesCaption, m_choices.afdPr)
                .named("chkPrijzen")
                .onlyIf(m_traits.older || !sysvar.levbon_copie2_prijzen),
        };
    }

    /// Where a mail of the note given at opening would go.
    QString outputToolTip() const override
    {
        // Goes by the number given at opening, not by the range on screen, so changing the
        // selection does not change this text.
        if (m_traits.older || parameter(1).isEmpty())
            return {};
        const auto note = find(F_hlpx::code, givenDocumentNumber(parameter(1)));
        const auto customer = note ? find(Klpx::code, note->hl_klt) : std::nullopt;
        if (!customer)
            return {};
        // The address in kl_email_rappels goes before the one in kl_email; the fixed text shows
        // only when both are blank.
        if (!isBlank(customer->kl_email_rappels))
            return customer->kl_email_rappels.trimmed();
        if (!isBlank(customer->kl_email))
            return customer->kl_email.trimmed();
        return "GEEN mailadres ingesteld";
    }

    // Runs when the first number changes and refreshes only pvForm; the price and pro forma
    // choices stay as they are. An unknown note or customer leaves pvForm unchanged too, and the
    // result is true in every case.
    bool takeFormula()
    {
        if (const auto note = find(F_hlpx::code, sel_vanfak))
            if (const auto customer = find(Klpx::code, note->hl_klt))
                m_choices.pvForm = customer->kl_form;
        return true;
    }

    void Command1() override
    {
        // The numbers are compared and counted as integers, so "00000012" becomes 12; NullLead
        // puts the leading zeros back before each lookup.
        const qint64 from = sel_vanfak.toLongLong();
        // An end below the start is raised to the start: from 12 to 5 prints only 12, as does an
        // end left blank.
        const qint64 to = std::max(from, sel_totfak.toLongLong());
        for (qint64 number = from; number <= to; ++number) {
            // A number in the range for which printedNote gives nothing is passed over silently,
            // so gaps do not stop the run.
            const auto note = printedNote(NullLead(number, documentNumberDigits), m_choices);
            if (!note)
                continue;
            // A refused note shows its reason and the run goes on with the next number.
            if (!note->refusal.isEmpty()) {
                Dsp_Message(note->refusal);
                continue;
            }
            // Must be set before print, since pelidor_logging works from this header and would
            // otherwise log the previous note.
            m_current = note->header;
            ReportData data = noteReportData(*note, m_choices);
            data.set("sel_vanfak", sel_vanfak).set("sel_totfak", sel_totfak);
            // Set anew for each note, because one range can hold notes in different languages.
            reportLanguage = note->taal;
            // Named as its title says, so that a file or mail of it is found by its number.
            bijlage_naam =
                translated(note->taal, m_choices.pvProforma ? "Pro forma" : "Leveringsbon") + " " + note->header.hl_nrl;
            print(data, {.klt = note->header.hl_klt});
        }
    }

    /// The first print of a note registers it in the archive log; later prints reuse its id and file name.
    bool pelidor_logging() override
    {
        // The note is read again instead of using the copy in m_current, so the archive id is the
        // one stored now and update writes back a fresh row.
        auto note = find(F_hlpx::code, m_current.hl_nrl);
        if (!note)
            return false;
        const QString known = note->hl_archief_id;
        const QString id =
            Update_Archief_Log("LVB", note->hl_nrl, note->hl_klt, note->hl_dat, QString(), Decimal(), known);
        sel_outputfile = id + ".pdf";
        // True only for a note that already had an id. A first print stores its new id and returns
        // false, as does a note that can no longer be found.
        if (!known.isEmpty())
            return true;
        // The id has to be saved with the note, or the next print would again pass a blank one and
        // could not reuse the file name.
        note->hl_archief_id = id;
        update(*note);
        return false;
    }
};

} // namespace

void registerNotePrints()
{
    // The same class is registered twice; only the traits passed in make the difference.
    registerForm(forms::prtlvb, [] { return std::make_unique<NotePrint>(currentPrint); }, {"00000001"});
    registerForm(forms::prtlvb_old, [] { return std::make_unique<NotePrint>(olderPrint); }, {"00000001"});
}

} // namespace quendral
