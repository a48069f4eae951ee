#include "office/documents/merge_source.h"

#include "lib/appl/appl.h"

#include <QDir>

namespace quendral {

QString mergeSourceFile(std::unique_ptr<HeldFile>& hold)
{
    // The table of the last job stays open until the next; a file that another job holds is passed over.
    hold.reset();
    const QString folder = appl.tempdir.isEmpty() ? QDir::tempPath() : appl.tempdir;
    for (int number = 0;; ++number) {
        const QString path =
            QDir(folder).filePath("DataSource" + (number == 0 ? QString() : QString::number(number)) + ".dbf");
        if ((hold = HeldFile::tryHold(path + ".lck", HeldFile::Mode::Exclusive)))
            return path;
    }
}

} // namespace quendral
