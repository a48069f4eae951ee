/*
 * Inputs for dates, times, weeks and terms, which are typed, filled by a key or picked in a
 * calendar. F2, a double click and the icon all lead to pickFromCalendar(), which proposes what
 * valueFor() makes of the day. The time and the term are completed in validate(), and both read
 * from their mask how many parts they have, so changing the mask changes what is stored.
 */
#include "ui/controls/date_fields.h"

#include "lib/interaction/messages.h"
#include "lib/interaction/prompts.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "ui/form/keys.h"
#include "ui/style/style.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace quendral {
namespace {

/// Sunday is 1 and Saturday 7.
int dayFromSunday(Date date)
{
    // A dayOfWeek() of 7 wraps round to 1, and 6 becomes 7.
    return date.dayOfWeek() % 7 + 1;
}

/// In two digits; weeks begin on Sunday, and the first is the one that holds 1 January.
QString weekOf(Date date)
{
    const Date newYear(date.year(), 1, 1);
    // Adding the days of the first week that fall before 1 January makes the count turn on
    // Sundays. If 1 January is a Wednesday (4), Saturday the 4th gives (3 + 3) / 7 + 1 = 1 and
    // Sunday the 5th (4 + 3) / 7 + 1 = 2.
    return NullLead((date - newYear + dayFromSunday(newYear) - 1) / 7 + 1, 2);
}

// Two digits get the current century, so in 2025 "31" becomes "2031". Other lengths than 2 and 4,
// an empty text included, give the current year.
QString completeYear(const QString& typed)
{
    const QString current = QString::number(today().year());
    return typed.size() == 4 ? typed : typed.size() == 2 ? current.left(2) + typed : current;
}

} // namespace

QWidget* CalendarInput::createWidget()
{
    QWidget* box = TextInput::createWidget();
    if (m_options.status != FormStatus::Closing)
        addIconAction("view-calendar", "Kalender (F2)", [this] { pickFromCalendar(); });
    return box;
}

bool CalendarInput::keyPressed(const QKeyEvent& key)
{
    return isKey(key, Qt::Key_F2) ? doubleClicked() : TextInput::keyPressed(key);
}

bool CalendarInput::doubleClicked()
{
    if (isEditable())
        pickFromCalendar();
    return true;
}

void CalendarInput::pickFromCalendar()
{
    // Reads the text in the input, so a date just typed is where the calendar opens. A week is
    // stored as text and opens it with an empty date.
    const Date shown = value().type() == ValueType::Date ? Date::parse(text()).value_or(Date()) : Date();
    if (const Date picked = Kies_Datum(shown); !picked.isEmpty())
        propose(valueFor(picked));
}

tmqdatum& tmqdatum::withWeekday()
{
    // Has effect only before createWidget(), which makes the label; display() skips a label that
    // is null.
    m_withWeekday = true;
    return *this;
}

QWidget* tmqdatum::createWidget()
{
    QWidget* box = CalendarInput::createWidget();
    if (!m_withWeekday)
        return box;
    m_weekday = new QLabel;
    m_weekday->setMinimumWidth(m_weekday->fontMetrics().horizontalAdvance("WW"));
    return sideBySide({box, m_weekday}, spacing::withinLine);
}

void tmqdatum::display()
{
    static const QStringList days{"ZO", "MA", "DI", "WO", "DO", "VR", "ZA"};
    TextInput::display();
    if (m_weekday)
        m_weekday->setText(isEmpty() ? QString() : translated(days[dayFromSunday(value().date()) - 1]));
}

bool tmqdatum::keyPressed(const QKeyEvent& key)
{
    if (key.text() != "*" || !isEditable())
        return CalendarInput::keyPressed(key);
    propose(today());
    return true;
}

tmquur::tmquur(QString caption, Binding source) : FluentText(std::move(caption), std::move(source))
{
    mask("99:99").noZoom();
}

int tmquur::partCount() const
{
    return static_cast<int>(m_mask.count(':')) + 1;
}

bool tmquur::validate(LeftBy)
{
    static const std::pair<int, const char*> limits[] = {
        {23, "Ongeldige uur ingave !"}, {59, "Ongeldige minuten ingave"}, {59, "Ongeldige seconden ingave"}};
    QStringList parts;
    // A mask of "99:99" checks two parts, so the seconds count only with withSeconds(). "7:5" is
    // stored as "07:05"; "24:10" is refused at its first part, before anything is stored.
    for (const auto& [highest, message] : std::span(limits).first(std::min(partCount(), 3))) {
        parts << NullLead(value().text().split(':').value(parts.size()), 2);
        if (parts.last().toInt() > highest) {
            Dsp_Message(translated(message), MessageKind::Error, translated("Ongeldige tijdsingave"));
            return false;
        }
    }
    store(parts.join(':'));
    return true;
}

bool tmquur::keyPressed(const QKeyEvent& key)
{
    if (key.text() == "*") {
        propose(now().timeText().left(m_mask.size()));
    } else if (key.text() == ".") {
        if (!text().contains(':'))
            setText(text() + ':');
        // In "12:45" this selects 2 characters from position 3, so that typing replaces the
        // minutes; after "9", which has just become "9:", it only places the cursor.
        const auto minutes = static_cast<int>(text().indexOf(':')) + 1;
        lineEdit()->setSelection(minutes, static_cast<int>(text().section(':', 1, 1).size()));
    } else {
        return TextInput::keyPressed(key);
    }
    return true;
}

tmqweek::tmqweek(QString caption, Binding source) : CalendarInput(std::move(caption), std::move(source))
{
    mask("XX/XXXX");
}

Value tmqweek::valueFor(Date date) const
{
    return weekOf(date) + '/' + QString::number(date.year());
}

tmqtermijn::tmqtermijn(QString caption, Binding source) : FluentText(std::move(caption), std::move(source))
{
    mask("9999/99/9").noZoom();
}

bool tmqtermijn::hasWeeks() const
{
    return m_mask.count('/') == 2;
}

void tmqtermijn::setdate(Date date)
{
    if (date.isEmpty())
        date = today();
    // Wednesday 1 January 2025 gives "2025/01/4" with weeks and "2025/01" by month.
    setValue(QString::number(date.year()) + '/' +
             (hasWeeks() ? weekOf(date) + '/' + QString::number(dayFromSunday(date)) : NullLead(date.month(), 2)));
}

bool tmqtermijn::validate(LeftBy)
{
    const QStringList parts = value().text().split('/');
    // In 2025, "25/3/2" becomes "2025/03/2".
    const QString term = completeYear(parts.value(0).trimmed()) + '/' + NullLead(parts.value(1), 2);
    store(hasWeeks() ? term + '/' + parts.value(2) : term);
    return true;
}

} // namespace quendral
