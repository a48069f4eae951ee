/*
 * Turns a code or a Dutch text into the text for a language. A code goes through lookUp, which
 * tries the site's text, the dossier's general text and the shipped text, first in the language
 * asked, then in the user's and in Dutch. A Dutch text goes straight to the shipped translations
 * and stays as it is when there is none. The language is reduced to one capital letter before the
 * tables are consulted, and appl.taal supplies it where the caller gives none. A lookup can also
 * write, because a code without general text is listed for the translators.
 */
#include "lib/translation/translation.h"

#include "lib/appl/appl.h"
#include "lib/appl/code_lists.h"
#include "lib/text/text.h"
#include "lib/translation/dossier_texts.h"
#include "lib/translation/shipped_texts.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/badges.h"
#include "schema/f_ehpx.h"
#include "schema/vertaal.h"

namespace quendral {
namespace {

constexpr QChar dutchLetter = 'N';

// Only the first letter after trimming counts: " french" gives F, and a blank language gives N.
QChar letterOf(const QString& taal)
{
    const QStringView trimmed = QStringView(taal).trimmed();
    return trimmed.isEmpty() ? dutchLetter : trimmed.front().toUpper();
}

/// The general text of a code in capitals, listed for the translators when it has none.
QString generalOrListed(QChar taal, const QString& code, bool doNotCreate)
{
    const QString text = generalText(taal, code);
    if (text.isEmpty() && !doNotCreate)
        listCode(taal, code);
    return text;
}

/// `KiesTaalDBU` without a fallback, for a code in capitals.
QString tableText(QChar taal, const QString& code, bool doNotCreate)
{
    if (!translationTablesInUse())
        return {};
    // A site row wins even when its text is empty: the general text is then not consulted and the
    // code is not listed. The empty result makes textIn go on to the shipped text.
    const auto own = siteText(taal, code);
    return own ? *own : generalOrListed(taal, code, doNotCreate);
}

/// The dossier's general text, which is the shipped one until someone enters another.
QString defaultIn(QChar taal, const QString& code)
{
    const QString text = generalText(taal, code);
    return text.isEmpty() ? shippedText(taal, code) : text;
}

/// Creation mode: notes for the translators what the program would show without them.
void collectDefaults(const QString& code, const QString& given, bool isTranslated)
{
    const QChar user = letterOf(appl.taal);
    // Without a given text, the listed default is the one in the user's language, whichever
    // language it is listed for.
    for (const Code& language : lists::talen)
        listDefault(letterOf(language.code.text()), code, given.isEmpty() ? defaultIn(user, code) : given);
    const QString defaultText = given.isEmpty() ? defaultIn(dutchLetter, code) : given;
    if (!isTranslated && !defaultText.isEmpty())
        collectDefault(user, code, defaultText);
}

// With useTables false the tables are neither read nor added to, and only the shipped text in this
// one language counts.
QString textIn(QChar taal, const QString& code, const ShippedTexts& shipped, const TextLookup& options,
               bool useTables = true)
{
    const QString text = useTables ? tableText(taal, code, options.doNotCreate) : QString();
    return text.isEmpty() ? shipped.in(taal) : text;
}

/// The lookup of a code that is trimmed and in capitals.
QString lookUp(QChar taal, const QString& code, const TextLookup& options)
{
    const ShippedTexts& shipped = shippedTextsOfCode(code);
    // A system code returns before the tables are touched, which is what keeps a site's row from
    // replacing it. It falls back on Dutch directly, not on the user's language.
    if (shipped.isSystem) {
        const QString text = shipped.in(taal);
        return text.isEmpty() ? shipped.in(dutchLetter) : text;
    }
    QString text = textIn(taal, code, shipped, options, !options.noDatabase);
    // This comes before the fallbacks, so that a text found only in another language still counts
    // as untranslated.
    if (appl.createtranslation && !options.noDatabase && translationTablesInUse())
        collectDefaults(code, options.defaultText, !text.isEmpty());
    // The user's language is mostly the one just asked, and often Dutch: a language asked once is not asked again.
    std::array<QChar, 3> asked{};
    // Three places suffice: at most one for the first language and one for each of the two
    // fallbacks.
    auto end = asked.begin();
    // With noDatabase the first round skipped the tables, so the language is not marked as asked.
    // If it is also the user's or Dutch, the loop asks it again, this time with the tables.
    if (!options.noDatabase)
        *end++ = taal;
    // Asked F by a user with F, the loop skips F and tries only N. Asked D by that user, it tries
    // F and then N.
    for (const QChar fallback : {letterOf(appl.taal), dutchLetter}) {
        if (text.isEmpty() && std::find(asked.begin(), end, fallback) == end)
            text = textIn(fallback, code, shipped, options);
        *end++ = fallback;
    }
    return text;
}

} // namespace

QString KiesTaal(const QString& code)
{
    return KiesTaal(appl.taal, code);
}

QString KiesTaal(const QString& taal, const QString& code, const TextLookup& options)
{
    const QString key = UT(code);
    if (key.isEmpty())
        return {};
    noteAskedCode(key);
    const QString text = lookUp(letterOf(taal), key, options);
    // The "$" marks a code without text, which IsVertaald recognises; translatedCaption calls
    // lookUp directly and so never sees it.
    return text.isEmpty() && appl.vertaal_setup ? '$' + key : text;
}

QString languageOrProgram(const QString& taal)
{
    return isBlank(taal) ? appl.taal : taal.trimmed();
}

QString KiesTaalDBU(const QString& taal, const QString& code, const QString& fallback, bool doNotCreate)
{
    const auto own = translationTablesInUse() ? siteText(letterOf(taal), UT(code)) : std::nullopt;
    return own ? *own : KiesTaalDB(taal, code, fallback, doNotCreate);
}

QString KiesTaalDB(const QString& taal, const QString& code, const QString& fallback, bool doNotCreate)
{
    if (!translationTablesInUse())
        return fallback;
    const QChar letter = letterOf(taal);
    const QString key = UT(code);
    // The fallback serves only while the code has no row in this language. Once a row exists its
    // general text decides, even when that is empty. With doNotCreate the fallback is still
    // returned, but no row is made.
    if (!fallback.isEmpty() && !exists(Vertaal::code, QString(letter), key)) {
        Vertaal row;
        row.vt_taal = letter;
        row.vt_code = key;
        row.vt_oms = fallback;
        if (!doNotCreate)
            insert(row);
        return fallback;
    }
    return generalOrListed(letter, key, doNotCreate);
}

bool IsVertaald(const QString& text)
{
    return !isBlank(text) && !text.startsWith('$');
}

QString translated(const QString& dutch)
{
    return translated(appl.taal, dutch);
}

QString translated(const QString& taal, const QString& dutch)
{
    const QChar letter = letterOf(taal);
    const QString text = shippedTranslation(letter, dutch);
    if (text.isEmpty() || letter == dutchLetter)
        return dutch;
    // A piece of a sentence keeps the blanks that join it to the rest.
    const QString before = dutch.chopped(trimLeft(dutch).size());
    // For "  Klant " the left-trimmed text has 6 characters, so chopping 6 of 8 leaves the two
    // leading blanks; the right-trimmed text has 7, so mid(7) gives the trailing one.
    const QString after = dutch.mid(trimRight(dutch).size());
    return before + trimSpaces(text) + after;
}

QString shippedName(const QString& taal, const QString& name)
{
    const QChar letter = letterOf(taal);
    if (letter == dutchLetter)
        return name;
    // Trailing blanks are ignored in the search only; a name without translation comes back
    // exactly as it was given.
    const QString text = shippedRowName(letter, trimRight(name));
    return text.isEmpty() ? name : text;
}

QString shippedName(const QString& name)
{
    return shippedName(appl.taal, name);
}

QString translatedCaption(const QString& code, const QString& dutch)
{
    // The Dutch caption is passed along only to be collected in creation mode. It becomes the
    // result through translated, when the code has no text.
    const QString text = isBlank(code) ? QString() : lookUp(letterOf(appl.taal), UT(code), {.defaultText = dutch});
    return IsVertaald(text) ? text : translated(dutch);
}

QString Kt(const QString& taal, const QString& dutch, const QString& french, const QString& english,
           const QString& german, const QString& spanish, const QString& italian)
{
    // The letters must stand in the same order as the list. E is at 1 and picks the English text;
    // N is not found, so value(-1) gives an empty string and Dutch is returned.
    const QString text =
        QStringList{french, english, german, spanish, italian}.value(QStringView(u"FEDSI").indexOf(letterOf(taal)));
    return isBlank(text) ? dutch : text;
}

QString BadgeTaal(const QString& badge)
{
    const auto card = isBlank(badge) ? std::nullopt : find(Badges::badge, badge);
    return card && !isBlank(card->bd_taal) ? card->bd_taal : appl.taal;
}

QString TaalEH(const QString& taal, const QString& unit)
{
    // The unit is matched as a prefix, so the start of a Dutch name is enough and the first row in
    // index order is taken.
    const auto row = isBlank(unit) ? std::nullopt : Cursor(F_ehpx::omn).prefix(unit).firstRecord();
    if (!row)
        return unit;
    // In French, English or German a missing name leaves the unit as it was given. For another
    // language the row's full Dutch name replaces it, so "st" could become "stuk".
    const bool isForeign = QStringView(u"FED").contains(letterOf(taal));
    return Kt(taal, isForeign ? unit : row->eh_omn, row->eh_omf, row->eh_ome, row->eh_omd);
}

} // namespace quendral
