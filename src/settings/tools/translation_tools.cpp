/*
 * Brings translations into the general table from a DBF file or from the site's own table, and
 * fills gaps in it with texts that are already known. Rows are first read into memory and then
 * written through inBatches, a transaction for each batch. Both imports go through merge() and
 * return how many texts were taken, or nothing when cancelled; batches finished before that stay
 * stored.
 */
#include "settings/tools/translation_tools.h"

#include "lib/appl/appl.h"
#include "lib/appl/code_lists.h"
#include "lib/interaction/progress.h"
#include "lib/translation/dossier_texts.h"
#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/io/formats/dbf.h"
#include "schema/vertaalu.h"

#include <span>

namespace quendral {
namespace {

/// Works through rows in short transactions, so that the lanes keep running. False when cancelled.
template <class Rows, class Work>
bool inBatches(Rows& rows, Work work)
{
    // With 250 rows the transactions hold 100, 100 and 50 rows.
    constexpr size_t batchSize = 100;
    Progress progress(translated("Vertalingen bijwerken"), std::ssize(rows));
    for (std::span left(rows); !left.empty();) {
        const auto batch = left.first(std::min(batchSize, left.size()));
        transaction([&] { std::ranges::for_each(batch, work); });
        left = left.subspan(batch.size());
        // Cancelling during the last batch no longer matters: all rows are done, so the result is
        // still true.
        if (!progress.step(std::ssize(batch)) && !left.empty())
            return false;
    }
    return true;
}

// Reads the table to the end before anything is written, so no cursor is open on it while its rows
// are changed or removed.
template <class T>
std::vector<T> allRows()
{
    std::vector<T> rows;
    for (const T& row : Cursor<T>())
        rows.push_back(row);
    return rows;
}

/// Gives a code of the general table a text. False for an empty text, which is passed over.
bool merge(const Vertaal& text)
{
    if (isBlank(text.vt_oms))
        return false;
    // The code is looked up in the form in which it is stored, in capitals and cut to the field
    // width. Otherwise a long or lowercase code would miss its row.
    const QString code = text.vt_code.toUpper().left(fieldOf(&Vertaal::vt_code).width);
    Vertaal row;
    // A new row takes over all fields of the text; an existing one keeps its own and gets only the
    // wording.
    if (!readByKey(row, *Vertaal::code, Key(text.vt_taal, code))) {
        row.copyFrom(text);
        row.vt_code = code;
    }
    row.vt_oms = text.vt_oms;
    save(row);
    return true;
}

std::vector<Vertaal> readTranslationFile(const QString& path)
{
    const DbfTable file = readDbf(path);
    // A file that lacks one of these fields is refused before any row reaches the database.
    for (const QString needed : {"vt_taal", "vt_code", "vt_oms"}) {
        if (std::ranges::count(file.fields, needed, &Field::name) == 0)
            throw FileError(path, translated("het veld %1 ontbreekt").arg(needed));
    }
    std::vector<Vertaal> texts(file.rows.size());
    for (size_t row = 0; row < texts.size(); ++row) {
        // A language is a single capital letter: "nl" becomes "N".
        texts[row].vt_taal = file.value(row, "vt_taal").text().left(1).toUpper();
        texts[row].vt_code = file.value(row, "vt_code").text();
        texts[row].vt_oms = file.value(row, "vt_oms").text();
        texts[row].vt_default = file.value(row, "vt_default").text();
    }
    return texts;
}

/// Codes that read the same in the user's language get each other's translations; the last one that has a text wins.
void shareBetweenEqualTexts(std::vector<Vertaal>& rows)
{
    // If two codes both read "Gewicht" and only the first has the French "Poids", the second gets
    // it too. Capitals make no difference in the comparison.
    QHash<QString, QString> wordingOfCode;
    for (const Vertaal& row : rows) {
        if (row.vt_taal == appl.taal && !row.vt_oms.isEmpty())
            wordingOfCode[row.vt_code] = row.vt_oms.toUpper();
    }
    const auto takesPart = [&](const Vertaal& row) {
        return wordingOfCode.contains(row.vt_code) && std::ranges::count(lists::talen, row.vt_taal, &Code::code) > 0;
    };
    // Collected in a pass of its own, because the row that has the text may come after the one
    // that lacks it.
    QHash<QString, QString> translations;
    for (const Vertaal& row : rows) {
        if (takesPart(row) && !row.vt_oms.isEmpty())
            translations[row.vt_taal + wordingOfCode[row.vt_code]] = row.vt_oms;
    }
    // Only empty texts are filled, and a row without a counterpart stays empty.
    for (Vertaal& row : rows) {
        if (takesPart(row) && row.vt_oms.isEmpty())
            row.vt_oms = translations.value(row.vt_taal + wordingOfCode[row.vt_code]);
    }
}

/// Rows of one language with the same default text get the translation of the first of them.
void shareBetweenEqualDefaults(std::vector<Vertaal>& rows)
{
    std::map<QString, QString> firstTranslations;
    for (Vertaal& row : rows) {
        const auto first = firstTranslations.try_emplace(row.vt_taal + row.vt_default.toUpper(), row.vt_oms).first;
        // Rows without a default text would all count as equal within their language, so they
        // receive nothing.
        if (!row.vt_default.isEmpty() && row.vt_oms.isEmpty())
            row.vt_oms = first->second;
    }
}

} // namespace

std::optional<int> importTranslations(const QString& path)
{
    const std::vector<Vertaal> texts = readTranslationFile(path);
    int count = 0;
    return inBatches(texts, [&](const Vertaal& text) { count += merge(text); }) ? std::optional(count) : std::nullopt;
}

std::optional<int> adoptSiteTranslations()
{
    std::vector<Vertaalu> texts = allRows<Vertaalu>();
    int count = 0;
    // Taking over and removing share a transaction, so a text is not lost in between. Blank rows
    // are removed too, though not counted. After a cancel the remaining rows wait in the site
    // table for a next run.
    const auto adopt = [&](Vertaalu& text) {
        count += merge(text);
        remove(text);
    };
    return inBatches(texts, adopt) ? std::optional(count) : std::nullopt;
}

void fillTranslations()
{
    // Comes before the reading, so that the codes it saves take part in the filling.
    saveListedCodes();
    std::vector<Vertaal> rows = allRows<Vertaal>();
    // Equal texts go first; equal defaults only fill what is still empty after that.
    shareBetweenEqualTexts(rows);
    shareBetweenEqualDefaults(rows);
    inBatches(rows, [](Vertaal& row) { update(row); });
}

} // namespace quendral
