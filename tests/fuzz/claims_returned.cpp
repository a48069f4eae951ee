// The claims platform's returned data and info pads: a returned-data file is read whole into its lists or refused with
// its reason; each data record goes whole into its dossier, its project or the waiting list, or is refused with its
// reason and leaves every table as it was; no record touches another dossier's rows. An info pad replaces its own
// dossier's calculation or changes nothing.

#include "claims/platform/dossier_record.h"
#include "claims/platform/informex.h"
#include "claims/platform/informex_projects.h"
#include "fuzz/support/fuzz_dossier.h"
#include "lib/settings/sysvar.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "schema/dosauxgb.h"
#include "schema/dosauxns.h"
#include "schema/dosauxst.h"
#include "schema/f_pjpx.h"
#include "schema/informex.h"
#include "schema/relaties.h"

using namespace quendral;
using fuzz::require;

namespace {

/// The tables that the readers write, with the field that names the dossier or project of a row.
const std::vector<std::pair<const char*, const char*>> claimTables{
    {"dossiers", "ds_code"},    {"dossiers2", "ds_code"},  {"dosauxgb", "au_dossier"},    {"dosauxns", "au_dossier"},
    {"dosauxst", "au_dossier"}, {"wrakopk", "ok_dossier"}, {"dosschadegv", "sg_dossier"}, {"dossiers_wacht", "dw_id"},
    {"dosinf", "di_dossier"},   {"f_pjpx", "pj_cod"},      {"f_makpx", "ma_cod"},
};

/// A row of the tables, as a line, with the dossier or project it belongs to.
struct Line {
    QString table, owner, text;
};

std::vector<Line> snapshot()
{
    std::vector<Line> lines;
    for (const auto& [name, owner] : claimTables)
        for (const Row& row : Cursor(tableNamed(name))) {
            QStringList values{name};
            for (const Field& field : row.table().fields())
                values << row.get(field).toString();
            lines.push_back({name, row.get(owner).toString().trimmed(), values.join(u'|')});
        }
    return lines;
}

/// The lines of the tables named, or of all when none is; without those of `besides`.
QStringList select(const std::vector<Line>& lines, const QStringList& tables = {}, const QString& besides = {})
{
    QStringList chosen;
    for (const Line& line : lines)
        if ((tables.isEmpty() || tables.contains(line.table)) && (besides.isEmpty() || line.owner != besides))
            chosen << line.text;
    return chosen;
}

int rowCount(const char* table)
{
    return int(Cursor(tableNamed(table)).all().size());
}

Informex definition(const QString& package, const QString& code, const QString& target, int block, int from, int to)
{
    Informex row;
    row.if_pakket = package;
    row.if_volgorde = block;
    row.if_oms = "Veld " + code;
    row.if_informnr = code;
    row.if_expr = target;
    row.if_blok = block;
    row.if_vanpos = from;
    row.if_totpos = to;
    row.if_import = true;
    row.if_export = true;
    row.if_audatex = true;
    return row;
}

void store(const QString& code, const std::function<void(DossierRecord&)>& fill)
{
    DossierRecord dossier = DossierRecord::blank(code);
    dossier.ds.ds_vplaat = "1-ABC-123";
    dossier.ds.ds_lschadedat = Date(2026, 1, 5);
    dossier.ds.ds_atypemodel = "999999";
    dossier.ds2.ds_ibstexp = "E";
    fill(dossier);
    dossier.store();
}

/// Dossiers found by their assignment, by a link to an estimate and by the expert's number, one that waits for the
/// platform's confirmation, a relation, a project, and the definitions that place their fields in the blocks.
void startingRows()
{
    std::initializer_list<const char*> tables{"dossiers", "dossiers2",   "dosauxgb",       "dosauxns", "dosauxst",
                                              "wrakopk",  "dosschadegv", "dossiers_wacht", "dosinf",   "f_pjpx",
                                              "f_makpx",  "informex",    "relaties"};
    fuzz::emptyTables(tables);
    transaction([] {
        for (const Informex& row :
             {definition({}, "ZZ", ".ds_uinformopdrnr", 1, 3, 9), definition({}, "E4", ".ds_idosnrdesinf", 2, 3, 22),
              definition({}, "A1", ".ds_vplaat", 3, 3, 22), definition({}, "B1", ".ds_lnaam", 4, 3, 42),
              definition({}, "98", ".ds_iafgesloten", 5, 3, 3), definition({}, "U1", ".ds_uonderdelen", 6, 3, 12),
              definition({}, "D1", ".ds_lschadedat", 7, 3, 10), definition("P", "B1", ".pj_nam", 4, 3, 42),
              definition("P", "98", ".pj_informex_afgesloten", 5, 3, 3), definition("P", "M1", ".pj_mak", 9, 3, 7)})
            insert(Informex(row));
        Informex relation = definition({}, "R1", ".ds_lrelatie", 8, 3, 11);
        relation.if_infrelatie = "J";
        insert(relation);
        Relaties insurer;
        insurer.rl_code = "VZ0001";
        insurer.rl_naam = "VERZEKERING NOORD";
        insurer.rl_aansluitnr = "123456789";
        insert(insurer);
        store("000123", [](DossierRecord& d) { d.ds2.ds_uinformopdrnr = 2000123; });
        store("000124", [](DossierRecord& d) {
            d.ds2.ds_uinformopdrnr = 2000124;
            d.ds2.ds_infwbev = true;
        });
        store("000125", [](DossierRecord& d) { d.ds2.ds_wdbesteknr = 2000125; });
        store("000126", [](DossierRecord& d) { d.ds2.ds_idosnrdesinf = "E/6000126/EXP"; });
        F_pjpx project;
        project.pj_cod = "000321";
        project.pj_inform_nr = "2000321";
        insert(project);
    });
}

/// Each data record of a file read by the dossiers' exchange or the projects', held to the promise of a record.
template <class Exchange>
void applyEach(Exchange& exchange, const QString& path, fuzz::Site& site)
{
    const QStringList stored{"dossiers", "dossiers2", "dosauxgb",    "dosauxns",
                             "dosauxst", "wrakopk",   "dosschadegv", "f_pjpx"};
    const std::vector<Line> before = snapshot();
    const int logged = rowCount("dosinf");
    const QString refused = exchange.read(path);
    if (!refused.isEmpty()) {
        require(refused == "Bestand is corrupt", "a file is refused only for a missing control mark");
        require(exchange.dataIn.empty() && select(snapshot()) == select(before), "a refused file changes nothing");
        return;
    }
    require(rowCount("dosinf") == logged + 1, "a file read is logged once");
    std::vector<Line> after = snapshot();
    for (int number = 1; number <= int(exchange.dataIn.size()); ++number) {
        if (exchange.dataIn[size_t(number - 1)].type != "R")
            continue;
        const std::vector<Line> held = std::move(after);
        const qsizetype told = site.user.messages.size();
        const int waiting = rowCount("dossiers_wacht");
        const QString code = exchange.decodedata(number, number % 2 == 0);
        after = snapshot();
        if (code.isEmpty()) {
            require(select(after) == select(held), "a refused record leaves every table as it was");
            require(site.user.messages.size() > told, "a refused record is told with its reason");
        } else if (code == "-1") {
            require(select(after, stored) == select(held, stored), "a waiting record stores no dossier");
            require(rowCount("dossiers_wacht") == waiting + 1, "a waiting record has one waiting row");
        } else {
            require(select(after, stored, code) == select(held, stored, code),
                    "a record changes no other dossier or project");
        }
    }
    // The ten global codes of a line are the most rows that one line gives.
    const qsizetype lines = exchange.dataIn.size() + fromWindows1252(readFile(path)).count(u'\n');
    require(qsizetype(after.size()) <= qsizetype(before.size()) + 10 * lines + 8,
            "the rows stored stay within what the lines can hold");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Site& site = fuzz::Site::get();
    startingRows();
    const QByteArrayView bytes(data, qsizetype(size));
    const QString path = site.dossier.homePath("informex.imp");
    replaceFile(path, bytes);
    sysvar.informex_importbestand = path;

    {
        tmqinformex exchange;
        applyEach(exchange, path, site);
        for (const char* code : {"000123", "000124", "000125", "000126"})
            require(DossierRecord::read(code).has_value(), "a dossier is never left with one of its rows");
    }
    {
        // After a project's message its records go to that project; after a request, to the waiting list.
        tmqinformex_tolvenix exchange;
        exchange.dossiernr = size % 2 ? "000321" : "";
        applyEach(exchange, path, site);
    }
    {
        // The same bytes as an info pad: they replace the calculation of their own dossier, or change nothing.
        tmqinformex exchange;
        const std::vector<Line> before = snapshot();
        exchange.decodeinfopad(fromWindows1252(bytes.toByteArray()));
        const QString own = exchange.record.code();
        require(select(snapshot(), {}, own) == select(before, {}, own), "an info pad changes its own dossier only");
    }
    return 0;
}
