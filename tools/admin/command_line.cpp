/*
 * Carries out one administration command per run. runAdmin parses the arguments and carryOut finds
 * the command in a table, checks its word count and options, prepares the program's shared state
 * and calls the command's function. That function returns a sentence for standard output or
 * throws; runAdmin alone turns exceptions into a message on standard error and a failing exit
 * code. Input is checked before a password is asked for or a dossier touched where that is
 * possible, so a typing error costs nothing.
 */
#include "admin/command_line.h"

#include "admin/dossiers.h"
#include "admin/settings.h"
#include "app/modules.h"
#include "lib/appl/appl.h"
#include "lib/dossier/dossier.h"
#include "lib/maintenance/update_package.h"
#include "lib/translation/translation.h"
#include "platform/base/error.h"
#include "platform/base/error_text.h"
#include "platform/base/files.h"
#include "platform/base/os/system.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <iostream>

namespace quendral {
namespace {

// Printed as it stands for --help. Nothing derives it from the table of commands, so a command or
// option that changes there has to be changed here as well.
constexpr char help[] = R"(Usage: quendral-admin COMMAND ...

Dossiers are the folders NAME.DOS in the program folder: QUENDRAL_HOME, or else the folder of this program.

  create NAME [--user LOGIN] [--postgres CONNINFO]
      Makes a dossier with all that a site needs before its first weighing. Asks for the password of
      the first user, who is BEHEER unless you name another.
  create NAME --demo [--postgres CONNINFO]
      Makes a dossier with an invented site, and user DEMO without a password.
  create NAME --demo --weighings N [--customers N] [--postgres CONNINFO]
      The same as a site after some years, for trying or measuring the program on a dossier of that
      size: N weighings over four years, of which the demo's weeks are the last, invoiced a month at a
      time up to the last two months, and N customers (a tenth of the weighings unless given), with
      suppliers, transporters, vehicles and sites in proportion.
  create NAME --yard [--postgres CONNINFO]
      The same with a yard of one gate and six badge terminals; its program folder's tmq.ini must say
      progname=DRAVO.
  create NAME --tanks [--postgres CONNINFO]
      The same with the tank-loading edition: trucks are filled from tanks by the loading controllers
      that "quendral-sim --loading-controllers" puts behind the bridges.
  set NAME SETTING [VALUE] [--user INITIALS] [--workstation MACHINE]
      Stores a setting. Passwords and pass codes are read from standard input, not given as VALUE.
      A setting that begins with _ is kept per user, one with __ per workstation (by default this one).
      MACHINE is its host name in capitals, cut to 15, unless its tmq.ini gives "machine" another.
  move NAME --postgres CONNINFO
      Copies a dossier into an empty PostgreSQL database, compares every table, and switches over.
  server NAME --postgres CONNINFO
      Stores another address or password for a dossier that is on a server.
  keys KEYFILE
      Makes the publisher's secret key KEYFILE, and KEYFILE.pub, which each site keeps as update.pub.
  package FOLDER --key KEYFILE --output FOLDER
      Builds and signs the update package of a version that "cmake --install" has put in a folder.

CONNINFO is like "host=server dbname=site user=quendral". The server's password is asked for, or taken
from PGPASSWORD, and is stored encrypted.
)";

/// The words after the command, and the options.
struct Call {
    QStringList words;
    // A reference to the parser in runAdmin, which outlives the command; a Call must not be kept
    // longer than that.
    const QCommandLineParser& options;
};

// The word counts leave out the command's own name. The options are those the command accepts; any
// other is refused even though the parser knows it.
struct Command {
    QString name;
    int fewestWords;
    int mostWords;
    QStringList options;
    QString (*run)(const Call&); ///< returns what it did
};

/// A workstation finds its settings by a name of at most 15 characters, so a longer one would never be read.
QString workstationName(const QString& typed)
{
    constexpr int longestName = 15;
    // The length is measured after trimming, so spaces around a name of 15 characters do no harm.
    // The message still quotes what was typed.
    const QString name = typed.trimmed();
    if (name.isEmpty() || name.size() > longestName)
        throw Error(QString("a workstation's name has 1 to %1 characters; %2 has %3")
                        .arg(longestName)
                        .arg(typed)
                        .arg(name.size()));
    return name;
}

/// Put before a negative number, which the parser would otherwise take for a row of one-letter options.
constexpr QChar negativeMark(0xE000);

// Lets a value such as -12,5 pass as an ordinary word: with the mark in front it no longer starts
// with a dash. Something like -5x does not match and stays an option. wordsOf takes the mark off
// again, so the two belong together.
QStringList withNegativeNumbersMarked(QStringList arguments)
{
    static const QRegularExpression negative(R"(^-\d+([.,]\d+)?$)");
    // The first argument is the program's name. After "--" the parser takes everything as words by
    // itself, so marking stops there.
    for (qsizetype at = 1; at < arguments.size() && arguments[at] != "--"; ++at) {
        if (negative.match(arguments[at]).hasMatch())
            arguments[at].prepend(negativeMark);
    }
    return arguments;
}

// Commands must get their words from here and not from the parser, or a negative number would keep
// its mark and be stored with it.
QStringList wordsOf(const QCommandLineParser& parser)
{
    QStringList words = parser.positionalArguments();
    for (QString& word : words) {
        if (word.startsWith(negativeMark))
            word.remove(0, 1);
    }
    return words;
}

/// A typing error would lock the site out, so a person types it twice.
QString askNewSecret(const QString& what)
{
    const QString secret = readHiddenLine(what + ": ");
    // The second entry is asked for at a terminal only. Piped input is read once, so a script
    // supplies a single line.
    if (inputIsTerminal() && readHiddenLine("Once more: ") != secret)
        throw Error("the two entries differ");
    return secret;
}

// Used by each command that takes --postgres. The connection is checked first, so nobody types a
// password for a call that cannot succeed.
DatabaseLocation serverOf(const Call& call)
{
    const QString connection = call.options.value("postgres");
    if (connection.isEmpty())
        throw Error("name the server's database with --postgres CONNINFO");
    // PGPASSWORD counts as given even when it is set but empty. If it is not set and there is no
    // terminal to ask at, the password is empty.
    const bool asks = !qEnvironmentVariableIsSet("PGPASSWORD") && inputIsTerminal();
    return DatabaseLocation::server(connection, asks ? readHiddenLine("Password of the database server: ")
                                                     : qEnvironmentVariable("PGPASSWORD"));
}

/// A count of 1 to 999,999: the weighings' numbers and the customers' codes have six digits.
int countOf(const QCommandLineParser& options, const QString& name)
{
    bool isNumber = false;
    // A text that is not a number leaves isNumber false. A negative value also arrives here with
    // its mark, fails to convert and gets the same message.
    const int count = options.value(name).toInt(&isNumber);
    if (!isNumber || count < 1 || count > 999'999)
        throw Error(QString("--%1 takes a number of 1 to 999999").arg(name));
    return count;
}

// Called when at least one of the two counts is given, so a missing --weighings means that
// --customers stands alone.
DemoVolume volumeOf(const QCommandLineParser& options)
{
    if (!options.isSet("weighings"))
        throw Error("--customers goes with --weighings");
    const int weighings = countOf(options, "weighings");
    // 2500 weighings give 250 customers. With 5 the division gives 0, which is raised to 1 so that
    // there is a customer at all.
    return {.weighings = weighings,
            .customers = options.isSet("customers") ? countOf(options, "customers") : std::max(weighings / 10, 1)};
}

// Refuses contradicting options first and comes to the server's password after that, so a wrong
// combination is reported without any question.
QString create(const Call& call)
{
    const bool yard = call.options.isSet("yard");
    const bool tanks = call.options.isSet("tanks");
    if (yard && tanks)
        throw Error("a demo dossier is a yard or a tank-loading site, not both");
    // --yard and --tanks imply a demo dossier, so --demo need not be given with them. The later
    // checks look at request.demo for that reason.
    NewDossier request{.name = call.words[0],
                       .demo = yard || tanks || call.options.isSet("demo"),
                       .yard = yard,
                       .tanks = tanks,
                       .firstUser = "BEHEER"};
    if (call.options.isSet("user")) {
        if (request.demo)
            throw Error("the user of a demo dossier is DEMO; leave out --user");
        request.firstUser = call.options.value("user");
    }
    if (call.options.isSet("weighings") || call.options.isSet("customers")) {
        if (!request.demo)
            throw Error("only a demo dossier is made with --weighings or --customers");
        request.volume = volumeOf(call.options);
    }
    if (call.options.isSet("postgres"))
        request.server = serverOf(call);
    // The function refers to request, which stays alive until createDossier returns. It reads the
    // user's name when it is called, so that name has to be final by then.
    request.askPassword = [&] { return askNewSecret("Password of user " + request.firstUser.toUpper()); };
    createDossier(request);
    return "Made " + dossierFolder(request.name);
}

// Checks the setting, the way its value is given and its scope before it asks for or stores
// anything.
QString set(const Call& call)
{
    const Setting* setting = findSetting(call.words[1]);
    if (!setting)
        throw Error("there is no setting " + call.words[1]);
    // Secret and hashed settings take exactly two words and read the value from input; all others
    // need the third word. The two checks below refuse the remaining combinations.
    const bool isHidden = setting->secret || setting->hashed, hasValue = call.words.size() == 3;
    if (isHidden && hasValue)
        throw Error(setting->name + " is read from standard input, since others can see a command line");
    if (!isHidden && !hasValue)
        throw Error("give a value for " + setting->name);

    if (call.options.isSet("user") && setting->scope != SettingScope::User)
        throw Error(setting->name + " is not kept per user; leave out --user");
    if (call.options.isSet("workstation") && setting->scope != SettingScope::Machine)
        throw Error(setting->name + " is not kept per workstation; leave out --workstation");
    // storeSetting is not told the user or workstation, so both are passed through appl and have
    // to be set before the call. Without --user the user becomes empty; without --workstation the
    // machine keeps the name it already had.
    appl.user = call.options.value("user").toUpper();
    if (call.options.isSet("workstation"))
        appl.machine = workstationName(call.options.value("workstation"));
    const QString text = isHidden ? askNewSecret(setting->name) : call.words[2];
    storeSetting(call.words[0], *setting, text);
    // An empty text is a valid value and clears the setting; the answer says so.
    return (text.isEmpty() ? "Emptied " : "Stored ") + setting->name;
}

QString move(const Call& call)
{
    moveDossier(call.words[0], serverOf(call));
    // Reached only if moveDossier returns without an exception, which is what entitles this
    // sentence to its claim.
    return "Every table compared equal; " + call.words[0] + " now works on the server";
}

QString server(const Call& call)
{
    redirectDossier(call.words[0], serverOf(call));
    return "Stored the server of " + call.words[0];
}

// Writes the secret key first, so a failure there leaves no public key without its counterpart.
QString keys(const Call& call)
{
    const QString path = call.words[0];
    const SigningKeys made = newSigningKeys();
    QFile file(path);
    // NewOnly makes the call fail if the file exists, so an earlier secret key is not overwritten.
    // The permissions are given at creation, so there is no moment at which others may read it.
    // Unbuffered writing brings a full disk to light in this check rather than at closing.
    if (!file.open(QIODevice::NewOnly | QIODevice::Unbuffered, QFile::ReadOwner | QFile::WriteOwner) ||
        file.write(made.secretKey) != made.secretKey.size())
        throw FileError(path, file.errorString());
    replaceFile(path + ".pub", made.publicKey + '\n');
    return QString("Made %1 and %1.pub").arg(path);
}

QString package(const Call& call)
{
    // Both options are required here, while the table can only say which ones are allowed.
    if (!call.options.isSet("key") || !call.options.isSet("output"))
        throw Error("package needs --key and --output");
    const QString archive =
        buildUpdatePackage(call.words[0], readFile(call.options.value("key")), call.options.value("output"));
    return QString("Made %1 and %1.sig").arg(archive);
}

// The numbers are the fewest and most words after the name: set takes 2 when its value is read
// from input and 3 when it is typed. carryOut relies on these limits, so the functions index their
// words without checking.
const Command commands[] = {
    {"create", 1, 1, {"demo", "yard", "tanks", "user", "postgres", "weighings", "customers"}, create},
    {"set", 2, 3, {"user", "workstation"}, set},
    {"move", 1, 1, {"postgres"}, move},
    {"server", 1, 1, {"postgres"}, server},
    {"keys", 1, 1, {}, keys},
    {"package", 1, 1, {"key", "output"}, package},
};

// Goes from cheap checks to real work: a missing or unknown command, a wrong number of words or a
// foreign option ends here before any program state is loaded.
QString carryOut(const QCommandLineParser& parser)
{
    const QString hint = "; see quendral-admin --help";
    QStringList words = wordsOf(parser);
    if (words.isEmpty())
        throw Error("no command given" + hint);
    const QString name = words.takeFirst();
    const auto command = std::ranges::find(commands, name, &Command::name);
    if (command == std::end(commands))
        throw Error("there is no command " + name + hint);
    if (words.size() < command->fewestWords || words.size() > command->mostWords)
        throw Error("wrong number of arguments for " + name + hint);
    // The parser accepts every command's options alike, so this is where "keys --demo" is refused.
    for (const QString& option : parser.optionNames()) {
        if (!command->options.contains(option))
            throw Error(QString("%1 has no option --%2").arg(name, option) + hint);
    }

    // Settings and modules are loaded before the command runs. The set command then puts its own
    // user and workstation in appl, which has to come after this.
    appl.Init();
    appl.readini();
    registerModules();
    return command->run({words, parser});
}

} // namespace

int runAdmin(const QStringList& arguments)
{
    QCommandLineParser parser;
    // These are switches without a value; the names in the loop below each take one.
    parser.addOptions({QCommandLineOption(QStringList{"h", "help"}), QCommandLineOption("demo"),
                       QCommandLineOption("yard"), QCommandLineOption("tanks")});
    for (const char* name : {"user", "workstation", "postgres", "key", "output", "weighings", "customers"})
        parser.addOption(QCommandLineOption(name, {}, "value"));
    try {
        // parse reports an error to its caller, where process would end the program itself, so a
        // wrong option takes the same way out as any other failure.
        if (!parser.parse(withNegativeNumbersMarked(arguments)))
            throw Error(parser.errorText());
        // --help wins over everything else on the line, even an unknown command. Otherwise the
        // command is finished before its sentence is printed.
        std::cout << (parser.isSet("help") ? help : carryOut(parser).toStdString() + '\n');
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        // The program and its library speak Dutch; what they say here has its English in the translations.
        const QString text = translateMessage(QString::fromUtf8(failure.what()),
                                              [](const QString& dutch) { return translated("E", dutch); });
        // Puts a message of several lines on one: "a", a line break and "b" become "a: b", and
        // simplified removes doubled spaces.
        std::cerr << "quendral-admin: " << QString(text).replace(u'\n', ": ").simplified().toStdString() << '\n';
        return EXIT_FAILURE;
    }
}

} // namespace quendral
