// The process under test: site-workstation ENGINE ADDRESS BRIEFING...

#include "platform/base/os/memory.h"
#include "platform/base/os/system.h"
#include "site/workstation/machine_faults.h"
#include "site/workstation/workstation.h"

#include <QLoggingCategory>

int main(int argc, char** argv)
{
    using namespace quendral;
    keepNewFilesToOwnerAndGroup();
    returnFreedMemory();
    const QApplication application(argc, argv);
    // The off-screen platform remarks on every window that it cannot raise or resize.
    QLoggingCategory::setFilterRules("default.warning=false");

    const QStringList arguments = QApplication::arguments();
    site::World world(site::Briefing::fromWords(arguments.mid(3)));
    site::plantMachineFaults(world);
    // A kill loses nothing that the system has been given, so no commit need wait for the disk.
    const DatabaseLocation location{Engine(arguments.value(1).toInt()), arguments.value(2), {}, false};
    site::Workstation(world, location).work();
}
