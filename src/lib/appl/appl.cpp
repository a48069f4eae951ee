#include "lib/appl/appl.h"

#include "lib/appl/code_lists.h"
#include "lib/appl/firms.h"
#include "lib/appl/services.h"
#include "lib/interaction/forms.h"
#include "lib/settings/sysvar.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "schema/firma.h"
#include "weighing/form_names.h"

#include <utility>

namespace quendral {

tmqApplicatieDos appl;
ApplServices applServices;

namespace {

std::optional<Timer> autoevents_timer;
/// The FirmsReadOnce that live, and whether they have had the firms read.
int readingFirmsOnce = 0;
bool firmsReadOnce = false;
/// The firms as the dossier's table held them when last read, once they were read; and who follows their changes.
std::optional<QList<Firm>> firmsRead;
std::vector<std::function<void()>> firmWatchers;

QList<Firm> storedFirms()
{
    QList<Firm> firms;
    for (const Firma& fi : Cursor<Firma>())
        firms.append({fi.fi_naam, Decimal::leading(fi.fi_code).toInt(), fi.fi_weeg_code, fi.fi_factuur_code,
                      fi.fi_klant_code, fi.fi_dagboek_fak, fi.fi_kn_code, fi.fi_dagboek_kn, fi.fi_grondav_code,
                      fi.fi_grondaf_code, fi.fi_code});
    return firms;
}

bool sameFirms(const QList<Firm>& a, const QList<Firm>& b)
{
    const auto fields = [](const Firm& f) {
        return std::tie(f.name, f.number, f.weeg_code, f.factuur_code, f.klant_code, f.dagboek_fak, f.kn_code,
                        f.dagboek_kn, f.grondav_code, f.grondaf_code, f.code);
    };
    return std::ranges::equal(a, b, [&](const Firm& x, const Firm& y) { return fields(x) == fields(y); });
}

/// The firms of the table; the two of the settings when it has none.
void takeFirms(QList<Firm> firms)
{
    appl.firma_count = int(firms.size());
    appl.tFirma = firms.isEmpty() ? QList<Firm>{{sysvar.firma1, 1}, {sysvar.firma2, 2}} : std::move(firms);
    lists::buildForDossier();
}

void startScheduledEvents()
{
    autoevents_timer.reset();
    if (sysvar.autoevents_interval <= 0 || !applServices.autoevents_timer_event)
        return;
    autoevents_timer.emplace(applServices.autoevents_timer_event);
    autoevents_timer->start(std::chrono::minutes(sysvar.autoevents_interval));
}

void showScreenLines()
{
    if (applServices.showScreenLines)
        applServices.showScreenLines();
}

/// The lines `name = expression` of a file that may be missing.
QList<std::pair<QString, QString>> readVariables(const QString& path)
{
    QList<std::pair<QString, QString>> variables;
    if (!QFile::exists(path))
        return variables;
    for (const QString& line : readTextFile(path).remove(u'\t').split(u'\n')) {
        const QString name = line.section(u'=', 0, 0).trimmed(), expression = line.section(u'=', 1).trimmed();
        if (!name.isEmpty() && !expression.isEmpty())
            variables.append({name, expression});
    }
    return variables;
}

} // namespace

QString tmqApplicatieDos::path(const QString& name) const
{
    return resolvePath(name, progdir.isEmpty() ? programFolder() : progdir);
}

Firm tmqApplicatieDos::firm(int number) const
{
    const auto found = std::ranges::find(tFirma, number, &Firm::number);
    return found == tFirma.end() ? Firm{} : *found;
}

std::optional<Firm> tmqApplicatieDos::firmWithCounter(const QString& kind, const QString& counter) const
{
    if (isBlank(counter))
        return std::nullopt;
    const auto found = std::ranges::find_if(
        tFirma, [&](const Firm& firm) { return UT(kind == "K" ? firm.kn_code : firm.factuur_code) == UT(counter); });
    return found == tFirma.end() ? std::nullopt : std::optional(*found);
}

QString FirmaNaam(int number)
{
    return number == 0 ? QString() : appl.firm(number).name.trimmed();
}

void tmqApplicatieDos::startupdos()
{
    if (const auto variables = readVariables(path("fostapi2/livcol_vars.ini")); !variables.isEmpty())
        tVediZizu = variables;
    if (applServices.bindHotKey)
        applServices.bindHotKey("Ctrl+W", [] { DoForm(forms::weegvar_definities); });
}

void readFirms()
{
    if (!firmsRead || !hasCurrentDatabase())
        return;
    if (readingFirmsOnce > 0 && std::exchange(firmsReadOnce, true))
        return;
    QList<Firm> stored;
    try {
        stored = storedFirms();
    } catch (const DbError&) {
        // The firms stay as last read: whatever asked for them meets the failure in its own work, and a message box
        // that tells of it opens without it.
        return;
    }
    if (sameFirms(stored, *firmsRead))
        return;
    firmsRead = stored;
    takeFirms(std::move(stored));
    for (const auto& action : firmWatchers)
        action();
}

FirmsReadOnce::FirmsReadOnce()
{
    ++readingFirmsOnce;
}

FirmsReadOnce::~FirmsReadOnce()
{
    if (--readingFirmsOnce == 0)
        firmsReadOnce = false;
}

QString firstFirmName()
{
    return appl.tFirma.isEmpty() ? QString(sysvar.firma1).trimmed() : appl.tFirma.first().name.trimmed();
}

void whenFirmsChange(std::function<void()> action)
{
    firmWatchers.push_back(std::move(action));
}

void tmqApplicatieDos::initdos()
{
    firmsRead = storedFirms();
    takeFirms(*firmsRead);
    startScheduledEvents();

    lblautomessage = translated("Startup :") + " " + now().toString();
    lbltaginfo.clear();
    showScreenLines();

    const QStringList statusFiles =
        resolvePathsIn(path("DATA"), {"weeg_register.txt", "weegserver.txt", "weegcommando.txt"});
    file_weeg_register_status = statusFiles[0];
    file_weeg_gewicht_status = statusFiles[1];
    file_weeg_commando_status = statusFiles[2];
}

void tmqApplicatieDos::set_screen_label(ScreenLine line, const QString& text, const QString& info)
{
    if (line == ScreenLine::TagInfo) {
        lbltaginfo = text;
    } else {
        // Plain texts come by here too, and those are nothing for the translators.
        const QString translation = KiesTaal(taal, text, {.doNotCreate = true});
        lblautomessage = now().toString() + " - " + (IsVertaald(translation) ? translation : text).trimmed();
        if (!isBlank(info))
            lblautomessage += " (" + info.trimmed() + ")";
    }
    showScreenLines();
}

void tmqApplicatieDos::Destroy()
{
    available(applServices.shutDown, "Afsluiten")();
}

void tmqApplicatieDos::reset()
{
    autoevents_timer.reset();
    *this = {};
}

} // namespace quendral
