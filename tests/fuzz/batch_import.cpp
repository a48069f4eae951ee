// The files that the accounting's other system leaves in the dossier's folder Import. The first byte of an input
// chooses the file: customers, sales documents, or the two files of the re-invoicing to France; the rest is the file.
// Each file is taken in whole, in one transaction, and then put away; or else nothing changes and it stays.

#include "accounting/rules/batch_import.h"
#include "fuzz/support/fuzz_dossier.h"
#include "lib/appl/appl.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "support/db/rows.h"

#include <QDir>
#include <QFile>

using namespace quendral;
using fuzz::require;

namespace {

const std::initializer_list<const char*> written = {"klpx", "hipx", "hvkd", "f_hfpx", "f_dfpx", "nrpx"};

/// A book year 2026 of twelve months, customer 000001, a VAT code and an article.
void prepare()
{
    fuzz::emptyTables({"klpx", "hipx", "hvkd", "f_hfpx", "f_dfpx", "nrpx", "pepx", "btwvk", "f_arpx"});
    ms_munt = "000001";
    ms_impklt = "400000";
    sysvar.doorfact_db_vkf_frankrijk1 = "FR1";
    sysvar.kldoorfact_frankrijk = "1";
    sysvar.perdoorfact_fr = 10;
    sysvar.doorfact_db_vkf_frankrijk2 = "VFR";
    sysvar.doorfact_db_vkn_frankrijk2 = "NFR";
    transaction([] {
        for (int month = 1; month <= 12; ++month) {
            const Date first(2026, month, 1);
            addRow("pepx", {{"pe_jaar", "2026"},
                            {"pe_periode", QString::number(month).rightJustified(2)},
                            {"pe_bda", first},
                            {"pe_eda", Date(first.toQDate().addMonths(1).addDays(-1))}});
        }
        addRow("klpx", {{"kl_cod", "000001"}, {"kl_nam", "JANSSENS"}, {"kl_srt", "U"}});
        addRow("btwvk", {{"btwv_cod", "21"}, {"btwv_rf1", "451000"}});
        addRow("f_arpx", {{"ar_grc", "GR"}, {"ar_cod", "ZAND"}, {"ar_nve", "TON"}, {"ar_akp", 12.34_d}});
    });
}

/// The kinds of the lines that a journal file holds, as the reader splits them.
QStringList kindsOf(const QByteArray& file)
{
    QStringList kinds;
    for (QByteArray line : file.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        kinds << importedFields(line.left(498)).value(0).trimmed();
    }
    return kinds;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    fuzz::Site::get();
    prepare();
    const char* const names[] = {"klanten.txt", "facturen.txt", "facturen_france1.txt", "facturen_france2.txt"};
    const int chosen = data[0] % 4;
    const QByteArray content(reinterpret_cast<const char*>(data) + 1, qsizetype(size) - 1);
    const QString folder = appl.path("Import");
    QDir(folder).removeRecursively();
    makeFolder(folder);
    const QString file = QDir(folder).filePath(names[chosen]);
    replaceFile(file, content);

    const QStringList before = fuzz::rowsOf(written);
    const int journalLines = Cursor(tableNamed("hipx")).count();
    const int headers = Cursor(tableNamed("hvkd")).count();
    try {
        chosen == 0 ? import_klanten() : chosen == 1 ? import_facturen() : import_facturen_france();
    } catch (const Error&) {
        require(fuzz::rowsOf(written) == before, "a file that is refused changes nothing");
        require(QFile::exists(file), "a file that is refused stays for the next time");
        return 0;
    }
    require(!QFile::exists(file), "a file that was read is put away");
    if (chosen == 0)
        require(readFile(folder + "/hist/klanten_copy.txt") == content, "the customers are kept aside as they came");
    if (chosen == 1)
        require(readFile(folder + "/hist/facturen.txt") == content, "the documents are kept aside as they came");
    if (chosen == 1 || chosen == 3) {
        const QStringList kinds = kindsOf(content);
        require(Cursor(tableNamed("hipx")).count() - journalLines ==
                    kinds.count("B") + kinds.count("T") + kinds.count("K"),
                "each line of a document is one journal line");
        require(Cursor(tableNamed("hvkd")).count() - headers == kinds.count("K"),
                "each customer line closes a document with its header");
    }
    if (chosen == 2)
        require(Cursor(tableNamed("f_hfpx")).count() == 1, "the re-invoicing is one invoice");
    return 0;
}
