#include "figures.h"
#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "masterdata/form_names.h"
#include "masterdata/masterdata.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "schema/bezoeken.h"
#include "schema/f_kapx.h"
#include "schema/f_kppx.h"
#include "schema/f_oprpx.h"
#include "schema/klpx.h"
#include "schema/tables.h"
#include "support/lib/test_dossier.h"
#include "support/ui/data_form_keys.h"
#include "support/ui/form_driver.h"
#include "ui/data/tmqdataform.h"
#include "ui/form/form_registry.h"
#include "ui/register_ui.h"
#include "ui/style/style.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace quendral {
namespace {

constexpr int linesOfEach = 20;
constexpr int rounds = 16; // in pairs: see bench::ratioOfPairs
/// The customer on the form, and its twin that the bare statements change.
const QString onForm = QStringLiteral("000001");
const QString twin = QStringLiteral("000002");

QString lineCode(int line)
{
    return QString::number(line).rightJustified(6, u'0');
}

/// A customer with its addresses, contacts, visits and special prices, stamped as a save by this user stamps it, so
/// that a save writes what was changed and the contact's time.
void addCustomer(const QString& code)
{
    transaction([&] {
        Klpx kl;
        kl.kl_cod = code;
        kl.kl_nam = kl.kl_opv = "WEGENBOUW JANSSENS";
        kl.kl_str = "HAVENLAAN 12";
        kl.kl_pnr = "9000";
        kl.kl_wpl = "GENT";
        kl.kl_klstatus = "G";
        kl.kl_datw = today();
        kl.kl_userw = appl.user;
        insert(kl);
        for (int line = 1; line <= linesOfEach; ++line) {
            F_kapx address;
            address.ka_ref = code;
            address.ka_cod = lineCode(line);
            address.ka_nam = "WERF " + QString::number(line);
            address.ka_str = "KERKSTRAAT " + QString::number(line);
            insert(address);
            F_kppx contact;
            contact.kp_ref = code;
            contact.kp_cod = lineCode(line);
            contact.kp_nam = "CONTACT " + QString::number(line);
            contact.kp_datw = now();
            contact.kp_userw = appl.user;
            insert(contact);
            Bezoeken visit;
            visit.bz_klant = code;
            visit.bz_det = lineCode(line);
            visit.bz_datum = Date(2026, 1, line);
            visit.bz_van = "09:00";
            insert(visit);
            F_oprpx price;
            price.op_klt = code;
            price.op_art = "ZAND" + QString::number(line);
            price.op_prijs = Decimal(10 + line);
            insert(price);
        }
    });
}

/// The writes of such a save as prepared statements with their values ready: the customer and the first line of each
/// kind, in one transaction.
class ByHand {
public:
    explicit ByHand(const Database& database)
    {
        sqlite3_open(qPrintable(database.location().address), &m_handle);
        sqlite3_busy_timeout(m_handle, 5'000);
        sqlite3_exec(m_handle, database.location().durable ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF", {},
                     {}, {});
        m_statements = {
            prepare("BEGIN IMMEDIATE"),
            prepare("UPDATE klpx SET kl_tel=?1 WHERE kl_cod=?2 AND NOT row_deleted"),
            prepare("UPDATE f_kapx SET ka_opm=?1 WHERE ka_ref=?2 AND ka_cod='000001' AND NOT row_deleted"),
            prepare(
                "UPDATE f_kppx SET kp_funktie=?1,kp_datw=?3 WHERE kp_ref=?2 AND kp_cod='000001' AND NOT row_deleted"),
            prepare("UPDATE bezoeken SET bz_tot=?1 WHERE bz_klant=?2 AND bz_det='000001' AND NOT row_deleted"),
            prepare("UPDATE f_oprpx SET op_prijs=?1 WHERE op_klt=?2 AND op_art='ZAND1' AND NOT row_deleted"),
            prepare("COMMIT")};
    }
    ~ByHand()
    {
        for (sqlite3_stmt* statement : m_statements)
            sqlite3_finalize(statement);
        sqlite3_close(m_handle);
    }

    void save(int round)
    {
        const std::string text = std::to_string(round);
        const std::string time = "1" + std::to_string(round % 10) + ":00";
        const std::string code = twin.toStdString();
        const std::string moment = now().toIso().toStdString(); // a changed contact's stamp
        for (size_t at = 0; at < m_statements.size(); ++at) {
            sqlite3_stmt* statement = m_statements[at];
            if (at == 4) {
                sqlite3_bind_text(statement, 1, time.c_str(), -1, SQLITE_STATIC);
            } else if (at == 5) {
                sqlite3_bind_double(statement, 1, 20 + round);
            } else if (at > 0 && at + 1 < m_statements.size()) {
                sqlite3_bind_text(statement, 1, text.c_str(), -1, SQLITE_STATIC);
            }
            if (at == 3)
                sqlite3_bind_text(statement, 3, moment.c_str(), -1, SQLITE_STATIC);
            if (at > 0 && at + 1 < m_statements.size())
                sqlite3_bind_text(statement, 2, code.c_str(), -1, SQLITE_STATIC);
            if (sqlite3_step(statement) != SQLITE_DONE ||
                (at > 0 && at + 1 < m_statements.size() && sqlite3_changes(m_handle) != 1))
                qFatal("%s", sqlite3_errmsg(m_handle));
            sqlite3_reset(statement);
        }
    }

private:
    sqlite3_stmt* prepare(const char* text)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_handle, text, -1, &statement, nullptr) != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(m_handle));
        return statement;
    }

    sqlite3* m_handle = nullptr;
    std::vector<sqlite3_stmt*> m_statements;
};

