/*
 * Builds a keyboard from a string of characters and collects what is typed until Ok returns it as
 * the result. Each key carries a tag: a character to append, or a command that begins with a
 * backslash, which press() tells apart.
 */
#include "devices/forms/touch_keyboard.h"

#include "devices/forms/touch_grid.h"
#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "ui/forms.h"

#include <cmath>

namespace quendral {
namespace {

QList<TouchKey> keysFor(const QString& characters)
{
    QList<TouchKey> keys;
    // A blank is trimmed to an empty tag, which the grid turns into a gap; a typed space comes
    // from the Space command.
    for (const QChar character : characters)
        keys.append({character, QString(character).trimmed()});
    for (const QString command : {"Space", "Back", "Clear", "Ok"})
        keys.append({translated(command), '\\' + command});
    return keys;
}

} // namespace

tmqkeyboardform::tmqkeyboardform(const KeyboardTraits& traits)
    : tmqform("Keyboard", {.windowing = {.modal = true, .closable = false, .controlbox = false, .touch = true},
                           .rights = {.permissions = false}}),
      m_traits(traits)
{
}

Layout tmqkeyboardform::layout()
{
    QFont font;
    font.setPointSize(14);
    font.setBold(true);
    auto* grid = new TouchGrid({parameter(2).integer(), parameter(3).integer()}, 15, font,
                               [this](const QString& tag) { perform([&] { press(tag); }); });
    const QString characters = parameter(1).text();
    const QList<TouchKey> keys = keysFor(characters.isEmpty() ? m_traits.defaultKeys : characters);
    // Makes the grid wider than high: the 38 default characters and 4 commands are 42 keys, and
    // 6.48 * 4 / 3 = 8.64 rounds up to 9 columns.
    grid->setKeys(keys, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(keys.size())) * 4 / 3)));

    const QString prompt = parameter(4).text().trimmed();
    const QString input_text = prompt.isEmpty() ? QString() : prompt + " : ";
    return Column{shown("", [this, input_text] { return input_text + m_typed; }).large().stretch().named("txtInput"),
                  custom(grid).filling().named("keys")};
}

void tmqkeyboardform::press(const QString& tag)
{
    if (tag == "\\Space")
        m_typed += u' ';
    else if (tag == "\\Back")
        m_typed.chop(1);
    else if (tag == "\\Clear")
        m_typed.clear();
    else if (tag == "\\Ok")
        accept(m_typed);
    else if (!tag.startsWith(u'\\'))
        m_typed += tag;
}

} // namespace quendral
