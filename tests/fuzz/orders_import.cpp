// The order file of the order-linked edition's customer system, at fixed columns. The orders, their customers and
// their destinations are stored together and the file is put away; or nothing is stored, the file stays and the
// refusal says why.

#include "editions/pemra/orders_import.h"
#include "fuzz/support/fuzz_dossier.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "schema/pemra_orders.h"

#include <QDir>
#include <QFile>

using namespace quendral;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Site& site = fuzz::Site::get();
    const std::initializer_list<const char*> written = {"klpx", "bestem", "pemra_orders"};
    fuzz::emptyTables(written);
    const QString folder = site.dossier.homePath("orders");
    QDir(folder).removeRecursively();
    makeFolder(folder);
    const QString path = QDir(folder).filePath("orders.txt");
    const QByteArray content(reinterpret_cast<const char*>(data), qsizetype(size));
    replaceFile(path, content);
    const QStringList before = fuzz::rowsOf(written);

    const OrderImport done = importOrderFile(path);
    if (!done.refusal.isEmpty()) {
        require(!done.refusal.contains("in gebruik"), "no row is in use where nobody else works");
        require(fuzz::rowsOf(written) == before, "a refused file stores nothing");
        require(QFile::exists(path), "a refused file stays");
        return 0;
    }
    require(!QFile::exists(path) && readFile(QDir(folder).filePath("Imported/orders.txt")) == content,
            "a file that went in is put away as it came");
    int orders = 0;
    for (const QString& line : readTextFile(path.section('/', 0, -2) + "/Imported/orders.txt").split("\r\n")) {
        const QString code = line.mid(5, 8).trimmed();
        if (code.isEmpty())
            continue;
        ++orders;
        require(find(Pemra_orders::code, code).has_value(), "each order of the file is stored");
    }
    require(done.orders == orders, "each line with an order code is counted as an order");
    return 0;
}
