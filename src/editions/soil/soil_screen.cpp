// The weighing screen of the soil-recycling edition: merge projects and their storage places for deliveries, soil lots
// for removals.

#include "editions/soil/form_names.h"
#include "editions/soil/rules/soil_rules.h"
#include "editions/soil/soil_forms.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/codes/weighing.h"
#include "schema/grond.h"
#include "schema/grond_lot.h"
#include "schema/grond_loten.h"
#include "schema/grond_samenvoegproject.h"
#include "schema/grond_samenvoegproject_stockageplaatsen.h"
#include "schema/prafvoer.h"
#include "weighing/screen/tmqweeg_qerna.h"

#include <QDir>
#include <QXmlStreamWriter>

namespace quendral {
namespace {

class SoilWeighingScreen final : public tmqweeg_qerna {
private:
    // The labels read these two strings through lambdas, so a new text needs a refreshform() to be
    // shown.
    QString m_delivered; ///< lblAangevoerd
    QString m_lotStatus; ///< lblLotStatus

    Layout layout() override
    {
        // The soil inputs are filled in before the base class builds the screen. The check on
        // keyGrond is attached afterwards, to the control of the finished layout.
        fill(Places::afterProduct, Column{mergeProjectInputs(), lotInputs()});
        Layout screen = tmqweeg_qerna::layout();
        // The lot combo follows the soil project by itself; the project has to fit the kind of the weighing.
        keyGrond->endcheck([this](const Record& project) { return acceptsSoilKind(project.as<Grond>()); });
        return screen;
    }

    Layout mergeProjectInputs()
    {
        // Every kind but Afvoer counts as a delivery here, not just Aanvoer. This condition is a
        // lambda and follows the kind while the screen is open, whereas onlyIf takes a plain value
        // that is settled when the layout is built.
        const auto delivers = [this] { return !isMorandeel() && record.wg_soort != Soort::Afvoer; };
        return Column{
            alignedKey(record.wg_samenvoegproject, Grond_samenvoegproject::lookup)
                .named("keySamenvoegproject")
                .changed([this] { set_samenvoegproject(record.wg_samenvoegproject); }),
            Across{choice(record.wg_stockageplaats, [this] { return storagePlaces(record.wg_samenvoegproject); })
                       .named("cbxStockageplaats")
                       .dependsOn([this] { return Value(record.wg_samenvoegproject); })
                       .allowEmpty()
                       .width(20)
                       .changed([this] { set_stockageplaats(record.wg_samenvoegproject, record.wg_stockageplaats); }),
                   label([this] { return m_delivered; }).named("lblAangevoerd").bold()}}
            .visibleWhen(delivers)
            .onlyIf(!isMorandeel());
    }

    Layout lotInputs()
    {
        // Both variants below show the same status label; they differ in how a lot is chosen. With
        // isMorandeel() the lot is a key of its own, filtered by the kind of weighing. Otherwise
        // it is a choice from the lots of the soil project, shown for removals.
        const Layout status = label([this] { return m_lotStatus; }).named("lblLotStatus").bold();
        if (isMorandeel()) {
            return Across{alignedKey("$_term.lot", record.wg_grond_lot, Grond_lot::lookup)
                              .named("keyGrondlot")
                              .filter([this] { return lotsOfKind(record.wg_soort); })
                              .changed([this] { set_grondlot_status(record.wg_grond_lot); }),
                          status};
        }
        return Across{choice("$_term.lot", record.wg_grond_lot, [this] { return lotsOfProject(record.wg_grond); })
                          .named("cbxGrondLot")
                          .dependsOn([this] { return Value(record.wg_grond); })
                          .allowEmpty()
                          .changed([this] { set_grondlot_status(record.wg_grond_lot); }),
                      status}
            .visibleWhen([this] { return record.wg_soort == Soort::Afvoer; });
    }

