// The soil edition's record card, consultation and its filter, and the status codes of soil projects.

#include "editions/soil/form_names.h"
#include "editions/soil/rules/soil_rules.h"
#include "editions/soil/soil_forms.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/expr/expression.h"
#include "schema/grond_lot.h"
#include "schema/grond_samenvoegproject.h"
#include "schema/grond_status.h"
#include "ui/data_forms.h"
#include "ui/search/column_search.h"
#include "weighing/card/tmqweegfiche.h"
#include "weighing/consultation/consultations.h"
#include "weighing/consultation/tmqweeg_consultatie.h"
#include "weighing/filters/tmqweeg_consultatie_filter.h"
#include "weighing/form_names.h"
#include "weighing/rules/stock/soil.h"

namespace quendral {
namespace {

/// The card with the merge project, its storage place and the lot; the merge project's municipalities hold here too.
class SoilCard final : public tmqweegfiche_qerna {
    // The merge project and storage place are left out where isMorandeel() holds, so the lot
    // choice is then the one input added. The storage places are read for the merge project now in
    // the record, and dependsOn ties the list to that value: a storage place is a detail code
    // within one merge project and means nothing without it.
    Layout layout() override
    {
        fill(Places::afterProduct,
             Column{key(r.wg_samenvoegproject, Grond_samenvoegproject::lookup)
                        .named("keySamenvoegproject")
                        .onlyIf(!isMorandeel()),
                    choice(r.wg_stockageplaats, [this] { return storagePlaces(r.wg_samenvoegproject); })
                        .named("cbxStockageplaats")
                        .dependsOn([this] { return Value(r.wg_samenvoegproject); })
                        .allowEmpty()
                        .onlyIf(!isMorandeel()),
                    choice("$_term.lot", r.wg_grond_lot, rowsOf(&Grond_lot::gl_code, &Grond_lot::gl_omschrijving))
                        .named("cbxGrondLot")
                        .allowEmpty()});
        return tmqweegfiche_qerna::layout();
    }

    // The general checks of the base class go first and their refusal wins. The merge project is
    // judged when they pass, and its answer is then the result; an empty string means that nothing
    // is refused.
    QString controledata() override
    {
        const QString refusal = tmqweegfiche_qerna::controledata();
        if (!refusal.isEmpty()) {
            // The merge project check is not reached on this path, so a region that the record
            // already held is emptied instead of staying beside a refused record.
            r.wg_samenvoegproject_regio.clear();
            return refusal;
        }
        return mergeProjectRefusal(r, false);
    }
};

Consultation soilConsultation()
{
    // Starts from the standard columns and appends, so the merge project and the lot come after
    // them.
    Consultation consultation = standardConsultation();
    consultation.columns.push_back(column("SamenvoegProject", [](const Weeg& wg) {
                                       return SamenvoegProjectInfo(wg.wg_samenvoegproject, wg.wg_stockageplaats);
                                   }).width(30));
    consultation.columns.push_back(column(&Weeg::wg_grond_lot));
    return consultation;
}

/// The filter of the Qerna line, and the merge project, storage place and lot of the weighings.
class SoilFilter final : public tmqweeg_consultatie_filter_qerna {
    static constexpr int descriptionRoom = 12;
    // Filled by the inputs of editionInputs() and read back by make_query_user(); a blank one sets
    // no condition.
    QString sel_samenvoegproject, sel_stockageplaats, sel_lot;

    Layout editionInputs() override
    {
        return Column{
            tmqweeg_consultatie_filter_qerna::editionInputs(),
            key("Samenvoegproject", sel_samenvoegproject, Grond_samenvoegproject::lookup)
                .named("sel_samenvoegproject")
                .descriptionWidth(descriptionRoom),
            choice("Stockageplaats", sel_stockageplaats, [this] { return storagePlaces(sel_samenvoegproject); })
                .named("sel_stockageplaats")
                .dependsOn([this] { return Value(sel_samenvoegproject); })
                .allowEmpty(),
            key("$_term.lot", sel_lot, Grond_lot::lookup).named("sel_lot").descriptionWidth(descriptionRoom)};
    }

    // Joins the conditions with AND. With a merge project and a lot chosen but no storage place,
    // the result is the base query, then the wg_samenvoegproject term, then the wg_grond_lot term.
    QString make_query_user(const QString& expression) override
    {
        QString query = tmqweeg_consultatie_filter_qerna::make_query_user(expression);
        // When the base class adds nothing, the expression passed in must still hold, so it takes
        // the place of the empty query.
        if (query.isEmpty())
            query = expression;
        QStringList terms{query};
        if (!isBlank(sel_samenvoegproject))
            terms << "wg_samenvoegproject == " + literal(sel_samenvoegproject);
        // A storage place counts only together with its merge project, since the same detail code
        // can occur under another one. A place left over after the merge project was blanked is
        // thus ignored.
        if (!isBlank(sel_samenvoegproject) && !isBlank(sel_stockageplaats))
            terms << "wg_stockageplaats == " + literal(sel_stockageplaats);
        if (!isBlank(sel_lot))
            terms << "wg_grond_lot == " + literal(sel_lot);
        // Without this, an empty query and an empty expression would leave a result that starts
        // with " AND ".
        terms.removeAll(QString());
        return terms.join(" AND ");
    }
};

/// "Statuscodes gronden".
class SoilStatusForm final : public tmqdataform {
public:
    SoilStatusForm() : tmqdataform("Statuscodes gronden", Grond_status::lookup) {}

private:
    // Bound after the base class is constructed, as members are initialised after bases; layout()
    // works on this same record.
    Grond_status& r = bind<Grond_status>();

    Layout layout() override { return Column{masterKey(r.gs_code), field(r.gs_omschrijving)}; }
};

} // namespace

void registerSoilRecords()
{
    registerForm<SoilCard>(forms::grondrecyclage_weeg_fiche);
    // The consultation is built inside the factory, so its columns are put together anew for each
    // form that the factory makes.
    registerForm(forms::grondrecyclage_weeg_consultatie,
                 [] { return std::make_unique<tmqweeg_consultatie>(soilConsultation()); });
    registerForm<SoilFilter>(forms::grondrecyclage_weeg_consultatie_filter);
    registerForm<SoilStatusForm>(forms::grondrecyclage_grond_status);
    // Both columns name an index to order by, the code and the description; the search itself
    // starts from the code index.
    registerSearch(forms::grondrecyclage_grond_status_search, [] {
        return ColumnSearch{.caption = "Opzoeken status gronden",
                            .index = Grond_status::code,
                            .regfrm = "GRST",
                            .columns = {column(&Grond_status::gs_code).order(Grond_status::code),
                                        column(&Grond_status::gs_omschrijving).order(Grond_status::oms).width(30)}};
    });
}

} // namespace quendral
