// quendral-claims-sim [transfer ANSWER-FILE | photos | -jar CLIENT.jar -name=value...]
//
// Stands in for the claims platform's outside programs in the exchange folder, which is its working folder. Installed
// under the transfer program's name it plays that, under the photo program's name the other; a first argument says
// the same for a copy under its own name. A file claims-sim.scenario in the folder picks how it answers: normal,
// slow, hung, corrupt or none. The answer file is the first argument after the role, or "informex.imp".
//
// Installed as the Java runner, it plays the platform's command-line clients: the archive's name says which, the data
// client (HTB-data.jar) or the photo client (HTB-pictures.jar), and each writes result.txt into its output folder.

#include "claimssim/platform_answers.h"
#include "platform/base/error.h"
#include "platform/base/os/held_file.h"
#include "platform/base/os/system.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <iostream>

using namespace quendral;

int main(int argc, char* argv[])
{
    quendral::keepNewFilesToOwnerAndGroup();
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments();
    const QString self = arguments.takeFirst();
    const QString name = QFileInfo(self).fileName().toLower();
    QString role = name == "winftrf.exe" ? "transfer" : name == "compph32.exe" ? "photos" : QString();
    if (role.isEmpty() && !arguments.isEmpty())
        role = arguments.takeFirst();
    QString client;
    if (role == "-jar" && !arguments.isEmpty())
        client = QFileInfo(QDir::fromNativeSeparators(arguments.takeFirst())).fileName().toLower();
    const QString folder = QDir::currentPath();
    try {
        // Held while it runs, so that the program is seen to be busy.
        const auto hold = HeldFile::tryHold(self, HeldFile::Mode::Shared);
        if (role == "transfer")
            return playTransfer(folder, QDir(folder).filePath(arguments.value(0, "informex.imp")));
        if (role == "photos")
            return playPhotos(folder);
        if (client == "htb-data.jar" || client == "htb-pictures.jar")
            return playClient(folder, client == "htb-data.jar" ? Client::Data : Client::Pictures, arguments);
        std::cerr << "quendral-claims-sim [transfer ANSWER-FILE | photos | -jar CLIENT.jar -name=value...]\n";
        return 2;
    } catch (const Error& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