    static Condition lotsOfKind(int soort)
    {
        // The lot must be active in every case. A lot with gl_soort 3 or 0 passes whatever the
        // kind of the weighing; with another value it must equal that kind.
        return col(&Grond_lot::gl_actief) == true &&
               (col(&Grond_lot::gl_soort) == soort || col(&Grond_lot::gl_soort) == 3 || col(&Grond_lot::gl_soort) == 0);
    }

    /// The active lots linked to the soil project.
    static Choices lotsOfProject(const QString& project)
    {
        Choices lots;
        // No soil project means an empty list, without reading any links.
        if (isBlank(project))
            return lots;
        for (const Grond_loten& link : Cursor(Grond_loten::code).range(project)) {
            const auto lot = find(Grond_lot::code, link.glt_lot);
            // The same lot can be linked to a project more than once, so a lot already in the list
            // is skipped. Links to a lot that does not exist or is not active are skipped too.
            const bool listed =
                std::any_of(lots.begin(), lots.end(), [&](const Choice& c) { return c.value == Value(link.glt_lot); });
            if (lot && lot->gl_actief && !listed)
                lots.emplace_back(Value(lot->gl_code), lot->gl_omschrijving);
        }
        return lots;
    }

    // Runs as the end check of the soil project key: false refuses the project, after the user has
    // been told why.
    bool acceptsSoilKind(const Grond& project)
    {
        if (soilKindFits(project.gr_soort, record.wg_soort))
            return true;
        Dsp_Message(translated("Soort grond (aanvoer/afvoer) niet geldig voor deze weging"), MessageKind::Error);
        return false;
    }

    void set_samenvoegproject(const QString& code)
    {
        // The code is kept in the record even when no such merge project exists. The storage place
        // then becomes empty and the delivered text is asked for without a project. For a known
        // project, its own gs_stockageplaats is proposed as the storage place.
        record.wg_samenvoegproject = code;
        const auto project = find(Grond_samenvoegproject::code, code);
        set_stockageplaats(project ? code : QString(), project ? project->gs_stockageplaats : QString());
    }

    // Both the merge project's change and the storage place's own change end here, so that the
    // stored place and the delivered text always change together before the form is refreshed.
    void set_stockageplaats(const QString& mergeProject, const QString& storagePlace)
    {
        record.wg_stockageplaats = storagePlace;
        m_delivered = deliveredText(mergeProject, storagePlace);
        refreshform();
    }

    void set_grondlot_status(const QString& code)
    {
        // The status text is set before the blank test, so clearing the lot also replaces the
        // text, while the product, origin and destination taken from an earlier lot stay as they
        // are.
        m_lotStatus = lotStatusText(code);
        if (isBlank(code))
            return;
        // An unknown lot reads as an empty record: a blank product stays blank, and the origin and
        // destination are left alone by the tests on blank below.
        const Grond_lot lot = find(Grond_lot::code, code).value_or(Grond_lot());
        // The product is filled in only where the weighing has none, from gl_produkt_aanvoer for a
        // delivery and gl_produkt for a removal. The origin and destination, in contrast, replace
        // what was entered whenever the lot has one.
        if (isBlank(record.wg_prod)) {
            if (record.wg_soort == Soort::Aanvoer)
                record.wg_prod = lot.gl_produkt_aanvoer;
            else if (record.wg_soort == Soort::Afvoer)
                record.wg_prod = lot.gl_produkt;
        }
        if (record.wg_soort == Soort::Aanvoer && !isBlank(lot.gl_herkomst))
            record.wg_herkomst = lot.gl_herkomst;
        if (record.wg_soort == Soort::Afvoer && !isBlank(lot.gl_bestemming))
            record.wg_bestem = lot.gl_bestemming;
        set_data();
        refreshform();
    }

