/*
 * Small forms that ask for or show one thing. Arguments come in by number through parameter(),
 * counted from 1, and the answer leaves through setResult(), which the OK hook calls. Where a
 * cancelled dialog must give an empty text rather than null, layout() sets that result beforehand.
 * The printer dialog differs: it hands its choice over in appl, which it clears at the start and
 * fills on OK.
 */
#include "ui/dialogs/small_dialogs.h"

#include "lib/appl/appl.h"
#include "platform/base/clock.h"
#include "platform/base/os/system_printers.h"
#include "ui/style/language.h"

#include <QCalendarWidget>

namespace quendral {

SmallDialog::SmallDialog(const QString& formName, QString caption, FormWindowing windowing, FormAccess rights)
    : tmqform(std::move(caption), {.windowing = std::move(windowing), .rights = rights})
{
    rename(formName);
}

Buttons SmallDialog::okOnEnter(Hook ok)
{
    return {okButton(std::move(ok)).byDefault(), cancelButton()};
}

Layout tmqinputbox::layout()
{
    setResult("");
    // Without an initial value the input becomes an empty text; with one, the field starts from
    // that value as it was passed.
    m_input = parameter(3).isEmpty() ? Value("") : parameter(3);
    const auto prompt = [this] { return parameter(2).isEmpty() ? translated("Input") : parameter(2).text(); };
    return Column{label(prompt).named("lblInput"), field("", m_input).named("txtInput").width(40).stretch(),
                  okOnEnter([this] { setResult(m_input); })};
}

bool tmqinputbox::initvar()
{
    if (!parameter(1).isEmpty())
        setTitle(parameter(1).text());
    return true;
}

Layout tmqzoom::layout()
{
    m_text = parameter(1).text();
    const Value limit = parameter(3);
    // A number is a maximum length and becomes that many X's, so 5 gives "XXXXX"; a text is used
    // as the mask itself.
    const QString mask = limit.type() == ValueType::Number ? QString(limit.integer(), 'X') : limit.text();
    const FormStatus editable = parameter(2).logical() ? FormStatus::Closing : FormStatus::Plain;
    // No result is set beforehand here, so that a cancel can be told from a text that was emptied.
    return Column{field("", m_text).named("Text").mask(mask).width(90).stretch().noZoom().editableIn(editable),
                  okOnEnter([this] { setResult(m_text); })};
}

Layout tmqfilename::layout()
{
    setResult("");
    return Column{field("Bestandsnaam", m_file).named("file"), okOnEnter([this] {
                      // Trimming first means that the second test finds blanks inside the name:
                      // "my file" is refused. The early return leaves the result empty.
                      if (m_file.trimmed().isEmpty() || m_file.trimmed().contains(' '))
                          return passes(translated("Bestandsnaam niet leeg zijn en  geen spaties bevatten !"));
                      setResult(m_file);
                      return true;
                  })};
}

Layout tmqcalendar::layout()
{
    auto* calendar = new QCalendarWidget;
    calendar->setLocale(userLocale());
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setMinimumSize(320, 230);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader); // Qt numbers weeks unlike the week field.
    // This is the name Qt gives the bar internally. Should the lookup find nothing, the calendar
    // keeps its own colours and still works.
    if (auto* bar = calendar->findChild<QWidget*>("qt_calendar_navigationbar")) {
        // Its dark arrows would not show on the accent colour.
        QPalette palette = bar->palette();
        palette.setColor(QPalette::Highlight, palette.color(QPalette::Mid));
        palette.setColor(QPalette::HighlightedText, palette.color(QPalette::Text));
        bar->setPalette(palette);
    }
    calendar->setSelectedDate((parameter(1).isEmpty() ? today() : parameter(1).date()).toQDate());
    // Double-clicking a day or pressing Enter on it answers at once, without the OK button.
    QObject::connect(calendar, &QCalendarWidget::activated, [this](QDate day) { accept(Date(day)); });
    return Column{custom(calendar).named("datum").filling(),
                  okOnEnter([this, calendar] { setResult(Date(calendar->selectedDate())); })};
}

QString programVersion()
{
    return QUENDRAL_VERSION;
}

Layout tmqinfo::layout()
{
    return Column{shown("Firma", [] { return "Quendral"; }), shown("Versie", programVersion),
                  shown("Copyright", [] { return "© Quendral"; }), Buttons{okButton().byDefault().cancels()}};
}

PrinterAndTray askSystemPrinter()
{
    // Has to come before the dialogs open, since they take their texts from the translation in
    // force.
    translateQtDialogs();
    QString printer;
    int paperSource = 0;
    if (!systemPrintService().ask(printer, paperSource))
        return {};
    // Qt lists the paper sources in the order of the tray numbers, but from 0.
    return {printer, paperSource + 1};
}

tmqkiesprinter::tmqkiesprinter(std::function<PrinterAndTray()> ask)
    : SmallDialog("tmqkiesprinter", "Printer setup"), m_ask(std::move(ask))
{
}

Layout tmqkiesprinter::layout()
{
    // A later ask replaces the whole choice, so cancelling the system dialog from this button also
    // clears the printer shown.
    return Column{
        Across{shown("Printer", [this] { return m_chosen.printer; }), button("", [this] { m_chosen = m_ask(); })
                                                                          .named("btPrinter")
                                                                          .icon("document-print")
                                                                          .toolTip("Printer kiezen")},
        okCancel([this] {
            appl.printer = m_chosen.printer;
            appl.ladenr = m_chosen.lade;
        })};
}

bool tmqkiesprinter::initvar()
{
    // Cleared before asking, so that cancelling leaves no printer from an earlier choice behind.
    // The new one stays in m_chosen until OK.
    appl.printer.clear();
    appl.ladenr = 0;
    m_chosen = m_ask();
    return true;
}

} // namespace quendral
