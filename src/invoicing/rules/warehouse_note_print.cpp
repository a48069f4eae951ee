/*
 * Gathers the order lines of one warehouse note into an in-memory table and hands them to the
 * report in picking order, with the note, its customer and the stock total beside them. Each line
 * is looked up against its article and its order; a record that is not found leaves blanks and
 * does not drop the line. Marking the note as printed is a separate call that writes to the
 * database, so building the report data leaves the note unmarked.
 */
#include "invoicing/rules/warehouse_note_print.h"

#include "invoicing/rules/report_rows.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "platform/db/memory_table.h"
#include "schema/f_arpx.h"
#include "schema/f_dopx.h"
#include "schema/f_hopx.h"
#include "schema/f_kapx.h"
#include "schema/f_magpx.h"
#include "schema/klpx.h"
#include "schema/ldpx.h"
#include "schema/nrpx.h"

namespace quendral {
namespace {

// The rows are added by position, so a column added, dropped or moved here needs the same change
// in the add below.
const char* const rowColumns = R"(
  fk_det text(6)
  fk_taal text(1)
  fk_gro text(3)
  fk_art text(25)
  fk_afdpr logical
  fk_btw text(1)
  fk_kort decimal(5,2)
  fk_doms text(200)
  fk_aant decimal(12,2)
  fk_vke text(4)
  fk_prijs decimal(13,3)
  fk_magazijn text(20)
  fk_voorr decimal(8,0)
  fk_reflev text(20)
  fk_order text(8)
  fk_lanaam text(40)
  fk_lastraat text(40)
  fk_lawpl text(60)
  fk_laopm text(50)
  index pick (fk_magazijn, fk_art)
)";

} // namespace

std::optional<ReportData> warehouseNoteReportData(const QString& number)
{
    const auto note = find(F_magpx::code, number);
    if (!note)
        return std::nullopt;
    const Klpx customer = find(Klpx::code, note->mg_klt).value_or(Klpx());
    const MemoryTable rows("fakt", rowColumns);
    Decimal stock;
    for (const F_dopx& line : Cursor(F_dopx::magbon).range(number)) {
        const auto article = find(F_arpx::code, line.do_grc, line.do_art);
        if (article)
            stock += article->ar_vor;
        F_kapx address;
        // An order without a delivery address code, or with one that is not found, leaves the
        // address columns blank.
        if (const auto order = find(F_hopx::code, line.do_nr); order && !order->ho_levad.isEmpty())
            address = find(F_kapx::adres, order->ho_klt, order->ho_levad).value_or(F_kapx());
        // The outer trim drops the joining space when the postal code or the town is empty: "" and
        // "Gent" give "Gent".
        rows.add({line.do_det, customer.kl_t, line.do_grc, line.do_art, true, line.do_btw, line.do_kort,
                  line.do_oms.trimmed(), line.do_nulev, line.do_vke, line.do_vkp, line.do_magazijn,
                  article ? article->ar_vor : Decimal(), article ? article->ar_fabcode : QString(), line.do_nr,
                  address.ka_nam, address.ka_str, (address.ka_pnr.trimmed() + " " + address.ka_gem.trimmed()).trimmed(),
                  address.ka_opm});
    }
    ReportData data(Cursor<Row>(rows.index("pick")));
    data.with("f_magpx", *note)
        .with("klpx", customer)
        .with("nrpx", rowOrBlank(Nrpx::master, "ORD"))
        .with("ldpx", rowOrBlank(Ldpx::code, customer.kl_lnd))
        .set("MagNr", number)
        .set("AfdDat", today())
        .set("TotVoorraad", stock);
    return data;
}

void markWarehouseNotePrinted(const QString& number)
{
    if (auto note = find(F_magpx::code, number)) {
        note->mg_afd = "*";
        update(*note);
    }
}

} // namespace quendral
