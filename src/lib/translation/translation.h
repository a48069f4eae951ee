#pragma once

#include <QString>

namespace quendral {

// A language is a text whose first letter counts: N Dutch, F French, E English, D German.

/// The unusual ways to look a code up.
struct TextLookup {
    bool doNotCreate = false; ///< do not list an unknown code for the translators
    QString defaultText{};    ///< collected for the translators in creation mode; never the result
    bool noDatabase = false;  ///< skip the first consultation of the dossier's tables
};

/// "Choose language": the text of a code such as "Error.Nummerplaat is verplicht", in the user's language.
QString KiesTaal(const QString& code);

/// The text of a code in a language: the site's own, the dossier's, or the shipped one; failing that in the
/// user's language, then in Dutch. Empty when there is none ("$" and the code in translation set-up mode).
QString KiesTaal(const QString& taal, const QString& code, const TextLookup& options = {});

/// The language of a driver's card, or the program's where the card names none: the one language of his cycle.
QString languageOrProgram(const QString& taal);

/// The site's text of a code in one language, or else `KiesTaalDB`.
QString KiesTaalDBU(const QString& taal, const QString& code, const QString& fallback = {}, bool doNotCreate = false);

/// The dossier's general text of a code in one language. A code without a row gives `fallback` and gets a row with it.
QString KiesTaalDB(const QString& taal, const QString& code, const QString& fallback = {}, bool doNotCreate = false);

/// "Is translated": false for the two results by which `KiesTaal` says that it has no text.
bool IsVertaald(const QString& text);

/// A text that the program writes in Dutch, in the user's language: `translated("Klant %1").arg(code)`.
/// Stays Dutch when no translation is shipped.
QString translated(const QString& dutch);

/// The same in a given language.
QString translated(const QString& taal, const QString& dutch);

/// A name that the rows of a new dossier bring (a country, a ticket set-up, an indicator type, ...) in a language; any
/// other name, such as one that the site typed or changed, as it is stored. Fields that may hold one are declared
/// `shipped`.
QString shippedName(const QString& taal, const QString& name);

/// The same in the user's language.
QString shippedName(const QString& name);

/// A control's caption in the user's language: the site's text for `code` (its object path and property, as in
/// "TARRA.Caption") if there is one, else `translated(dutch)`.
QString translatedCaption(const QString& code, const QString& dutch);

/// Picks the text of a language (also S Spanish and I Italian); Dutch for another letter or an empty text.
QString Kt(const QString& taal, const QString& dutch, const QString& french, const QString& english = {},
           const QString& german = {}, const QString& spanish = {}, const QString& italian = {});

/// The language of a badge's driver; the user's when the badge is unknown or has none.
QString BadgeTaal(const QString& badge);

/// The name in a language of a sales unit ("eenheid") given by its Dutch name, which stays when there is none.
QString TaalEH(const QString& taal, const QString& unit);

} // namespace quendral
