/*
 * `appl.taal` picks the locale, and a change of it replaces the one Qt translator kept here.
 */
#include "ui/style/language.h"

#include "lib/appl/appl.h"
#include "lib/translation/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace quendral {

QLocale userLocale()
{
    return QLocale(Kt(appl.taal, "nl_BE", "fr_BE", "en_GB", "de_BE"));
}

void translateQtDialogs()
{
    // Turns null when the application deletes its child, so a later call starts afresh.
    static QPointer<QTranslator> translator;
    if (translator && translator->objectName() == appl.taal)
        return;
    delete translator;
    translator = new QTranslator(qApp);
    translator->setObjectName(appl.taal);
    // After a failed load the named translator stays, so the same language is not tried again.
    if (translator->load(userLocale(), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

} // namespace quendral
