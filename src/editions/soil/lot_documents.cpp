// The Word documents of soil lots: letters merged with the data of one lot, filed in its folder.

#include "editions/soil/form_names.h"
#include "editions/soil/merge_records.h"
#include "editions/soil/rules/archive.h"
#include "editions/soil/soil_forms.h"
#include "lib/appl/appl.h"
#include "masterdata/form_names.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/grond_lot.h"
#include "schema/grond_lot_office_log.h"
#include "schema/prafvoer.h"
#include "schema/weeg.h"

#include <QFileInfo>

namespace quendral {
namespace {

/// Where a lot logs the letters merged for it.
const MergedDocumentLog<Grond_lot_office_log> lotLetterLog{
    &Grond_lot_office_log::gll_type,      &Grond_lot_office_log::gll_datasource, &Grond_lot_office_log::gll_document,
    &Grond_lot_office_log::gll_opmerking, &Grond_lot_office_log::gll_aanmaak,    &Grond_lot_office_log::gll_user};

/// "Documenten grondprojecten" of a lot.
class LotDocuments final : public tmqofficeautomation {
public:
    LotDocuments() : tmqofficeautomation("Documenten grondprojecten") { automation_code = "grondrecyclage"; }

private:
    // What the user chooses on the selection pages; select_data reads these fields when a letter
    // is merged. The product starts as that of the lot but can be changed without touching the
    // lot.
    QString sel_lot, sel_produkt_afvoer;
    Date sel_periode_van, sel_periode_tot;

    void initvar_user() override
    {
        tDatasources = {{"Lot", "Lot"}};
        // The first parameter is the lot on screen in the calling form. It goes through set_lot,
        // as a later choice does, so that the product is filled in from the start.
        sel_lot = parameter(1).text();
        set_lot(sel_lot);
    }

    Layout selection(const QString&) override
    {
        return Pages{
            Page{"$_term.gegevens",
                 key("Lot", sel_lot, Grond_lot::lookup).named("sel_lot").always().changed([this] { set_lot(sel_lot); }),
                 key("$_term.produkt", sel_produkt_afvoer, Prafvoer::lookup).named("sel_produkt_afvoer").always()},
            Page{"$_term.selecties", Across{field("$_term.periode", sel_periode_van).named("sel_periode_van").always(),
                                            field("tot", sel_periode_tot).named("sel_periode_tot").always()}}}
            .named("frameSelectie");
    }

    // An unknown code leaves the earlier product in place. The form is refreshed in either case.
    void set_lot(const QString& code)
    {
        if (const auto lot = find(Grond_lot::code, code))
            sel_produkt_afvoer = lot->gl_produkt;
        refreshform();
    }

    // Yields one record for the chosen lot, and none for another data source. A lot or product
    // that is not found becomes an empty record, so its merge fields come out blank and the letter
    // can still be made.
    MergeRecords select_data(const QString& datasource) override
    {
        if (datasource != "Lot")
            return {};
        const Grond_lot lot = find(Grond_lot::code, sel_lot).value_or(Grond_lot());
        const Prafvoer product = find(Prafvoer::code, sel_produkt_afvoer).value_or(Prafvoer());
        // The period counts only with both ends filled. With just a start date the weighings are
        // not filtered at all.
        const bool period = !sel_periode_van.isEmpty() && !sel_periode_tot.isEmpty();
        std::vector<Weeg> weighings;
        for (const Weeg& wg : Cursor(Weeg::grondlot).range(sel_lot)) {
            // Both bounds are inclusive: from 1 to 31 March takes in weighings dated on either
            // day.
            if (!period || (wg.wg_wg1adat >= sel_periode_van && wg.wg_wg1adat <= sel_periode_tot))
                weighings.push_back(wg);
        }
        // The list holds the weighings of the lot whatever their kind; the choice of Afvoer is
        // made here, for the dates as well as the weight.
        const KindTotals out = totalsOf(weighings, Soort::Afvoer);
        MergeRecord r;
        r.date("Datum", today());
        r.text("Gebruiker", 3, appl.user);
        r.text("lot_code", 10, lot.gl_code);
        r.text("lot_oms", 30, lot.gl_omschrijving);
        r.number("lot_hoeveelheid", 9, 2, lot.gl_hoeveelheid);
        r.text("lot_prcode", 20, product.av_code);
        r.text("lot_proms", 40, product.av_oms);
        r.date("af_1stdat", out.first);
        r.date("af_lstdat", out.last);
        r.text("af_gewicht", 12, weightText(out.kg));
        // Left empty unless both ends were given, so that a letter does not state a period that
        // was not applied to its figures.
        r.date("wg_datvan", period ? sel_periode_van : Date());
        r.date("wg_dattot", period ? sel_periode_tot : Date());
        return r.done();
    }

    // The folder follows the lot chosen on the page, which may differ from the one the form was
    // opened with.
    QString select_merge_name(const QString&, const OfficeDocument& document) override
    {
        return mergedDocumentPath(lotFolder(get_automation_archief_path(), sel_lot), document);
    }

    // Sets the owner here, because lotLetterLog has no pointer to the lot's code; the shared
    // function gets the rest of the fields through that table of pointers.
    void document_log(const QString& datasource, const QString& file, DocumentMode mode, const QString& remark) override
    {
        Grond_lot_office_log row;
        row.gll_code = sel_lot;
        logMergedDocument(row, lotLetterLog, datasource, file, mode, remark);
    }
};

} // namespace

void registerLotDocuments()
{
    // The two values stand in the order of the parameters that LotForm passes: the lot's code,
    // then the archive folder.
    registerForm<LotDocuments>(forms::grondrecyclage_lot_documenten, {"LOT1", "@DocumentArchief"});
}

} // namespace quendral
