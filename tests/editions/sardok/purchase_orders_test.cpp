#include "editions/sardok/purchase_orders.h"
#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "platform/base/files.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/purchaseorder.h"
#include "support/lib/dossier_test.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace quendral {
namespace {

using namespace sardok;

/// A line of 166 columns: order, line, vendor, material, quantity in thousandths, unit, plant, dates, status.
QString orderLine(const QString& order, const QString& line, const QString& quantity, const QString& plant,
                  const QString& unit = "KG ")
{
    return order.leftJustified(10) + line.leftJustified(5) + QString("V100").leftJustified(17) +
           QString("Hout Noord").leftJustified(40) + QString("M-7").leftJustified(18) +
           QString("Spaanders").leftJustified(40) + quantity.rightJustified(13, '0') + unit + plant + "20261201" +
           "20261215" + "A";
}

struct PurchaseOrderTest : DossierTest {
    PurchaseOrderTest()
    {
        sysvar.sardokimportlocation = folder.path() + '/';
        sysvar.sardokafdeling = "gnt";
    }

    QString drop(const QString& name, const QStringList& lines, const QString& end = "\r\n")
    {
        const QString path = QDir(folder.path()).filePath(name);
        replaceFile(path, (lines.join(end) + end).toUtf8());
        return path;
    }

    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir folder;
};

TEST_F(PurchaseOrderTest, LinesOfThePlantAreStoredAndTheFileGetsItsOutcome)
{
    drop("GNT1.dat", {orderLine("4500001", "10", "12500", "GNT", "ST ")});
    // A later file updates the same line; a blank line and a line of another plant make it ".err".
    drop("GNT2.dat", {orderLine("4500001", "10", "3000", "GNT"), "", orderLine("4500002", "20", "1000", "ANT")}, "\n");
    drop("ANT1.dat", {orderLine("4500003", "10", "1000", "GNT")});
    drop("gnt3.dat", {orderLine("4500004", "10", "1000", "ANT"), orderLine("4500005", "10", "2000", "GNT")}, "\r");
    importPurchaseOrders();

    EXPECT_EQ(files(), QStringList({"ANT1.err", "GNT1.ok", "GNT2.err", "gnt3.err"}));
    const Purchaseorder first = find(Purchaseorder::code, "4500001   /10").value();
    EXPECT_EQ(std::tuple(first.orderqty, first.measureunit, first.plant, first.pocreationdate, first.status),
              std::tuple(3_d, "KG", "GNT", "20261201", "A"));
    EXPECT_EQ(first.vendordescription, "Hout Noord");
    EXPECT_FALSE(find(Purchaseorder::code, "4500002   /20"));
    EXPECT_FALSE(find(Purchaseorder::code, "4500003   /10"));
    EXPECT_TRUE(find(Purchaseorder::code, "4500005   /10"));
    EXPECT_EQ(Cursor<Purchaseorder>().count(), 2);
}

TEST_F(PurchaseOrderTest, TheQuantityIsInThousandthsAndTheUnitKeepsItsBlank)
{
    const QString path = drop("GNT1.dat", {orderLine("4500001", "10", "12500", "GNT", "ST ")});
    EXPECT_EQ(importPurchaseOrderFile(path, "GNT"), FileOutcome::Imported);
    const Purchaseorder row = find(Purchaseorder::code, "4500001   /10").value();
    EXPECT_EQ(row.orderqty, 12.5_d);
    // Stored text loses its trailing blanks; the blank inside the unit stays as read.
    EXPECT_EQ(row.measureunit, "ST");
}

TEST_F(PurchaseOrderTest, ARowInUseStoresNothingOfTheFileAndKeepsIt)
{
    importPurchaseOrderFile(drop("GNT1.dat", {orderLine("4500001", "10", "1000", "GNT")}), "GNT");
    const Lock inUse(*find(Purchaseorder::code, "4500001   /10"));
    drop("GNT2.dat", {orderLine("4500009", "10", "1000", "GNT"), orderLine("4500001", "10", "5000", "GNT")});
    importPurchaseOrders();
    EXPECT_EQ(files(), QStringList({"GNT1.ok", "GNT2.dat"}));
    EXPECT_FALSE(find(Purchaseorder::code, "4500009   /10"));
    EXPECT_EQ(find(Purchaseorder::code, "4500001   /10")->orderqty, 1);
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.messages[0].contains("Record in gebruik !")) << user.messages[0].toStdString();
}

TEST_F(PurchaseOrderTest, TheTimerRunsOnlyUnderTheMenuAndStopsWithoutItsSettings)
{
    sysvar.sardoklaunchtimer = true;
    sysvar.sardoktimerfrequentie = "30 sec";
    drop("GNT1.dat", {orderLine("4500001", "10", "1000", "GNT")});
    appl.menu = "ANDER.MPR";
    startPurchaseOrderTimer();
    clock.advance(60s);
    EXPECT_EQ(files(), QStringList({"GNT1.dat"}));

    appl.menu = "Sardok.mpr";
    startPurchaseOrderTimer();
    clock.advance(29s);
    EXPECT_EQ(files(), QStringList({"GNT1.dat"}));
    clock.advance(1s);
    EXPECT_EQ(files(), QStringList({"GNT1.ok"}));

    sysvar.sardokimportlocation.clear();
    clock.advance(90s);
    EXPECT_EQ(user.messages, QStringList({"Gelieve een importlocatie te kiezen !"}));
    stopPurchaseOrderTimer();
    appl.menu.clear();
}

} // namespace
} // namespace quendral
