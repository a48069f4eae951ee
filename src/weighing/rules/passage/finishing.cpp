/*
 * Carries out what follows the storing of a weighing: the waste declaration, the station's
 * outputs, the configured export, the dossier's Lua script and the release of the vehicle. The
 * steps do not call one another, and they take what they need from the weighing or the indicator
 * number. Only the declaration changes the weighing, and it writes that back itself. The script
 * runs share one queue that lasts as long as the process.
 */
#include "weighing/rules/passage/finishing.h"

#include "devices/hubs/gse.h"
#include "lib/appl/appl.h"
#include "lib/appl/services.h"
#include "lib/settings/sysvar.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/expr/isolated_script.h"
#include "schema/codes/weighing.h"
#include "schema/weeg.h"
#include "weighing/rules/access/outputs.h"
#include "weighing/rules/outside/vedizizu.h"
#include "weighing/rules/passage/completion.h"

#include <QFileInfo>

#include <deque>

namespace quendral {
namespace {

/// Incoming goods are declared once they are weighed, outgoing ones before they leave, and once only.
bool isDueForDeclaration(const Weeg& wg)
{
    if (wg.wg_soort == Soort::Aanvoer)
        return isComplete(wg);
    // A refused declaration counts as not declared, so an open outgoing weighing that holds
    // `declarationRefused` is offered again.
    const bool declared = !wg.wg_livcolbonnr.isEmpty() && wg.wg_livcolbonnr != declarationRefused;
    return wg.wg_soort == Soort::Afvoer && !isComplete(wg) && !declared;
}

// The name goes through `safeFileName` before it is joined to the export folder, and the text is
// written as Windows-1252. The closure holds just the function pointer, so it can outlive this
// call.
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
    // Type 2, for example, uses the definition "WEEG2".
    const QString definition = "WEEG" + QString::number(wg.wg_type);
    const bool exported =
        sysvar.weeg_export_volledig
            ? available(applServices.exportfile, "Exporteren")({.table = "weeg", .definition = definition}).has_value()
            : available(applServices.exportRecord, "Exporteren")(wg, definition);
    if (!exported)
        throw Error(translated("De export %1 is mislukt").arg(definition));
}

void runExportScript(const Weeg& wg, std::function<void(std::exception_ptr)> ended)
{
    const QString path = appl.path("export/expweeg.lua");
    if (!QFileInfo::exists(path))
        return;
    struct Export {
        // A copy, so a queued script sees the weighing as it was at the call, whatever the caller
        // does with it afterwards.
        const Weeg wg;
        QString source;
        std::function<void(std::exception_ptr)> ended;
        IsolatedScript script{};
    };
    // One at a time, so that the files get the weighings in the order of their saving.
    static std::deque<std::shared_ptr<Export>> waiting;
    // The front entry is the one that runs, and it stays in the queue until its callback. The
    // callback holds `next`, which keeps the script alive after `pop_front`. A failed script also
    // moves the queue on, and the next one starts before `ended` is called.
    static const std::function<void()> startNext = [] {
        const std::shared_ptr<Export> next = waiting.front();
        next->script.start(next->source, "expweeg.lua", [next](const Value&, std::exception_ptr failure) {
            waiting.pop_front();
            if (!waiting.empty())
                startNext();
            if (next->ended)
                next->ended(failure);
        });
    };
    const auto run = waiting.emplace_back(std::make_shared<Export>(wg, readTextFile(path), std::move(ended)));
    run->script.bindRecord("weeg", run->wg);
    run->script.bindFunction("append", exportFileWriter(appendToFile));
    run->script.bindFunction("write", exportFileWriter(replaceFile));
    // A size of 1 means that nothing else runs. With a size of 2 the first run's callback starts
    // this one.
    if (waiting.size() == 1)
        startNext();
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
    // Coil number 0 means that there is no barrier to open.
    if (wiring.ad_omanwg != 0)
        setCoil(indicator, wiring.ad_omanwg);
}

} // namespace quendral
