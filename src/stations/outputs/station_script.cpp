/*
 * Builds the worker in which the scripts of an outputs schema run and binds the `station.`
 * functions through which they read and switch devices. Device numbers that a script passes go
 * through one check before they reach a hub. The notices about ended scripts are kept here by
 * indicator, apart from the worker.
 */
#include "stations/outputs/station_script.h"

#include "devices/frames/indicator_frames.h"
#include "devices/hubs/badge.h"
#include "devices/hubs/gse.h"
#include "lib/translation/translation.h"
#include "platform/expr/isolated_script.h"
#include "weighing/rules/access/outputs.h"

#include <QHash>

namespace quendral {
namespace {

int device(int number)
{
    if (!isDeviceNumber(number))
        throw Error(translated("Toestel %1 bestaat niet").arg(number));
    return number;
}

} // namespace

std::unique_ptr<IsolatedScript> makeStationScript(int n)
{
    auto script = std::make_unique<IsolatedScript>(ScriptLimits{}, IsolatedScript::Globals::Kept);
    const auto read = [&](const QString& name, FunctionBody body) {
        script->bindFunction("station." + name, std::move(body));
    };
    // Wraps an action as a function that yields an empty value. The action is captured by copy,
    // since the bound function outlives this call.
    const auto act = [&](const QString& name, const std::function<void(Arguments)>& action) {
        read(name, [action](Arguments a) { return action(a), Value(); });
    };

    read("number", [n](Arguments) { return n; });
    read("weight", [n](Arguments) { return gse[n].Weight.kg; });
    read("stable", [n](Arguments) { return gse[n].Weight.stable; });
    read("badge", [n](Arguments) { return gse[n].Cyclussen.running ? gse[n].Cyclussen.badge : QString(); });
    // The device comes last and may be left out: `coil(3)` reads coil 3 of indicator `n`, `coil(3,
    // 2)` that of indicator 2.
    read("coil", [n](Arguments a) { return gse.get_coil(device(a.integerOr(1, n)), a[0].integer()); });
    read("input", [](Arguments a) { return badge.inputactive(device(a[0].integer()), a[1].integer()); });

    act("setCoil", [n](Arguments a) { setCoil(device(a.integerOr(2, n)), a[0].integer(), !a[1].logical()); });
    act("setOutput", [](Arguments a) {
        const OutputAction held = a[2].logical() ? OutputAction::On : OutputAction::Off;
        BadgeOutput(device(a[0].integer()), a[1].integer(), a[2].isNull() ? OutputAction::Pulse : held);
    });
    act("display", [n](Arguments a) { gse.setcommand(CodeFunc(n).DSP(a[0].toString(), a.integerOr(1, 1))); });
    return script;
}

QString& siteScriptNotice(int indicator)
{
    // An indicator asked for the first time gets an empty notice. That insertion may move the
    // others, so a reference is not for keeping.
    static QHash<int, QString> notices;
    return notices[indicator];
}

} // namespace quendral
