#include "admin/command_line.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    return quendral::runAdmin(QCoreApplication::arguments());
}
