#include "devices/forms/touch_choice.h"

#include "lib/appl/appl.h"
#include "lib/text/text.h"
#include "ui/forms.h"

namespace quendral {
namespace {

constexpr QSize pageSize(1000, 680);
constexpr int spacing = 2;

const QString previousPage = "\\<";
const QString nextPage = "\\>";
const QString leave = "\\*";

} // namespace

tmqtouchscreenipad::tmqtouchscreenipad(int buttonwidth, int buttonheight)
    : tmqform("Touchscreen", {.windowing = {.modal = true, .closable = false}}),
      m_buttonSize(buttonwidth, buttonheight),
      buttoncolumns(std::max(1, pageSize.width() / (buttonwidth + spacing))),
      buttonrows(std::max(1, pageSize.height() / (buttonheight + spacing) - 1))
{
    rename("tmqtouchscreenipad");
}

void tmqtouchscreenipad::addbutton(const QString& caption, const QString& code, const QString& picture, bool noCaption)
{
    tButtons.append({noCaption && !picture.isEmpty() ? QString() : ' ' + LowerHL(caption.trimmed()), code, picture});
}

bool tmqtouchscreenipad::makescreen(const QString& message)
{
    m_message = message.trimmed();
    return !tButtons.isEmpty();
}

Layout tmqtouchscreenipad::layout()
{
    QFont font;
    font.setPointSize(12);
    m_grid = new TouchGrid(m_buttonSize, spacing, font, [this](const QString& tag) { perform([&] { press(tag); }); });
    m_grid->setFixedSize(buttoncolumns * (m_buttonSize.width() + spacing),
                         buttonrows * (m_buttonSize.height() + spacing));

    const auto command = [this](const QString& caption, const QString& tag) -> tmqbutton& {
        return button(caption, [this, tag] { press(tag); }).large();
    };
    return Column{
        custom(m_grid).filling().named("buttons"),
        Buttons{command("Vorig scherm", leave).icon("go-previous").named("buttonexit"),
                command("<<", previousPage).enabledWhen([this] { return buttoncurrentpage > 1; }).named("buttonvorige"),
                command(">>", nextPage)
                    .enabledWhen([this] { return buttoncurrentpage < buttonpages(); })
                    .named("buttonvolgende")}};
}

bool tmqtouchscreenipad::initvar()
{
    // F9 leaves the result alone, so an earlier page's choice must not be standing there.
    appl.touchscreen_result.clear();
    onKey(Qt::Key_F9, [this] { nvexit(); });
    if (!m_message.isEmpty())
        setTitle(m_message);
    turnTo(1);
    return true;
}

void tmqtouchscreenipad::press(const QString& tag)
{
    if (tag == previousPage || tag == nextPage) {
        turnTo(buttoncurrentpage + (tag == nextPage ? 1 : -1));
    } else if (tag == leave || !tag.startsWith(u'\\')) {
        appl.touchscreen_result = tag == leave ? QString() : tag;
        accept(appl.touchscreen_result);
    }
}

void tmqtouchscreenipad::turnTo(int page)
{
    const int perPage = buttonrows * buttoncolumns;
    buttoncurrentpage = std::clamp(page, 1, buttonpages());
    m_grid->setKeys(tButtons.mid((buttoncurrentpage - 1) * perPage, perPage), buttoncolumns);
}

int tmqtouchscreenipad::buttonpages() const
{
    return std::max(0, static_cast<int>(tButtons.size()) - 1) / (buttonrows * buttoncolumns) + 1;
}

} // namespace quendral
