// quendral-archivist CONNECTION INPUT-FOLDER [COMPANY] [--once]
//
// Stands in for the outside archive service: files every PDF dropped into the input folder in the archive database,
// once or every two seconds until stopped.

#include "archivist/archive_tables.h"
#include "archivist/filing.h"
#include "platform/base/error.h"
#include "platform/base/os/system.h"

#include <QCoreApplication>
#include <QTimer>

#include <iostream>

using namespace quendral;

int main(int argc, char* argv[])
{
    quendral::keepNewFilesToOwnerAndGroup();
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    const bool once = arguments.removeAll("--once") > 0;
    if (arguments.size() < 2) {
        std::cerr << "quendral-archivist CONNECTION INPUT-FOLDER [COMPANY] [--once]\n";
        return 2;
    }
    const Archivist archivist{arguments[0], arguments[1], arguments.value(2)};
    const auto round = [&] {
        try {
            fileDroppedDocuments(archivist);
            return true;
        } catch (const Error& error) {
            std::cerr << error.what() << '\n';
            return false;
        }
    };
    try {
        createArchiveTables(archivist.connectionString);
    } catch (const Error& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    if (once)
        return round() ? 0 : 1;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, round);
    timer.start(2000);
    return application.exec();
}