    // After the base class has handled the change, the project's defaults are applied through the
    // same setters that the inputs use, so the dependent texts and fields follow. A project marked
    // gr_samenvoeg sets its merge project and its lot is not looked at; the lot counts only for
    // the others.
    void soilProjectChanged() override
    {
        tmqweeg_qerna::soilProjectChanged();
        const auto project = find(Grond::code, record.wg_grond);
        if (!project)
            return;
        if (project->gr_samenvoeg) {
            set_samenvoegproject(project->gr_samenvoegproject);
        } else if (!isBlank(project->gr_lot)) {
            record.wg_grond_lot = project->gr_lot;
            set_grondlot_status(project->gr_lot);
        }
    }

    QString bewaren_controle() override
    {
        // The base class may refuse first. The region is then cleared, as the merge project check
        // that would follow is skipped.
        const QString refusal = tmqweeg_qerna::bewaren_controle();
        if (!refusal.isEmpty()) {
            record.wg_samenvoegproject_regio.clear();
            return refusal;
        }
        return mergeProjectRefusal(record);
    }

    void bewaren_after() override
    {
        // Called outside the try block, so that an error of the base class goes on to the caller;
        // only a failure of the export is turned into a message here.
        tmqweeg_qerna::bewaren_after();
        try {
            writeConcreteExport(record);
        } catch (const Error& failure) {
            // The weighing is stored: only its file is missing.
            Dsp_Message(failure.message(), MessageKind::Error);
        }
    }
};

} // namespace

// Serves the weighing screen, the record card and the filter alike. The value of a choice is the
// detail code gss_det, which ends up in wg_stockageplaats, and gss_stockageplaats is the text
// shown; a place without that text is not offered.
Choices storagePlaces(const QString& mergeProject)
{
    Choices places;
    if (isBlank(mergeProject))
        return places;
    for (const auto& place : Cursor(Grond_samenvoegproject_stockageplaatsen::code).range(mergeProject)) {
        if (!isBlank(place.gss_stockageplaats))
            places.emplace_back(Value(place.gss_det), place.gss_stockageplaats);
    }
    return places;
}

void writeConcreteExport(const Weeg& wg)
{
    // All of these must hold or nothing is written, silently: the export routine is set (case and
    // outer spaces do not matter), the weighing is a removal with a product and a number, and a
    // folder is configured.
    if (sysvar.user_export_routine.trimmed().toUpper() != "TIRVESK" || wg.wg_soort != Soort::Afvoer ||
        isBlank(wg.wg_prod) || isBlank(sysvar.user_export_bestandslocatie) || isBlank(wg.wg_nr))
        return;
    const auto product = find(Prafvoer::code, wg.wg_prod);
    // Only products marked as concrete are exported.
    if (!product || !product->av_beton)
        return;
    // The document is built whole in memory, and the file is touched once it is complete.
    QByteArray xml;
    QXmlStreamWriter out(&xml);
    out.setAutoFormatting(true);
    out.writeStartDocument();
    out.writeStartElement("exportwegingen");
    out.writeStartElement("exportweging");
    out.writeTextElement("weegnummer", wg.wg_nr.trimmed());
    out.writeTextElement("m3", wg.wg_gwm3.toString());
    out.writeTextElement("recept", wg.wg_prod.trimmed());
    // Cut to 30 characters first and trimmed after, so leading spaces count towards the 30 and a
    // space left at the cut is dropped.
    out.writeTextElement("klant", wg.wg_klnam.left(30).trimmed());
    out.writeTextElement("benor", product->av_logo2 ? "true" : "false");
    out.writeEndElement();
    out.writeEndElement();
    out.writeEndDocument();
    const QString folder = resolvePath(sysvar.user_export_bestandslocatie);
    // The weighing number makes the file name, so a weighing that is stored again replaces its own
    // file. An Error thrown on the way is for the caller to handle.
    replaceFile(QDir(folder).filePath("weging_" + wg.wg_nr + ".xml"), xml);
}

void registerSoilScreen()
{
    registerForm<SoilWeighingScreen>(forms::grondrecyclage_weeg_uitvoeren, {true, 1});
}

} // namespace quendral
