/*
 * Edits weekly hours of access, for a time zone itself and for a calendar period in which a zone
 * has other hours. Both forms derive from one base that finds its day fields by name, from a
 * prefix the form passes in, so one week table and one check serve both records. The registration
 * at the end ties each form to its search window through the name that the form's options carry.
 */
#include "lib/appl/code_lists.h"
#include "schema/kalender.h"
#include "schema/tijdzone.h"
#include "stations/badges/badge_forms.h"
#include "stations/form_names.h"
#include "ui/data_forms.h"

namespace quendral {
namespace {

/// A form with the hours of access of each weekday, in fields whose day 1 is Sunday.
class HoursForm : public tmqdataform {
protected:
    // The prefix must match the field names of the bound record: they are put together at run
    // time, so the compiler does not notice a wrong one.
    HoursForm(const QString& caption, KeyIndex index, QString prefix, DataFormOptions options)
        : tmqdataform(caption, index, std::move(options)), m_prefix(std::move(prefix))
    {
    }

    Layout week()
    {
        Matrix days(QStringList{"Van", "Tot"});
        for (int weekday = 1; const Code& day : lists::tdagen) {
            days.add(Across{timeField(day.text, {record(), hour("_van", weekday)}),
                            timeField("", {record(), hour("_tot", weekday)})});
            ++weekday;
        }
        return Group{"Toegang", days, label("Op een dag zonder einduur is er geen toegang").tone(Tone::Muted)};
    }

    // Stops at the first day whose end lies before its start. An empty end passes, as it means no
    // access that day, and so does an end equal to the start.
    QString controledata() override
    {
        for (int weekday = 1; const Code& day : lists::tdagen) {
            const Value end = record().get(hour("_tot", weekday));
            if (!end.isEmpty() && end < record().get(hour("_van", weekday)))
                return translated("%1 : het einduur ligt voor het beginuur").arg(translated(day.text));
            ++weekday;
        }
        return {};
    }

private:
    // The weekday counts from 1 in the order of the list, the fields from Sunday: weekday 1 gives
    // field 2 and weekday 7 gives 7 % 7 + 1 = 1. With prefix "tz", the first start is "tz_van2".
    QString hour(const char* part, int weekday) const { return m_prefix + part + QString::number(weekday % 7 + 1); }

    const QString m_prefix;
};

/// A time zone (tijdzone): the weekly hours in which the badges that name it are let in.
class TimeZoneForm final : public HoursForm {
public:
    TimeZoneForm() : HoursForm("Tijdzones", Tijdzone::code, "tz", {.searching = {.opzform = forms::tijdzone_search}}) {}

private:
    Tijdzone& r = bind<Tijdzone>();

    Layout layout() override { return Column{masterKey(r.tz_code), field(r.tz_oms), week()}; }
};

/// The periods in which a time zone has other hours.
class CalendarForm final : public HoursForm {
public:
    CalendarForm()
        : HoursForm("Kalender tijdzones", Kalender::nr, "kl",
                    {.searching = {.opzform = forms::kalender_search},
                     .numbering = {.bestandscode = "KAL", .allowkeyinput = false}})
    {
    }

private:
    Kalender& r = bind<Kalender>();

    Layout layout() override
    {
        return Column{masterKey(r.kl_nr).nulllead(),
                      choice(r.kl_groep, rowsOf(&Tijdzone::tz_code, &Tijdzone::tz_oms)).mandatory(),
                      Across{field(r.kl_vandat).mandatory(), field(r.kl_totdat).mandatory()}, week()};
    }

    // The hours are looked at only once the dates are in order. A period of one day, with equal
    // dates, passes.
    QString controledata() override
    {
        return r.kl_totdat < r.kl_vandat ? translated("De einddatum ligt voor de begindatum")
                                         : HoursForm::controledata();
    }
};

} // namespace

void registerTimeZones()
{
    registerForm<TimeZoneForm>(forms::tijdzone);
    registerSearch(forms::tijdzone_search, [] {
        return ColumnSearch{
            .index = Tijdzone::code,
            .columns = {column(&Tijdzone::tz_code).createindex(), column(&Tijdzone::tz_oms).createindex()}};
    });
    registerForm<CalendarForm>(forms::kalender);
    registerSearch(forms::kalender_search, [] {
        return ColumnSearch{.index = Kalender::nr,
                            .columns = {column(&Kalender::kl_groep).createindex(), column(&Kalender::kl_vandat),
                                        column(&Kalender::kl_totdat)}};
    });
}

} // namespace quendral
