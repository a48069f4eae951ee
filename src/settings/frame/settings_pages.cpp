/*
 * Supplies the controls that settings pages have in common, bound directly to the setting that
 * they edit. The file and folder buttons differ in how they ask the user, and share pickButton()
 * for storing the answer.
 */
#include "settings/frame/settings_pages.h"

#include "lib/interaction/prompts.h"
#include "lib/settings/setting.h"
#include "schema/prttkt.h"

namespace quendral {
namespace {

/// A button that puts what the user picks in a setting, unless the dialog is cancelled.
tmqbutton& pickButton(ControlFactory& factory, QString& setting, std::function<QString()> pick)
{
    // An empty answer counts as cancelled and leaves the setting as it was, so such a button
    // cannot clear a setting.
    const auto take = [&setting, pick] {
        if (const QString picked = pick(); !picked.isEmpty())
            setting = picked;
    };
    // The string must be a registered setting, since the button takes its name from it.
    return factory.button("", take).named("bt_" + settingAt(&setting)->name);
}

} // namespace

tmqspinner& SettingsPages::amount(const QString& caption, int& setting, int highest)
{
    return spinner(caption, setting, 0, highest).width(7);
}

tmqcombo& SettingsPages::printSetup(const QString& caption, QString& setting)
{
    return choice(caption, setting, rowsOf(&Prttkt::pt_code, &Prttkt::pt_naam)).allowEmpty().width(36);
}

tmqbutton& SettingsPages::fileButton(QString& setting, const QString& prompt, const QString& filters)
{
    const auto pick = [=] { return chooseFile(translated(prompt), filters); };
    return pickButton(m_form, setting, pick).icon("document-open").toolTip("Bestand kiezen");
}

tmqbutton& SettingsPages::folderButton(QString& setting, bool endsInSeparator)
{
    const auto pick = [&setting, endsInSeparator] {
        const QString folder = chooseFolder(setting);
        // Turns "/data" into "/data/" and leaves "/data/" alone. An empty answer must stay empty,
        // or cancelling would store "/".
        return endsInSeparator && !folder.isEmpty() && !folder.endsWith('/') ? folder + '/' : folder;
    };
    return pickButton(m_form, setting, pick).icon("document-open-folder").toolTip("Selecteer een directory");
}

} // namespace quendral
