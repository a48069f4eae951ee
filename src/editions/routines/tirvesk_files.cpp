/*
 * Takes over two kinds of files from one folder: text files that release a waiting badge, and XML
 * files that add or update concrete products. import_tirvesk handles the text files first and the
 * recipes after them, and counts what was done and what stays behind. A row locked elsewhere
 * postpones only its own file, whereas a FileError ends the whole run. The XML is searched as
 * plain text, so its tags must match to the letter.
 */
#include "editions/routines/tirvesk_files.h"

#include "lib/translation/translation.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "platform/db/row_locks.h"
#include "platform/db/transaction.h"
#include "schema/badges.h"
#include "schema/prafvoer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quendral {
namespace {

/// The parameters of a recipe that describe its product, in this order.
const QStringList recipeParameters{
    "Benor",         "Consistentieklasse", "Druksterkteklasse", "Gebruiksdomein",  "Korrelgrote", "Omgevingsklasse",
    "Samenstelling", "Cementtype",         "W/C-Factor",        "Verwerkingstijd", "CLmax",       "NA2O EQmax"};

/// The text between the first `open` and the next `close`; empty when either is missing.
QString between(const QString& text, const QString& open, const QString& close)
{
    const qsizetype start = text.indexOf(open);
    if (start < 0)
        return {};
    const qsizetype from = start + open.size();
    const qsizetype end = text.indexOf(close, from);
    return end < 0 ? QString() : text.mid(from, end - from);
}

// Finds only a tag without attributes and in the exact case: Recept bounds a whole recipe, while
// recept in lower case inside it holds the description.
QString elementOf(const QString& recipe, const QString& name)
{
    return between(recipe, '<' + name + '>', "</" + name + '>');
}

// The lines follow the order of recipeParameters, not that of the file, and a missing or empty
// parameter gives no line. A W/C-Factor of 0.45 becomes "W/C-Factor : 0.45".
QString specificationOf(const QString& recipe)
{
    const QString parameters = elementOf(recipe, "parameters");
    QStringList lines;
    for (const QString& name : recipeParameters) {
        QString value = between(parameters, "<value name=\"" + name + "\">", "</value>");
        value.replace("&gt;", ">").replace("&lt;", "<");
        if (!value.isEmpty())
            lines << name + " : " + value;
    }
    return lines.join("\r\n");
}

/// Releases the one badge that waits for the order of a result file; false when that badge is in use elsewhere.
bool releaseBadge(const QString& path, int& released)
{
    // A run of separators is one, so an empty field is not counted; a line end is no separator.
    const QStringList fields = readTextFile(path).split(';', Qt::SkipEmptyParts);
    // value() gives an empty text beyond the end of the list, so an empty or short file does not
    // fail here, nor at field 2 below.
    const QString order = fields.value(0);
    if (isBlank(order))
        return true;
    std::vector<Badges> waiting;
    for (const Badges& card : Cursor(Badges::identificatie).where(col(&Badges::bd_identificatie) == order))
        if (card.bd_waitok)
            waiting.push_back(card);
    // With no waiting badge, or with several, none can be singled out. Nothing is changed, yet
    // true tells the caller to set the file aside.
    if (waiting.size() != 1)
        return true;
    Badges& card = waiting.front();
    // Held until the function returns, so the badge stays locked until after the commit.
    const std::optional<Lock> lock = Lock::tryTake(card);
    if (!lock)
        return false;
    card.bd_waitok = false;
    card.bd_info1 = "Resultaat silo : " + fields.value(2).trimmed();
    transaction([&] { update(card); });
    ++released;
    return true;
}

/// Renames the file to the extension "bak", in place of an older one.
void setAside(const QString& path)
{
    const QFileInfo file(path);
    // Only the last extension is replaced: silo.12.txt becomes silo.12.bak.
    const QString aside = file.dir().filePath(file.completeBaseName() + ".bak");
    // QFile::rename does not overwrite an existing file, so the older one has to go first.
    if (QFile::exists(aside) && !QFile::remove(aside))
        throw FileError(aside, translated("het bestand kan niet worden verwijderd"));
    if (!QFile::rename(path, aside))
        throw FileError(path, translated("het bestand kan niet worden hernoemd"));
}

} // namespace

int import_tirvesk_recepten(const QString& path)
{
    const QString text = readTextFile(path);
    int changed = 0;
    // Declared outside the transaction, so that the row locks last until after the commit.
    RowLocks held;
    transaction([&] {
        for (qsizetype from = text.indexOf("<Recept>"); from >= 0; from = text.indexOf("<Recept>", from + 1)) {
            const qsizetype end = text.indexOf("</Recept>", from);
            // A recipe without its closing tag runs to the end of the text: with a length of -1,
            // mid takes all that is left.
            const QString recipe = text.mid(from, end < 0 ? -1 : end - from);
            Prafvoer built;
            built.av_code = elementOf(recipe, "code").toUpper().left(20);
            built.av_oms = elementOf(recipe, "recept");
            built.av_info = specificationOf(recipe);
            built.av_beton = true;
            // Looked up by the code in capitals, cut to 20 characters. A stored product with
            // av_geen_import set, or without av_beton, is left as it is and not counted.
            std::optional<Prafvoer> stored = find(Prafvoer::code, built.av_code);
            if (!stored) {
                insert(built);
                ++changed;
            } else if (!stored->av_geen_import && stored->av_beton) {
                // The exception undoes the recipes of this file that were stored before it. The
                // file is deleted only after the commit, so the next run reads it whole again.
                if (!held.tryTake(*stored))
                    throw LockedError(translated("Record in gebruik !") + "\n" + stored->av_code.trimmed());
                stored->av_oms = built.av_oms;
                stored->av_info = built.av_info;
                update(*stored);
                ++changed;
            }
        }
    });
    if (!QFile::remove(path))
        throw FileError(path, translated("het bestand kan niet worden verwijderd"));
    return changed;
}

TirveskRun import_tirvesk(const QString& folder)
{
    TirveskRun run;
    const QString base = resolvePath(folder.trimmed());
    for (const QString& path : filesIn(base, "*.txt")) {
        // Should setAside fail after the release was stored, a next run no longer finds that badge
        // waiting and only sets the file aside.
        if (releaseBadge(path, run.released)) {
            setAside(path);
        } else {
            ++run.kept;
            logError(translated("Siloresultaat %1 blijft staan: de badge is in gebruik").arg(path));
        }
    }
    for (const QString& path : filesIn(base, "*.xml")) {
        try {
            run.products += import_tirvesk_recepten(path);
        } catch (const LockedError& error) {
            ++run.kept;
            logError(translated("Recepten %1 blijven staan: %2").arg(path, error.what()));
        }
    }
    return run;
}

} // namespace quendral
