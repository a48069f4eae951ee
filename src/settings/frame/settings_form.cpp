#include "settings/frame/settings_form.h"

namespace quendral {
namespace {

bool liesIn(const Control& control, const Control* page)
{
    return control.container() && (control.container() == page || liesIn(*control.container(), page));
}

} // namespace

Layout SettingsForm::subPages(const QString& name, const std::vector<SubPage>& pages)
{
    const auto pageName = [name](int number) { return name + QString::number(number); };
    const auto chosen = std::make_shared<int>(1);
    Choices choices;
    Pages frame;
    QList<int> takingFocus;
    int number = 0;
    for (const SubPage& page : pages) {
        ++number;
        if (!page.offered)
            continue;
        choices.emplace_back(number, page.caption);
        frame.add(Page{page.caption, page.content}.named(pageName(number)).onShown([=] { *chosen = number; }));
        if (page.takesFocus)
            takingFocus << number;
    }
    const auto turn = [=, this] {
        showPage(pageName(*chosen));
        if (takingFocus.contains(*chosen))
            focusInside(pageName(*chosen));
    };
    return Column{choice("", *chosen, choices).named("cbo" + name).width(32).changed(turn),
                  frame.withoutTabs().named("tb" + name)};
}

void SettingsForm::focusInside(const QString& page)
{
    const auto first = std::ranges::find_if(
        controls(), [&](const Control* inner) { return liesIn(*inner, control(page)) && inner->isTabStop(); });
    if (first != controls().end())
        (*first)->setFocus();
}

Layout SettingsForm::frame(Layout content)
{
    tmqbutton& ok = okButton([this] { store(); });
    ok.setCaption("&Ok");
    return Column{content, Buttons{ok}};
}

void SettingsForm::store()
{
    saveMsSys();
    sysvar.save();
}

} // namespace quendral
