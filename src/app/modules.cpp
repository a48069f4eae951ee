#include "app/modules.h"

#include "accounting/register_accounting.h"
#include "app/register_app.h"
#include "archive/drop/archive_drop.h"
#include "archive/register_archive.h"
#include "claims/register_claims.h"
#include "devices/centre/comm_centre.h"
#include "devices/devices.h"
#include "editions/dravo/register_dravo.h"
#include "editions/hovecht/register_hovecht.h"
#include "editions/kalmuren/register_kalmuren.h"
#include "editions/korvi/register_korvi.h"
#include "editions/olvaq/register_olvaq.h"
#include "editions/pemra/register_pemra.h"
#include "editions/routines/register_routines.h"
#include "editions/rulvana/register_rulvana.h"
#include "editions/sardok/register_sardok.h"
#include "editions/soil/register_soil.h"
#include "invoicing/register_invoicing.h"
#include "lib/appl/services.h"
#include "lib/exchange/exports.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/forms.h"
#include "lib/interaction/messages.h"
#include "lib/mail/smtp_mail.h"
#include "lib/register_lib.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "masterdata/masterdata.h"
#include "office/form_names.h"
#include "office/mail/mail_sender.h"
#include "office/register_office.h"
#include "office/tasks/scheduled_tasks.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "printing/output/services.h"
#include "printing/register_printing.h"
#include "settings/register_settings.h"
#include "stations/register_stations.h"
#include "ui/register_ui.h"
#include "weighing/register_weighing.h"
#include "weighing/rules/access/adr_mail.h"
#include "weighing/rules/filters/stored_filters.h"
#include "weighing/rules/mail/weighing_mail.h"
#include "weighing/rules/passage/weather.h"

#include <QCoreApplication>
#include <QTimer>

namespace quendral {

void registerModules()
{
    // In the order of the modules, so that a form may name the searches and filters of those above it.
    registerLib();
    applServices.exportfile = exportfile;
    applServices.weather = lastWeather;
    applServices.exportRecord = exportRecord;
    applServices.sendMail = sendFileMail;
    applServices.mailWeighingTable = sendWeighingTable;
    registerUi();
    registerPrinting();
    registerDevices();
    registerWeighing();
    registerMasterdata();
    registerArchive();
    registerStations();
    registerInvoicing();
    registerAccounting();
    registerOffice();
    registerSettings();
    registerRoutines();
    registerPemra();
    registerOlvaq();
    registerSardok();
    registerRulvana();
    registerKalmuren();
    registerHovecht();
    registerDravo();
    registerKorvi();
    registerSoil();
    registerClaims();
    registerApp();
    printServices.archive = dropInArchive;
    printServices.sendMail = mailReport;
    // Each says what failed, since a lost server reads the same in every tick; one that fails does not keep the other
    // from its turn.
    scheduledMail.sendDue = [] {
        guarded(translated("Geplande e-mail van de wegingen"), [] { weighingMailSchedule().sendDue(); });
        guarded(translated("Automatische filters weegbestand"), [] { filterSchedule().runDue(); });
    };
    applServices.autoevents_timer_event = [] {
        if (sysvar.__autoevents_controle_adr)
            guarded([] { autoevents_controle_adr(); });
        guarded([] {
            autoevents_taken([](const QString& type) {
                // Unattended: the run forms do what the definitions propose, without showing themselves. They run
                // after the tick, which would otherwise wait for them, and once the task's row is stored.
                const FormRef& run = type == TaskType::Import ? forms::tmqimport : forms::export_;
                QTimer::singleShot(0, qApp, [&run] { guarded([&] { openForm(run, {true}); }); });
            });
        });
    };
    scheduledMail.sendNow = [] {
        if (reportingErrors(sendWeighingMailNow) && !isBlank(sysvar.mailto))
            showNotice(translated("Mail is sent !"), std::chrono::seconds(5));
    };
}

} // namespace quendral
