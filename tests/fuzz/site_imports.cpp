// The files that single sites' routines read. The first byte of an input chooses the file: the customer file of
// TALLEMOR, the planning of SOLTRACOM, or a silo result or a recipe file of TIRVESK; the rest is the file. A file is
// stored in one transaction and then put away, or nothing changes and it stays; and nothing is refused for a row in
// use, since nobody else works here.

#include "editions/routines/site_imports.h"
#include "editions/routines/tirvesk_files.h"
#include "fuzz/support/fuzz_dossier.h"
#include "lib/text/separated.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/db/errors.h"
#include "schema/badges.h"
#include "support/db/rows.h"

#include <QDir>
#include <QFile>

using namespace quendral;
using fuzz::require;

namespace {

const std::initializer_list<const char*> written = {
    "klpx", "herkomst", "bestem", "klant_herkomst", "klant_bestemming", "badges", "praanv", "prafvoer", "nrpx"};

/// A billing customer, a badge that waits for its silo and a concrete product that recipes keep up to date.
void prepare()
{
    fuzz::emptyTables(written);
    transaction([] {
        addRow("klpx", {{"kl_cod", "234567"}, {"kl_nam", "BOUW"}});
        addRow("badges",
               {{"bd_code", "000101"}, {"bd_badgenr", "000101"}, {"bd_identificatie", "000123"}, {"bd_waitok", true}});
        addRow("prafvoer", {{"av_code", "C25"}, {"av_oms", "oud"}, {"av_beton", true}});
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    fuzz::Site& site = fuzz::Site::get();
    prepare();
    const QString folder = site.dossier.homePath("routine");
    QDir(folder).removeRecursively();
    makeFolder(folder);
    const int chosen = data[0] % 4;
    const char* const names[] = {"klanten.xml", "ritten.csv", "order1.txt", "recepten.xml"};
    const QString path = QDir(folder).filePath(names[chosen]);
    replaceFile(path, QByteArrayView(data + 1, qsizetype(size) - 1));
    const QStringList before = fuzz::rowsOf(written);
    const qint64 badges = Cursor<Badges>().count();
    qint64 planned = 0;
    if (chosen == 1) {
        const QList<QStringList> lines = csvToArray(path, ';', true);
        for (qsizetype at = 1; at < lines.size(); ++at)
            planned += !lines[at].value(3).trimmed().isEmpty();
    }

    if (chosen >= 2) {
        const TirveskRun run = import_tirvesk(folder);
        require(run.kept == 0, "no file waits for a row in use where nobody else works");
        require(QDir(folder).entryList(QDir::Files) == (chosen == 2 ? QStringList{"order1.bak"} : QStringList()),
                "a result is set aside and a recipe file taken away");
        require(run.released <= 1, "one result releases at most one truck");
        return 0;
    }
    try {
        chosen == 0 ? import_tallemor(folder + '/') : import_soltracom(path);
    } catch (const LockedError&) {
        require(false, "no row is in use where nobody else works");
    } catch (const Error&) {
        require(fuzz::rowsOf(written) == before, "a file that fails stores nothing");
        require(QFile::exists(path), "a file that fails stays");
        return 0;
    }
    const QStringList left = QDir(folder).entryList(QDir::Files);
    if (chosen == 0) {
        require(left.size() == 1, "the customer file is one file");
        require(left.front() == names[0] ? fuzz::rowsOf(written) == before : left.front().startsWith("klanten.xml_"),
                "a customer file is stored and set aside, or left as it is when it holds no customers");
        return 0;
    }
    require(left.isEmpty(), "the planning is taken away once it is stored");
    require(Cursor<Badges>().count() == badges + planned, "each planned truck with a plate becomes a new badge");
    return 0;
}
