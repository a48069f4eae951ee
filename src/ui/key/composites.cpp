/*
 * Builds two composite controls: a post code with its municipality, and the last number of a
 * counter with a button that saves it. The municipality has a list and a text box on one binding,
 * and the post code decides which of them shows. The number is loaded by `display`, which also
 * notes the counter that `save` writes to, so `display` must have run before `save`.
 */
#include "ui/key/composites.h"

#include "lib/checks/party_checks.h"
#include "lib/numbering/counters.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "ui/controls/choice_controls.h"
#include "ui/form/tmqform.h"
#include "ui/style/style.h"

#include <QToolButton>

namespace quendral {

namespace {

constexpr int municipalityWidth = 26;
/// Where the window is narrow, such as beside the stations' dock on a small screen.
constexpr int leastMunicipality = 14;

} // namespace

tmqpostnr ControlFactory::postnr(const QString& caption, Binding postCode, Binding municipality)
{
    tmqkeyinput& post = key(caption, std::move(postCode), postCodes()).maxLength(5).withoutDescription();
    // A site that keeps no post codes types its addresses freely.
    post.allowinvalidinput(!keepsPostCodes());
    // The handlers below run after this function has returned, so they copy the binding and these
    // tests; only the control is held by reference.
    const auto isListed = [&post] { return !post.acceptsAnyCode() && !post.code().isEmpty(); };
    const auto isEditable = [&post] { return post.isEditable(); };
    // Also for a user who leaves with the mouse, and never enters the list.
    post.changed([=, &post] {
        const QStringList names = municipalitiesOf(post.code());
        // A name that belongs to the new post code stays. With the names A and B, a stored B is
        // kept and a stored C becomes A; a code without names changes nothing.
        if (isListed() && !names.isEmpty() && !names.contains(municipality.get().text()))
            municipality.set(names.first());
    });
    // The stored name is shown too when the post-code file no longer has it.
    const auto offered = [=, &post] {
        QStringList names = municipalitiesOf(post.code());
        if (const QString stored = municipality.get().text(); !stored.isEmpty() && !names.contains(stored))
            names << stored;
        return names;
    };
    tmqcombo& listed =
        choice({}, municipality, offered).named("gemeente").width(municipalityWidth).narrowsTo(leastMunicipality);
    // The names offered follow from both the post code and the stored name, so both are in this
    // value.
    listed.dependsOn([=, &post] { return Value(post.code() + u'/' + municipality.get().text()); });
    listed.onFocus([=, &post] {
        if (municipality.get().isEmpty() && post.isEditable())
            municipality.set(municipalitiesOf(post.code()).value(0));
    });
    tmqtextbox& typed =
        field({}, municipality).named("gemeente2").width(municipalityWidth).narrowsTo(leastMunicipality);
    // The two conditions exclude each other, so the list and the text box never show together.
    listed.visibleWhen([=, &post] { return isListed() && post._gebruikt; }).enabledWhen(isEditable);
    typed.visibleWhen([=, &post] { return !isListed() && post._gebruikt; }).enabledWhen(isEditable);
    return {Across{post, listed, typed}, post};
}

tmqlastnumber& ControlFactory::lastNumberField(const QString& caption, std::function<QString()> bestandscode)
{
    return make<tmqlastnumber>(caption, std::move(bestandscode));
}

// The field edits the control's own member, so a typed number reaches the counter only through
// `save`.
tmqlastnumber::tmqlastnumber(QString caption, std::function<QString()> bestandscode)
    : FluentText(std::move(caption), Binding(m_laatstenummer)), m_bestandscode(std::move(bestandscode))
{
    mask("99999999").always();
}

QWidget* tmqlastnumber::createWidget()
{
    m_saveButton = sideButton("btSave", "document-save", [this] { save(); });
    return sideBySide({FluentText::createWidget(), m_saveButton}, spacing::betweenLines);
}

void tmqlastnumber::display()
{
    const std::pair shownFor{m_bestandscode().trimmed(), form().status()};
    // The new pair is stored and compared with the previous one in one step. While counter and
    // form status stay the same, the number is not read again, which would overwrite what the user
    // typed.
    if (std::exchange(m_loadedFor, shownFor) != shownFor)
        bestandscode_aanpassen(shownFor.first);
    FluentText::display();
    m_saveButton->setEnabled(!shownFor.first.isEmpty() && isEditable());
    m_saveButton->setToolTip(translated("Laatste nummer bewaren"));
}

void tmqlastnumber::bestandscode_aanpassen(const QString& counter)
{
    m_laatstenummer = counter.isEmpty() ? 0 : lastNumber(counter);
    // A counter whose last number is 0 may not exist yet, so it is ensured here; the field goes on
    // showing 0.
    if (!counter.isEmpty() && m_laatstenummer == 0)
        ensureCounter(counter);
}

bool tmqlastnumber::validate(LeftBy)
{
    // Zero is accepted; only a negative number brings the message.
    return m_laatstenummer >= 0 || passes(translated("Ongeldige invoer !"));
}

void tmqlastnumber::save()
{
    // The number is registered only once the form has written its buffer.
    if (form().writebuffer())
        RegisterKey(m_loadedFor->first, m_laatstenummer);
}

} // namespace quendral
