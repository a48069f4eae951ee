#pragma once

#include "settings/frame/settings_form.h"

namespace quendral {

/// The base of the pages about one subject, as a member of a form: the builders that pages have in common.
class SettingsPages : protected ControlFactory {
public:
    explicit SettingsPages(SettingsForm& form) : ControlFactory(form), m_form(form) {}

protected:
    /// A spinner for a time or a count that has no natural limit.
    tmqspinner& amount(const QString& caption, int& setting, int highest = 9'999'999);
    /// A choice among the print settings of tickets.
    tmqcombo& printSetup(const QString& caption, QString& setting);
    /// A button that picks a file; `filters` as for `xGetFile`.
    tmqbutton& fileButton(QString& setting, const QString& prompt, const QString& filters);
    /// A button that picks a folder; `endsInSeparator` stores it with a separator at its end.
    tmqbutton& folderButton(QString& setting, bool endsInSeparator = false);

    SettingsForm& m_form;
};

} // namespace quendral
