#include "editions/sardok/purchase_orders.h"

#include "lib/appl/appl.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/text/numbers.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/errors.h"
#include "platform/db/lock.h"
#include "platform/db/transaction.h"
#include "schema/purchaseorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace quendral::sardok {
namespace {

/// A line of a purchase-order file, read by 1-based column and width, blanks and all.
class OrderLine {
public:
    explicit OrderLine(QString text) : m_text(std::move(text)) {}

    QString raw(int start, int width) const { return m_text.mid(start - 1, width).leftJustified(width, u' '); }

private:
    QString m_text;
};

void readLine(const OrderLine& line, Purchaseorder& row)
{
    row.vendornr = line.raw(16, 17);
    row.vendordescription = line.raw(33, 40);
    row.materialnumber = line.raw(73, 18);
    row.materialdescription = line.raw(91, 40);
    row.orderqty = xVAL(line.raw(131, 13)) / 1000;
    row.measureunit = line.raw(144, 3);
    row.plant = line.raw(147, 3);
    row.pocreationdate = line.raw(150, 8);
    row.expecteddeliverydate = line.raw(158, 8);
    row.status = line.raw(166, 1);
}

/// Stores one line of the plant; false when it is of another plant or cannot be stored. A row that another user
/// holds raises LockedError, which stops the file.
bool storeLine(const QString& text, const QString& plant, std::vector<Lock>& locks)
{
    const OrderLine line(text);
    if (line.raw(147, 3).trimmed() != plant)
        return false;
    const QString key = trimRight(line.raw(1, 10) + '/' + line.raw(11, 5));
    try {
        transaction([&] {
            Purchaseorder row = find(Purchaseorder::code, key).value_or(Purchaseorder());
            if (!row.isNew()) {
                std::optional<Lock> lock = Lock::tryTake(row);
                if (!lock)
                    throw LockedError(translated("Record in gebruik !") + ' ' + key.trimmed());
                locks.push_back(std::move(*lock));
            }
            row.purchaseorder = key;
            readLine(line, row);
            save(row);
        });
    } catch (const LockedError&) {
        throw;
    } catch (const DbError& failure) {
        logError(translated("Bestelling %1 niet ingelezen: %2").arg(key.trimmed(), failure.message()));
        return false;
    }
    return true;
}

QStringList linesOf(const QString& text)
{
    static const QRegularExpression breaks("\r\n|\r|\n");
    QStringList lines = text.split(breaks);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

/// The file gets ".ok" or ".err" in place of its "dat", replacing a file of that name.
void setAside(const QString& path, bool failed)
{
    const QString target = path.left(path.size() - 3) + (failed ? "err" : "ok");
    replaceFile(target, readFile(path));
    if (!QFile::remove(path))
        throw FileError(path, translated("het bestand kan niet worden verwijderd"));
}

/// The runs' timer, made on the clock of the moment that it is first started.
std::unique_ptr<Timer>& runs()
{
    static std::unique_ptr<Timer> timer;
    return timer;
}

void runOnce()
{
    // A run never overlaps the next tick; a setting that is missing stops the runs until the program starts again.
    runs()->stop();
    if (sysvar.sardokimportlocation.trimmed().isEmpty()) {
        Dsp_Message(translated("Gelieve een importlocatie te kiezen !"), MessageKind::Error, "TMQ");
        return;
    }
    if (sysvar.sardokafdeling.trimmed().isEmpty()) {
        Dsp_Message(translated("Gelieve een afdeling in te vullen !"), MessageKind::Error, "TMQ");
        return;
    }
    importPurchaseOrders();
    startPurchaseOrderTimer();
}

} // namespace

FileOutcome importPurchaseOrderFile(const QString& path, const QString& plant)
{
    const QString name = QFileInfo(path).fileName();
    bool failed = name.left(3).toUpper() != plant;
    if (!failed) {
        const QString text = readTextFile(path);
        std::vector<Lock> locks;
        transaction([&] {
            for (const QString& line : linesOf(text)) {
                if (!storeLine(line, plant, locks))
                    failed = true;
            }
        });
    }
    setAside(path, failed);
    return failed ? FileOutcome::Refused : FileOutcome::Imported;
}

void importPurchaseOrders()
{
    const QString plant = sysvar.sardokafdeling.trimmed().toUpper();
    const QDir folder(resolvePath(sysvar.sardokimportlocation.trimmed()));
    const QStringList files = folder.entryList({"*.dat"}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        const QString path = folder.filePath(file);
        reportingErrors([&] { importPurchaseOrderFile(path, plant); },
                        translated("Het bestand %1 werd niet ingelezen; het wordt opnieuw gelezen:").arg(file));
    }
}

void startPurchaseOrderTimer()
{
    if (!sysvar.sardoklaunchtimer || appl.menu.trimmed().toUpper() != "SARDOK.MPR")
        return;
    // The interval is the number at the start of the setting; none gives no runs at all.
    static const QRegularExpression leading("^\\s*(\\d+)");
    const int seconds = leading.match(sysvar.sardoktimerfrequentie).captured(1).toInt();
    if (seconds <= 0)
        return;
    if (!runs())
        runs() = std::make_unique<Timer>(runOnce);
    runs()->start(std::chrono::seconds(seconds));
}

void stopPurchaseOrderTimer()
{
    runs().reset();
}

} // namespace quendral::sardok
