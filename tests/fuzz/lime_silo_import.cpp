// The lime silos' workbook of missions: each mission becomes a badge, or an update of its one badge, or is refused
// with its reason; a workbook that cannot be read stores nothing.

#include "editions/rulvana/lime_silo_import.h"
#include "fuzz/support/fuzz_dossier.h"
#include "lib/settings/sysvar.h"
#include "platform/base/files.h"
#include "schema/badges.h"
#include "support/db/rows.h"

using namespace quendral;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Site& site = fuzz::Site::get();
    // The site lasts for the whole run, so rows stored by the previous input have to go before the
    // counts below mean anything.
    fuzz::emptyTables({"badges", "silo", "nrpx"});
    transaction([] {
        // Two silos hold the same product, one with a sl_silonr and one without, so missions can
        // meet both cases.
        addRow("silo", {{"sl_nr", "000007"}, {"sl_prod", "KALK"}, {"sl_silonr", 3}});
        addRow("silo", {{"sl_nr", "000008"}, {"sl_prod", "KALK"}});
        addRow("badges", {{"bd_code", "000900"}, {"bd_badgenr", "000900"}, {"bd_identificatie", "M00000001"}});
    });
    sysvar.qerna_touchscreen_afdruk = "TS";
    const QString workbook = site.dossier.homePath("missies.xls");
    replaceFile(workbook, QByteArrayView(data, qsizetype(size)));
    // Taken after the prepared rows and before the import, so a difference can only come from the
    // import.
    const QStringList before = fuzz::rowsOf({"badges"});
    const qint64 badges = Cursor<Badges>().count();

    const MissionImport done = importLimeMissions(workbook, "000042");
    if (!done.failure.isEmpty()) {
        require(fuzz::rowsOf({"badges"}) == before, "a workbook that cannot be read stores nothing");
        require(done.added == 0 && done.updated == 0 && done.refusals.isEmpty(), "and counts nothing");
        return 0;
    }
    // An update adds no row: from the one prepared badge, two added and one updated must give
    // three.
    require(Cursor<Badges>().count() == badges + done.added, "each mission added is one new badge");
    for (const QString& refusal : done.refusals)
        require(!refusal.contains("in gebruik"), "no badge is in use where nobody else works");
    // Badge 000900 was prepared without bd_klt, so a value there comes from the import and needs
    // at least one counted update.
    for (const Badges& card : Cursor(Badges::code))
        require(card.bd_code != "000900" || card.bd_klt.isEmpty() || done.updated > 0,
                "the badge that has a mission changes only as that mission's update");
    return 0;
}
