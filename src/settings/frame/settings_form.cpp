/*
 * Keeps the values that the settings had when a form opened, and uses them to find changes, put
 * them back and warn about a restart. Init() takes that copy, and changedSettings() and putBack()
 * compare the live settings with it. Ok goes straight to storeChanges(), while cancelling or
 * closing goes through closeRequested(), which asks first if something changed. Apart from this,
 * subPages() builds a drop-down list that turns pages without tabs.
 */
#include "settings/frame/settings_form.h"

#include "lib/settings/setting.h"
#include "ui/layout/containers.h"

#include <QSet>

namespace quendral {
namespace {

// A series is numbered from 1 up to and including Count. The address of an element identifies its
// setting.
template <class T, int Count>
void addSeries(QSet<const Setting*>& settings, const Series<T, Count>& series)
{
    for (int number = 1; number <= Count; ++number)
        settings.insert(settingAt(&series[number]));
}

QSet<const Setting*> readAtStart()
{
    QSet<const Setting*> settings{settingAt(&ms_taal)};
    const auto add = [&settings](const auto&... series) { (addSeries(settings, series), ...); };
    add(sysvar.aanduiderN, sysvar.adtypeN, sysvar.gseNprot, sysvar.gseipN, sysvar.gseportN);
    add(sysvar.badgeN, sysvar.badgeipN, sysvar.badgenameN, sysvar.badgefirmaN, sysvar.badgeparN, sysvar.badgeprotN,
        sysvar.badgeslaveN);
    add(sysvar.rtuslaveN, sysvar.rtuslavenameN, sysvar.rtutouchscreenN, sysvar.rtutypeN);
    add(sysvar.tagreaderN, sysvar.tagreaderN_ip, sysvar.tagreaderN_omschrijving, sysvar.tagreaderN_port);
    add(ms_slaveN, ms_slavenameN);
    settings.insert(settingAt(&sysvar.badgetcpport));
    // If settingAt() gives null for some addresses, the set holds a single null entry however many
    // there were, and this takes it out.
    settings.remove(nullptr);
    return settings;
}

// Climbs from container to container until it meets the page or runs out of containers. A page
// does not lie in itself.
bool liesIn(const Control& control, const Control* page)
{
    return control.container() && (control.container() == page || liesIn(*control.container(), page));
}

} // namespace

Layout SettingsForm::subPages(const QString& name, const std::vector<SubPage>& pages)
{
    const auto pageName = [name](int number) { return name + QString::number(number); };
    // Shared ownership keeps the number and the page references alive in the handlers after this
    // function returns. The drop-down list edits this same number.
    const auto chosen = std::make_shared<int>(1);
    const auto shown = std::make_shared<std::map<int, PageRef>>();
    Choices choices;
    Pages frame;
    QList<int> takingFocus;
    int number = 0;
    for (const SubPage& page : pages) {
        // Counted before the test, so a page that is not offered still uses up its number: of
        // three pages without the second, the list offers 1 and 3, and names and stored numbers
        // stay the same.
        ++number;
        if (!page.offered)
            continue;
        choices.emplace_back(number, page.caption);
        frame.add(Page{page.caption, page.content}
                      .named(pageName(number))
                      .onShown([=] { *chosen = number; })
                      .as((*shown)[number]));
        if (page.takesFocus)
            takingFocus << number;
    }
    // Made after the loop because it copies takingFocus as it stands at this point.
    const auto turn = [=, this] {
        const PageRef& page = (*shown)[*chosen];
        page.show();
        if (takingFocus.contains(*chosen))
            focusInside(page);
    };
    return Column{choice("", *chosen, choices).named("cbo" + name).width(32).changed(turn),
                  frame.withoutTabs().named("tb" + name)};
}

void SettingsForm::focusInside(const PageRef& page)
{
    // Takes the first tab stop in the order of controls(); if the page has none, the focus stays
    // where it is.
    const auto first = std::ranges::find_if(
        controls(), [&](const Control* inner) { return liesIn(*inner, page.page()) && inner->isTabStop(); });
    if (first != controls().end())
        (*first)->setFocus();
}

bool takesEffectAtStart(const Setting& setting)
{
    // Built on the first call and kept. Settings are compared by address, so the argument must be
    // the registered setting itself and not a copy.
    static const QSet<const Setting*> settings = readAtStart();
    return settings.contains(&setting);
}

bool SettingsForm::Init()
{
    // Clearing first lets a second Init() start from a fresh copy. The values are taken before the
    // base class initialises the form.
    m_before.clear();
    for (const auto& all : {sysvarSettings(), msSettings()}) {
        for (const Setting& setting : all)
            m_before.emplace_back(&setting, setting.get());
    }
    return tmqform::Init();
}

std::vector<const Setting*> SettingsForm::changedSettings() const
{
    std::vector<const Setting*> changed;
    for (const auto& [setting, value] : m_before) {
        // Compares values, not edits: a setting that went from 5 to 7 and back to 5 is not listed.
        if (setting->get() != value)
            changed.push_back(setting);
    }
    return changed;
}

void SettingsForm::putBack()
{
    for (const auto& [setting, value] : m_before) {
        if (setting->get() != value)
            setting->set(value);
    }
}

Layout SettingsForm::frame(Layout content)
{
    tmqbutton& ok = okButton([this] { storeChanges(); });
    if (!m_cancellable) {
        ok.setCaption("&Ok");
        return Column{content, Buttons{ok}};
    }
    // Cancel leaves as the close box does: changed settings are kept or put back, as the user answers.
    tmqbutton& cancel = cancelButton([this] {
        // Returning false leaves the closing to closeRequested(), which may also keep the form
        // open.
        closeRequested();
        return false;
    });
    return Column{content, Buttons{ok, cancel}};
}

void SettingsForm::storeChanges()
{
    // Listed before storing. If store() raises, the message about the restart is not reached.
    const std::vector<const Setting*> changed = changedSettings();
    store();
    if (std::ranges::any_of(changed, [](const Setting* setting) { return takesEffectAtStart(*setting); }))
        Dsp_Message(translated("De taal en de toestellen veranderen pas wanneer het programma opnieuw start."));
}

void SettingsForm::closeRequested()
{
    // Brings pending input into the settings before they are compared; if that fails, the form
    // stays open.
    if (!writebuffer())
        return;
    if (changedSettings().empty())
        return nvexit();
    switch (Dsp_Message(translated("De instellingen zijn gewijzigd. Wilt u de wijzigingen bewaren ?"),
                        MessageKind::QuestionOrCancel)) {
    case Answer::Yes:
        // If storing raises, accept() is not reached and the form stays open with its changes.
        storeChanges();
        accept();
        break;
    case Answer::No:
        putBack();
        nvexit();
        break;
    default: break;
    }
}

void SettingsForm::store()
{
    saveMsSys();
    sysvar.save();
}

} // namespace quendral