/// Changes the customer and the first line of each kind on the form, as a user types them.
void change(const FormDriver& form, int round)
{
    const QString text = QString::number(round);
    form.press(keys::edit);
    form.enter("kl_tel", text).enter("ka_opm", text).enter("kp_funktie", text);
    form.enter("bz_tot", QString("1%1:00").arg(round % 10)).enter("op_prijs", QString::number(20 + round));
}

/// The time of a save on the customer form over that of its writes by hand. The save that comes first after the
/// typing waits longer for the disk, whichever it is, so the two take turns.
double againstBareSql(bool durable)
{
    const QTemporaryDir folder;
    DatabaseLocation location = DatabaseLocation::embedded(folder.filePath("velton.db"));
    location.durable = durable;
    Database(location, schemaTables()).migrate();
    TestDossier dossier(location);
    appl.fact = true;
    appl.user = "AB";
    sysvar.bezoekopv = true; // the visits page
    addCustomer(onForm);
    addCustomer(twin);
    ByHand byHand(dossier.database());

    tmqform* shown = showForm(createForm(forms::klanten), {onForm});
    QCoreApplication::processEvents();
    const FormDriver form(*shown);
    std::vector<double> ours, theirs;
    for (int round = 1; round <= rounds; ++round) {
        change(form, round);
        const auto save = [&] {
            ours.push_back(bench::seconds([&] {
                if (!form.as<tmqdataform>().nvsave())
                    qFatal("The customer form did not save");
            }));
        };
        const auto saveByHand = [&] { theirs.push_back(bench::seconds([&] { byHand.save(round); })); };
        if (round % 2 == 1) {
            save();
            saveByHand();
        } else {
            saveByHand();
            save();
        }
        QCoreApplication::processEvents();
    }
    for (const QString& code : {onForm, twin}) {
        const auto price = find(F_oprpx::code, code, QString(), QStringLiteral("ZAND1"));
        const auto contact = find(F_kppx::klant, code, lineCode(1));
        if (!price || price->op_prijs != Decimal(20 + rounds) || !contact ||
            contact->kp_funktie != QString::number(rounds) || find(Klpx::code, code)->kl_tel != contact->kp_funktie)
            qFatal("Customer %s was not saved with every change", qPrintable(code));
    }
    shown->nvexit();
    QCoreApplication::processEvents();
    return bench::ratioOfPairs(ours, theirs);
}

} // namespace

// A save of the customer form after changes on four of its pages (the customer, a delivery address, a contact with its
// time, a visit and a special price), over the same five updates by hand in one transaction. The program's save also
// shows the form anew, browsing, as its user sees it after the save. In the rounds where the twin goes first, its
// commit on another connection comes between the form's read and its save, which a single workstation never meets:
// the program's connection then reads the changed pages again (about 25 of some 300 microseconds, unsynced).
FIGURE(customer_save_vs_sql)
{
    applyStyle();
    registerUi();
    registerMasterdata();
    bench::report("customer_save_vs_sql", againstBareSql(true));
    // What the program's own work costs shows better when no commit waits for the disk.
    bench::report("customer_save_vs_sql_unsynced", againstBareSql(false));
}

} // namespace quendral
