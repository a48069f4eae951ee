#include "lib/interaction/prompts.h"

#include "lib/interaction/user_interface.h"
#include "lib/text/text.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"

namespace quendral {

QString tmqInputBox(const QString& caption, const QString& label, const QString& value)
{
    return trimSpaces(userInterface().input(caption, label, value));
}

Date Kies_Datum(Date start)
{
    return userInterface().chooseDate(start.isEmpty() ? today() : start);
}

QString xGetFile(const QString& folder, const QString& filters, FileChoice choice, const QString& separator)
{
    QStringList entries;
    for (const QString& filter : filters.split('|', Qt::SkipEmptyParts))
        entries << QString("%1 (%2)").arg(filter.section(';', 0, 0), filter.section(';', 1).replace(';', ' '));
    return userInterface().chooseFiles(resolvePath(folder), entries, choice).join(separator);
}

} // namespace quendral
