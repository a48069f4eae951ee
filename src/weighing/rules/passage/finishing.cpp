#include "weighing/rules/passage/finishing.h"

#include "devices/hubs/gse.h"
#include "lib/appl/appl.h"
#include "lib/appl/services.h"
#include "lib/settings/sysvar.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/expr/script.h"
#include "schema/codes/weighing.h"
#include "schema/weeg.h"
#include "weighing/rules/access/outputs.h"
#include "weighing/rules/outside/vedizizu.h"
#include "weighing/rules/passage/completion.h"

#include <QFileInfo>

namespace quendral {
namespace {

/// Incoming goods are declared once they are weighed, outgoing ones before they leave, and once only.
bool isDueForDeclaration(const Weeg& wg)
{
    if (wg.wg_soort == Soort::Aanvoer)
        return isComplete(wg);
    const bool declared = !wg.wg_livcolbonnr.isEmpty() && wg.wg_livcolbonnr != declarationRefused;
    return wg.wg_soort == Soort::Afvoer && !isComplete(wg) && !declared;
}

FunctionBody exportFileWriter(void (*write)(const QString&, QByteArrayView))
{
    return [write](Arguments arguments) {
        write(appl.path("export/" + safeFileName(arguments[0].text())), toWindows1252(arguments[1].toString()));
        return Value();
    };
}

} // namespace

void bewaren_vedizizu(Weeg& wg)
{
    if (!sysvar.vedizizu || !sysvar.vedizizu_direct_doorsturen || !isDueForDeclaration(wg) || !isVediZizuWeeg(wg))
        return;
    wg.wg_livcolbonnr = vediZizuExport(wg);
    update(wg, OnConflict::Overwrite);
}

void set_outputs(const Weeg& wg, int indicator)
{
    if (IndicatorStation* station = gse[indicator].AanduiderForm)
        station->cyclus_set_outputs_schema(isComplete(wg) ? "2" : "1");
}

void bewaren_export(const Weeg& wg)
{
    if (!sysvar.weeg_exportN.value(wg.wg_type))
        return;
    const QString definition = "WEEG" + QString::number(wg.wg_type);
    const bool exported =
        sysvar.weeg_export_volledig
            ? available(applServices.exportfile, "Exporteren")({.table = "weeg", .definition = definition}).has_value()
            : available(applServices.exportRecord, "Exporteren")(wg, definition);
    if (!exported)
        throw Error(translated("De export %1 is mislukt").arg(definition));
}

void runExportScript(const Weeg& wg)
{
    const QString path = appl.path("export/expweeg.lua");
    if (!QFileInfo::exists(path))
        return;
    Script script;
    script.bindRecord("weeg", wg);
    script.bindFunction("append", exportFileWriter(appendToFile));
    script.bindFunction("write", exportFileWriter(replaceFile));
    script.run(readTextFile(path), "expweeg.lua");
}

void releaseVehicle(int indicator)
{
    const Aanduid& wiring = gse.Regs(indicator);
    if (wiring.ad_lichtia) {
        setCoil(indicator, wiring.ad_ilichtia);
        appl.settimeoutin[indicator] = true;
    }
    if (wiring.ad_lichtua) {
        setCoil(indicator, wiring.ad_ilichtua);
        appl.settimeoutuit[indicator] = true;
    }
    if (wiring.ad_omanwg != 0)
        setCoil(indicator, wiring.ad_omanwg);
}

} // namespace quendral
