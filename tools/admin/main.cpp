/*
 * Runs the command line through runAdmin and exits with the code it returns.
 */
#include "admin/command_line.h"
#include "platform/base/os/system.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    quendral::keepNewFilesToOwnerAndGroup();
    const QCoreApplication application(argc, argv);
    return quendral::runAdmin(QCoreApplication::arguments());
}
