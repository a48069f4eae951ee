#include "support/io/office_reader.h"

#include "platform/base/background.h"
#include "platform/base/files.h"

#include <QTemporaryDir>

namespace quendral {

QString convertedByOffice(const QString& path, const QString& type)
{
    static const QTemporaryDir profile;
    const QFileInfo file(path);
    runProgram("soffice", {"-env:UserInstallation=file://" + profile.path(), "--headless", "--convert-to", type, path},
               4min, file.path());
    return file.dir().filePath(file.completeBaseName() + '.' + type.section(':', 0, 0));
}

QStringList csvByOffice(const QString& path)
{
    // Semicolons, double quotes, UTF-8, from line 1, in English, all texts quoted, values as they are shown.
    const QString csv = convertedByOffice(path, "csv:Text - txt - csv (StarCalc):59,34,76,1,,1033,true,false,true");
    return readTextFile(csv).split('\n', Qt::SkipEmptyParts);
}

} // namespace quendral
