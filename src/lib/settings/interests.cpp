/*
 * Loads and saves `appl.tIntresses` as lines of text, with a copy of what was last loaded or
 * written to tell whether a save is needed.
 */
#include "lib/settings/interests.h"

#include "lib/appl/appl.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

namespace quendral {
namespace {

const QString fileName = "intresses.txt";

decltype(appl.tIntresses) tIntressesCopy;

} // namespace

void loadInterests()
{
    const QString path = appl.path(fileName);
    const QStringList names = QFile::exists(path) ? readLines(path) : QStringList();
    for (int number = 1; number <= appl.tIntresses.count(); ++number)
        appl.tIntresses[number] = names.value(number - 1);
    tIntressesCopy = appl.tIntresses;
}

void saveInterests()
{
    // A change in outer spaces alone does not cause a write.
    const auto same = [](const QString& a, const QString& b) { return a.trimmed() == b.trimmed(); };
    if (std::ranges::equal(appl.tIntresses, tIntressesCopy, same))
        return;
    QString text;
    for (const QString& name : appl.tIntresses)
        text += name + "\r\n";
    replaceFile(appl.path(fileName), toWindows1252(text));
    // Copied only after the write, so if that raises, the next save still sees the change.
    tIntressesCopy = appl.tIntresses;
}

} // namespace quendral
