// The list of the delivery notes that are not invoiced yet, and the parcel labels of a note.

#include "invoicing/form_names.h"
#include "invoicing/notes/delivery_notes.h"
#include "invoicing/rules/document_number.h"
#include "invoicing/rules/note_lines.h"
#include "invoicing/rules/report_rows.h"
#include "lib/text/text.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/memory_table.h"
#include "printing/print_forms.h"
#include "schema/f_dlpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_kapx.h"
#include "schema/klpx.h"

namespace quendral {
namespace {

// The rows are added by position, so the order here must match the values passed to rows.add in
// rows(). A column added here needs its value at the same place there.
const char* const openNoteColumns = R"(
  vo_nrl text(8) "Nummer"
  vo_dat date "Datum"
  vo_klt text(6) "Klant"
  vo_naam text(40) "Naam"
  vo_ref text(50) "Ref. klant"
  vo_mnt text(6) "Munt"
  vo_totaal decimal(14,2) "Totaal excl."
)";

/// A note stays until it is invoiced, so every note that exists is open. By customer, for one or for all.
class OpenNotesList final : public tmqmultiprint {
public:
    OpenNotesList() : tmqmultiprint("Lijst open leveringsbons")
    {
        rename(forms::levbon_openstaand_print);
        lists = {{"Open leveringsbons", "levbon_openstaand"}};
    }

private:
    QString sel_klant;
    Date sel_vandat, sel_totdat;

    Layout selectie() override
    {
        return Column{key("Klant", sel_klant, Klpx::lookup).named("keyKlant"),
                      field("Vanaf datum", sel_vandat).named("txtVanDatum"),
                      field("Tot datum", sel_totdat).named("txtTotDatum")};
    }

    // Walks the notes through the customer index, drops those outside the dates and adds one row
    // per note, so the rows arrive grouped by customer.
    ReportData rows() override
    {
        const MemoryTable rows("vzn_open", openNoteColumns);
        // A chosen customer becomes the prefix of the index, so that only that customer's notes
        // are read; a blank one walks the whole index.
        auto notes = isBlank(sel_klant) ? Cursor(F_hlpx::klant) : Cursor(F_hlpx::klant).prefix({sel_klant});
        for (const F_hlpx& note : notes) {
            // Both dates are inclusive and an empty one leaves its side open. With 1 March and 31
            // March, notes dated on either day stay; with only 1 March, everything from that day
            // on stays.
            if ((!sel_vandat.isEmpty() && note.hl_dat < sel_vandat) ||
                (!sel_totdat.isEmpty() && note.hl_dat > sel_totdat))
                continue;
            // The total is worked out from the note's lines on each run, which costs one read of
            // the lines per listed note. The date test comes first, so skipped notes do not cost
            // that read.
            const Decimal total = noteTotal(Cursor(F_dlpx::code).prefix({note.hl_nrl}).all());
            rows.add({note.hl_nrl, note.hl_dat, note.hl_klt, note.hl_naam, note.hl_ref, note.hl_mnt, total});
        }
        return ReportData(rows);
    }
};

// Filled by position in Command1: first the number of this parcel, then the number of parcels in
// all.
const char* const parcelColumns = R"(
  cd_colli integer(5) "Colli"
  cd_van integer(5) "Van"
)";

/// One label for each parcel of a note, with its customer and where it goes.
class ParcelLabels final : public tmqprintform {
public:
    ParcelLabels() : tmqprintform("Afdruk colli documenten")
    {
        rename(forms::levbon_collidoc_print);
        rapport = "levbon_collidoc";
        bestandscode = "LVB";
        directcloseparameter = true;
        allowemail = false;
        digitaal_archief_niet_aanmaken = true;
    }

private:
    QString sel_nummer;

    bool initvar() override
    {
        sel_nummer = givenDocumentNumber(parameter(1));
        return tmqprintform::initvar();
    }

    Layout selectie() override
    {
        // The mask is a row of nines, one for each digit of a document number, so its length
        // follows documentNumberDigits.
        return key("Leveringsbon", sel_nummer, F_hlpx::lookup)
            .named("keyNummer")
            .mask(QString(documentNumberDigits, u'9'));
    }

    void Command1() override
    {
        // A number that matches no note ends the command without printing and without a message.
        const auto note = find(F_hlpx::code, sel_nummer);
        if (!note)
            return;
        // A note without a parcel count still gets one label. With hl_colli 3 the rows are 1/3,
        // 2/3 and 3/3; with 0 there is the single row 1/1.
        const int parcels = std::max(note->hl_colli, 1);
        const MemoryTable rows("colli", parcelColumns);
        for (int parcel = 1; parcel <= parcels; ++parcel)
            rows.add({parcel, parcels});
        ReportData data(rows);
        // The label rows carry only the counts; the note, its customer and the delivery address go
        // along as separate sets under their table names. The address is looked up by customer and
        // hl_levad together.
        data.with("f_hlpx", *note)
            .with("klpx", rowOrBlank(Klpx::code, note->hl_klt))
            .with("f_kapx", rowOrBlank(F_kapx::adres, note->hl_klt, note->hl_levad));
        print(data, {.klt = note->hl_klt});
    }
};

} // namespace

void registerNoteLists()
{
    registerForm<OpenNotesList>(forms::levbon_openstaand_print);
    registerForm(forms::levbon_collidoc_print, [] { return std::make_unique<ParcelLabels>(); }, {"00000001"});
}

} // namespace quendral
