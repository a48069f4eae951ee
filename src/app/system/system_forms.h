#pragma once

namespace quendral {

/// `vertaal`, the texts of one code, and `vertaaldb`, the list of all codes (vertaal: translate).
void registerTranslationForms();

/// `tmqopties`, the general options; `propadv`, the modes for developers and translators; and `tmqabout`.
void registerOptionForms();

/// `command`, the support window.
void registerCommandWindow();

/// `menudefine`, which edits a short-cut menu. Argument: its owner, by default the user.
void registerShortcutEditor();

} // namespace quendral
