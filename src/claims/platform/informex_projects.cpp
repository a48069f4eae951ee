/*
 * Builds the messages that repair projects send to the platform, runs the platform's Java client
 * on them, and reads the returned records back into projects or the waiting list. Outgoing,
 * makeinformexdos appends one project's parts to `informex`, writeinformex puts that text in the
 * client's input folder, and send runs the client and looks for its result file. Incoming, decode
 * reads a file and has decodedata find the project, import the fields by the definitions and store
 * the outcome. The steps share members: `informex`, the login fields, `dossiernr`, which tells
 * whether a returned record belongs to a project, `project`, the record being filled, and
 * `curUpdInfDos`, its list of changes. A method that returns a message text returns an empty one
 * on success.
 */
#include "claims/platform/informex_projects.h"

#include "claims/platform/informex_events.h"
#include "claims/platform/informex_layouts.h"
#include "claims/platform/informex_parts.h"
#include "lib/appl/appl.h"
#include "lib/dates/date_text.h"
#include "lib/dossier/dossier.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/interaction/progress.h"
#include "lib/numbering/counters.h"
#include "lib/settings/sysvar.h"
#include "lib/text/numbers.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/secrets.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "platform/expr/expression.h"
#include "schema/dossiers_wacht.h"
#include "schema/f_expx.h"
#include "schema/f_makpx.h"
#include "schema/f_vzpx.h"
#include "schema/informex.h"
#include "schema/informex_logins.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace quendral {

using namespace informex_parts;

// Hooks that may be unset: decode tests `results` before it calls it.
ProjectExchangeServices projectExchangeServices;

namespace {

// 42 becomes "000042"; a number of more than six digits stays whole, unlike in zeroFilled.
QString sixDigits(qint64 number)
{
    return QString::number(number).rightJustified(6, u'0');
}

/// The client's folders lie under "Communicatie" in the communication folder.
QString communication()
{
    return resolvePath("Communicatie", settingPath(sysvar.winformex2_map_communicatie));
}

// A path below the communication folder, such as "Data/In".
QString inCommunication(const QString& path)
{
    return resolvePath(path, communication());
}

/// A folder as the client takes it: with its closing separator.
QString asFolderArgument(const QString& folder)
{
    // cleanPath drops a closing separator that the folder may already have, so one is added
    // whether or not it came with one.
    return QDir::toNativeSeparators(QDir::cleanPath(folder)) + QDir::separator();
}

/// Makes the folder when it is missing and takes out all it holds.
void emptyFolder(const QString& folder)
{
    // removeRecursively takes away the folder itself as well, which is why it is made again
    // straight after.
    QDir(folder).removeRecursively();
    makeFolder(folder);
}

/// A number zero-filled on the left to a width; a longer one keeps its last digits.
QString zeroFilled(const QString& number, int width)
{
    // With width 7, "1234" gives "0001234" and "123456789" gives "3456789". A blank text would
    // come out as all zeros, so an absent number has to be tested for before the call.
    return number.trimmed().rightJustified(width, u'0').right(width);
}

// The program that runs the client's archives. A setting with a slash or backslash is taken as a
// path; a bare name is looked up on the search path.
QString javaRunner()
{
    const QString setting = sysvar.winformex2_java.trimmed();
    if (setting.contains(u'/') || setting.contains(u'\\'))
        return settingPath(setting);
    const QString found = QStandardPaths::findExecutable(setting);
    // A name that is not found goes on unchanged, so the attempt to start it is what reports the
    // failure.
    return found.isEmpty() ? setting : found;
}

QString fileStamp(const QString& name)
{
    return name + "-D" + exchangeStamp();
}

} // namespace

// Fills in the login of one intermediary and draws its next sequence number. `intermedNr` works
// both ways: it names the wanted row, blank meaning the first by code, and returns the number of
// the row that was used. The outputs are assigned at the very end, so after a returned error text
// they still hold what the caller passed in.
QString Get_Informex_Login(bool, QString& accessNr, QString& accessPw, QString& intermedNr, QString& intermedPw,
                           QString& sequence)
{
    const QString wanted = intermedNr.trimmed();
    std::optional<Informex_logins> row =
        wanted.isEmpty() ? Cursor(Informex_logins::code).firstRecord() : find(Informex_logins::code, wanted);
    if (!row)
        return wanted.isEmpty() ? translated("Geen login voor het schadeplatform")
                                : translated("Geen login voor bemiddelaar ") + wanted;
    // The passwords are read before the counter is raised, so a login whose passwords can't be
    // read uses up no number.
    QString access, password;
    try {
        const SecretBox secrets = dossierSecrets();
        access = secrets.reveal(row->il_access_pw);
        password = secrets.reveal(row->il_paswoord);
    } catch (const Error&) {
        return translated("De paswoorden van de login zijn onleesbaar");
    }
    qint64 drawn = 0;
    // The raised counter is stored in a transaction of its own, so the number stays used even if
    // the message it was drawn for is never sent.
    transaction([&] { drawn = increment(*row, &Informex_logins::il_nr, 1).toInt64(); });
    accessNr = row->il_access_nr;
    accessPw = access;
    intermedNr = row->il_bemiddelaar;
    intermedPw = password;
    sequence = QString::number(drawn);
    return {};
}

// The login and the client

QString tmqinformex_tolvenix::login(const QString& intermediary, bool always)
{
    if (!always && !intermed_nr.isEmpty())
        return {};
    // Works on copies, so a failed login leaves the members as they were. On success all five
    // change together, including the new check digit.
    QString access = access_nr, accessPw = access_pw, number = intermediary, password = intermed_pw,
            sequence = check_digit;
    if (const QString failed = Get_Informex_Login(false, access, accessPw, number, password, sequence);
        !failed.isEmpty())
        return failed;
    access_nr = access;
    access_pw = accessPw;
    intermed_nr = number;
    intermed_pw = password;
    check_digit = sequence;
    return {};
}

// The order matters at the front: runClient takes entry 1, the path of the archive, as the thing
// to hold while the client runs. The login members are copied in as they stand now, so a login
// must come before this call.
QStringList tmqinformex_tolvenix::clientCall(const QString& archive, const QString& input, const QString& output) const
{
    const QString toolbox = settingPath(sysvar.winformex2_map_toolbox);
    return {"-jar",
            QDir::toNativeSeparators(resolvePath(archive, toolbox)),
            "-accessNr=" + access_nr,
            "-accessPass=" + access_pw,
            "-intermediary=" + intermed_nr,
            "-password=" + intermed_pw,
            "-environment=" + sysvar.winformex2_omgeving.trimmed().toLower(),
            "-agreement=" + sysvar.winformex2_goedkeurings_nummer.trimmed(),
            "-checkDigit=" + check_digit,
            "-inputPath=" + asFolderArgument(input),
            "-outputPath=" + asFolderArgument(output)};
}

// Runs one call made by clientCall and turns both outcomes that are not a success into text: the
// operator stopping the wait, and an error raised by the run.
QString tmqinformex_tolvenix::runClient(const QStringList& call)
{
    // The arguments hold the passwords: what goes wrong names the program only.
    try {
        // value(1) is the archive's path in native separators, turned back to forward slashes. It
        // is held during the run, so two workstations using the same archive notice each other.
        if (!waitForProgram(javaRunner(), call, communication(), QDir::fromNativeSeparators(call.value(1))))
            return translated("Het schadeplatform antwoordt niet");
    } catch (const Error& error) {
        return errorText(error);
    }
    return {};
}

// Requests

QString tmqinformex_tolvenix::read_postbus(Date from)
{
    // Cleared before the login, so a failed one leaves no earlier message behind to be written.
    informex.clear();
    dossiernr.clear();
    if (const QString failed = login({}, true); !failed.isEmpty())
        return failed;
    // Without a date the message becomes "@A@000@K@09@". With one, parts 05 and 06 both carry that
    // same day, so the request spans a single day.
    informex = "@A@000@K@09";
    if (!from.isEmpty())
        informex += "@05@" + xDate(from) + "@06@" + xDate(from);
    informex += "@";
    return {};
}

// Works like read_postbus, with a fixed message; the date has no effect here.
QString tmqinformex_tolvenix::read_maatschappijen(Date)
{
    informex.clear();
    dossiernr.clear();
    if (const QString failed = login({}, true); !failed.isEmpty())
        return failed;
    informex = "@A@903@K@001@";
    return {};
}

// Photos

QString tmqinformex_tolvenix::makeinformexpict(const F_pjpx& given)
{
    dossiernr = given.pj_cod;
    const QString photos = inDossierFolder("fotos/" + given.pj_cod);
    // Blank is kept apart from zeroFilled, which would make "00000000" of it and so pass the test
    // below.
    const QString number = given.pj_inform_nr.trimmed().isEmpty() ? QString() : zeroFilled(given.pj_inform_nr, 8);
    if (!QFileInfo(photos).isDir() || number.isEmpty())
        return translated("Geen foto's of informexnr");
    const QString output = inCommunication("Fotos/Out"), input = inCommunication("Fotos/In");
    // Emptied before the run, so a result.txt found afterwards comes from this run and not from an
    // earlier one.
    emptyFolder(output);
    emptyFolder(input);
    // The photos go into a folder named after the number: "1234567" gives "01234567.004".
    const QString target = resolvePath(number + ".004", input);
    makeFolder(target);
    // Without a login the client would be refused: it is not started.
    if (const QString failed = login(given.pj_hersteller, false); !failed.isEmpty())
        return failed;
    const QStringList files = filesIn(photos, "*.jpg");
    if (files.isEmpty())
        return translated("Geen foto's bij dossier");
    // Counts successful copies only, so the names run on without a gap: if the second of three
    // photos fails, the third becomes 02.jpg.
    int count = 0;
    for (const QString& photo : files) {
        const QString copy = QDir(target).filePath(QString::number(count + 1).rightJustified(2, u'0') + ".jpg");
        if (copyForOwnerAndGroup(photo, copy))
            ++count;
        else
            Dsp_Message(translated("Probleem bij kopieren van ") + photo + translated(" naar ") + copy,
                        MessageKind::Warning);
    }
    if (const QString failed = runClient(clientCall("HTB-pictures.jar", input, output)); !failed.isEmpty())
        return failed;
    // The client may end without an error and still have done nothing; the result file is the sign
    // that it worked.
    if (!QFileInfo::exists(resolvePath("result.txt", output)))
        return translated("mislukt");
    Dsp_Message(translated("fotos zijn doorgestuurd"));
    return {};
}

// The message

QString tmqinformex_tolvenix::writeinformex()
{
    const QString input = inCommunication("Data/In"), output = inCommunication("Data/Out");
    const QString path = QDir(input).filePath("data.txt");
    try {
        emptyFolder(input);
        // The output folder is emptied here and not in send, which relies on it to tell a new
        // result from an old one.
        emptyFolder(output);
        replaceFile(path, inLines(informex));
    } catch (const Error&) {
        return translated("Fout bij het aanmaken van het exportbestand");
    }
    const QString archive = inDossierFolder("Informex/Send/" + exchangeStamp());
    makeFolder(archive);
    copyForOwnerAndGroup(path, QDir(archive).filePath("data.txt"));
    // makeinformexdos appends to `informex`, so it has to be empty before the next message is
    // collected. A failed write returns earlier and keeps the text.
    informex.clear();
    // Passes the parent of the communication folder. cleanPath is needed for this: with a closing
    // separator on the setting, absolutePath would give the folder itself.
    compressPhotos(QFileInfo(QDir::cleanPath(settingPath(sysvar.winformex2_map_communicatie))).absolutePath());
    m_dataCall = clientCall("HTB-data.jar", input, output);
    return {};
}

QString tmqinformex_tolvenix::resultFile()
{
    return resolvePath("result.txt", inCommunication("Data/Out"));
}

// Runs the call prepared by writeinformex; true means that an answer is there to be read. Without
// a prepared call it returns false and shows nothing.
bool tmqinformex_tolvenix::send()
{
    if (m_dataCall.isEmpty())
        return false;
    if (const QString failed = runClient(m_dataCall); !failed.isEmpty()) {
        // The message stays in the client's input folder, to be sent again.
        Dsp_Message(failed, MessageKind::Error);
        return false;
    }
    if (!QFileInfo::exists(resultFile())) {
        Dsp_Message(translated("Het platform gaf geen nieuw antwoord"), MessageKind::Warning);
        return false;
    }
    return true;
}

// What a definition's expressions can see: the project's fields and, when they were found, its
// customer as "klpx" and its vehicle as "f_plpx".
Scope tmqinformex_tolvenix::projectScope(const F_pjpx& of) const
{
    Scope scope(of);
    if (m_customer)
        scope.addRecord("klpx", *m_customer);
    if (m_vehicle)
        scope.addRecord("f_plpx", *m_vehicle);
    return scope;
}

// Checks `datarecord`, so makeinformexdos has to set it, the customer and the vehicle first.
bool tmqinformex_tolvenix::controleinformex()
{
    return checkFields(projectPackage, projectScope(datarecord), translated("Dossier : ") + datarecord.pj_cod + '/');
}

// Appends one project's parts to `informex`; it can be called for several projects before
// writeinformex. The text is added in the last step, so a project turned away on the way leaves
// the parts collected so far untouched.
QString tmqinformex_tolvenix::makeinformexdos(const F_pjpx& given, bool)
{
    datarecord = given;
    dossiernr = given.pj_cod;
    // The check sees the project's own customer and vehicle.
    m_customer = given.pj_klt.isEmpty() ? std::nullopt : find(Klpx::code, given.pj_klt);
    m_vehicle = given.pj_wagen.isEmpty() ? std::nullopt : find(F_plpx::code, given.pj_wagen);
    // Stands before the login, so a project that fails the check, or that the user holds back,
    // draws no sequence number.
    if (!controleinformex())
        return translated("Niet doorgestuurd");

    if (intermed_nr.isEmpty()) {
        if (const QString failed = login(given.pj_hersteller, false); !failed.isEmpty())
            return failed;
    } else {
        // Later messages go under the first login's intermediary, each with a number of its own.
        std::optional<qint64> raised;
        transaction([&] {
            if (auto row = find(Informex_logins::code, intermed_nr.trimmed()))
                raised = increment(*row, &Informex_logins::il_nr, 1).toInt64();
        });
        // When the login's row is gone, the number counts on from the last one: "000041" becomes
        // "000042".
        check_digit = sixDigits(raised ? *raised : check_digit.toLongLong() + 1);
    }

    // A project the platform already knows goes under its number in seven digits, another under
    // its own code: "12345" gives "0012345N", while project 000077 without a number gives
    // "D000077N".
    const QString key = given.pj_inform_nr.trimmed().isEmpty() ? "D" + given.pj_cod : zeroFilled(given.pj_inform_nr, 7);
    QString message = "@" + part("A", "504") + part("K", noAt(key) + "N");

    QString missing;
    if (!exists(F_pjpx::code, given.pj_cod))
        missing = translated("Ongeldige dossier");
    else if (!m_customer)
        missing = translated("Ongeldige klant");
    else if (!m_vehicle)
        missing = translated("Ongeldige wagen");
    if (!missing.isEmpty()) {
        Dsp_Message(missing, MessageKind::Warning);
        return missing;
    }
    message += fieldParts(projectPackage, projectScope(given));

    // The info pad's text without its own key part: its field and operation parts.
    if (const QString pad = given.pj_infopad_gegevens; !pad.isEmpty()) {
        // Moves to the third "@", the one that closes the key part. In "@K@123@05@abc" these stand
        // at 0, 2 and 6, so "05@abc" is added. With fewer than three the search ends at -1 and the
        // whole pad is added.
        qsizetype at = -1;
        for (int count = 0; count < 3 && (at = pad.indexOf(u'@', at + 1)) >= 0; ++count)
            ;
        message += at < 0 ? pad : pad.mid(at + 1).trimmed();
    }
    informex += message;
    return {};
}

// The returned data

/// One returned record on its way into its project or the waiting list.
struct tmqinformex_tolvenix::Returned {
    // `text` is the record as received, kept for the log and the waiting row; `list9s` and
    // `list99` are the calculation and the answer that came with it.
    QString code, text, list9s, list99;
    QStringList lines;
    // `isNew` decides where the record ends up: the waiting list when true, its project when
    // false. `create` makes the waiting list's path write the log too.
    bool create = false, isNew = true;
    informex_layouts::ProjectBlocks blocks;
    bool thirdPartyGiven = false;
    /// The brokers that the record names and that are not known yet, added with the project.
    std::vector<F_makpx> brokers;
    // Both are only collected during the work: the events go out after the commit, and the notices
    // are told once the record is done.
    std::vector<QString> raised;
    std::vector<Notice> notices;
};

// Imports one definition's value from a line into `project`; true when the field took it. An error
// becomes a notice, so one bad definition does not stop the others.
bool tmqinformex_tolvenix::readField(const Informex& definition, const QString& line, Returned& returned)
{
    const QString code = definition.if_informnr.trimmed();
    QString target = targetOf(definition).toLower();
    if (target.startsWith(u'.'))
        target.remove(0, 1);
    try {
        const Field* field = project.table().findField(target);
        if (!field)
            throw Error("Dit veld bestaat niet in het project\n" + target);
        // The condition sees the project as filled so far, so its outcome can depend on the lines
        // and definitions read before it.
        if (!definition.if_impiff.trimmed().isEmpty() &&
            !Expression::parse(definition.if_impiff).holds(projectScope(project)))
            return false;
        const Value old = project.get(*field);
        const QString raw = slice(line, definition.if_vanpos, definition.if_totpos);
        // A blank slice leaves the field alone, unless the definition says that blanks overwrite
        // too.
        if (raw.trimmed().isEmpty() && !definition.if_infupdleeg)
            return false;
        // A logical is true for exactly "Y" only.
        project.set(*field, field->convert(field->valueType() == ValueType::Logical ? Value(raw == "Y")
                                                                                    : typedAs(*field, raw)));
        // The raw value is already in the project at this point, because the function reads it
        // through the field's name. Its result then replaces the raw value.
        if (!definition.if_impfunctie.trimmed().isEmpty()) {
            // "$" stands for the target's name, which is a field of the project and nothing else.
            QString function = definition.if_impfunctie;
            function.replace(function.indexOf(u'$'), 1, field->name);
            project.set(*field, field->convert(Expression::parse(function).evaluate(projectScope(project))));
        }
        // Must follow the import function, since the relation is looked up with the final value.
        if (!takeRelation(definition, *field, old, returned))
            return false;
        const Value now = project.get(*field);
        const auto shown = [&](const Value& value) {
            return field->valueType() == ValueType::Logical ? QString(value.logical() ? "y" : "n") : asText(value);
        };
        // Compared as shown text, so two values that look the same are no change. A new record has
        // nothing to compare with and lists no changes here.
        if (!returned.isNew && shown(old) != shown(now))
            curUpdInfDos.push_back(
                {.cur_oms = definition.if_oms, .cur_old = shown(old), .cur_new = shown(now), .cur_informex = code});
        return true;
    } catch (const Error& error) {
        returned.notices.push_back(
            {translated("error in expressie : ") + target + '/' + code + "\r\r" + errorText(error),
             MessageKind::Warning});
        return false;
    }
}

// Turns a platform number in a field into the code used here: "V" looks among insurers, "E" among
// experts, "M" among brokers. Another letter, or an empty number, leaves the field as it is and
// counts as success.
bool tmqinformex_tolvenix::takeRelation(const Informex& definition, const Field& field, const Value& old,
                                        Returned& returned)
{
    const QString letter = definition.if_infrelatie.trimmed().toUpper();
    const QString number = project.get(field).toString().trimmed();
    if ((letter != "V" && letter != "E" && letter != "M") || number.isEmpty())
        return true;
    std::optional<QString> found;
    if (letter == "V") {
        if (const auto insurer = find(F_vzpx::winform, number))
            found = insurer->vz_cod;
    } else if (letter == "E") {
        if (const auto expert = find(F_expx::winform, number))
            found = expert->ex_cod;
    } else if (const auto broker = find(F_makpx::winform, number)) {
        found = broker->ma_cod;
    } else {
        // A broker that is not known is added with the project, under its platform number.
        F_makpx& added = returned.brokers.emplace_back();
        // The number "1234" gives the code "001234". Name and phone come from the blocks, which is
        // why readProjectBlocks has to run before the fields are read.
        added.ma_cod = zeroFilled(number, 6);
        added.ma_nam = returned.blocks.brokerName;
        added.ma_tel = returned.blocks.brokerPhone;
        added.ma_nrwinform = number;
        found = added.ma_cod;
    }
    if (!found) {
        // An insurer or expert that is not found must not leave the platform's number where a code
        // belongs, so the old value returns. The entry is marked as an error, which keeps
        // raiseChanges from counting it as a change.
        project.set(field, old);
        curUpdInfDos.push_back({.cur_new = translated("ERROR informexnr niet gevonden : ") + number,
                                .cur_error = true,
                                .cur_informex = definition.if_informnr.trimmed()});
        return false;
    }
    project.set(field, field.convert(*found));
    return true;
}

// Chooses the project by `dossiernr`, which the last request or message set. "-1" stands for no
// project and comes with an empty `project`.
QString tmqinformex_tolvenix::decodedatazoekdossier(bool& isNew, const QString&, bool, bool& tender)
{
    tender = false;
    if (dossiernr.isEmpty()) {
        isNew = true;
        project = F_pjpx();
        return "-1";
    }
    isNew = false;
    loadProject(dossiernr);
    return dossiernr;
}

// A code that is not found leaves an otherwise empty record with just that code; storeProject
// refuses a record that is still new.
void tmqinformex_tolvenix::loadProject(const QString& code)
{
    project = F_pjpx();
    project.pj_cod = code;
    if (const auto found = find(F_pjpx::code, code))
        project = *found;
}

// Handles one returned record, counted from 1, from raw text to stored row. Returns the code it
// went under, "-1" for a waiting record that names no project, or an empty text when there is no
// such record or storing failed.
QString tmqinformex_tolvenix::decodedata(int index, bool create, const QString& list9s, const QString& list99)
{
    curUpdInfDos.clear();
    const tmqinformexrecord* data = getrecord(index);
    if (!data)
        return {};
    Returned returned{
        .text = data->data, .list9s = list9s, .list99 = list99, .lines = linesOf(data->data, true), .create = create};
    // Comes before findProject, which needs the project code that these blocks may hold.
    readProjectBlocks(returned);
    QString code = findProject(returned);
    // Noted before the fields are applied, so the list shows the project even when storing it
    // fails.
    dataIn[size_t(index - 1)].dossier = code;
    code = applyData(returned);
    tell(returned.notices);
    return code;
}

void tmqinformex_tolvenix::readProjectBlocks(Returned& returned)
{
    for (qsizetype at = 0; at < returned.lines.size(); ++at) {
        const int number = blockOf(returned.lines[at]);
        const QString line = joinedLine(returned.lines, at);
        for (const informex_layouts::ProjectColumn& column : informex_layouts::projectBlocks())
            if (column.block == number)
                readColumn(column.column, line, 0, returned.blocks);
        // Notes that the block was present, so applyData can tell a third-party amount of zero
        // from no statement at all.
        if (number == informex_layouts::block::thirdParty)
            returned.thirdPartyGiven = true;
    }
    // Brought to six digits, "42" to "000042", for the comparison with the project's code in
    // findProject.
    if (!returned.blocks.ownCode.isEmpty())
        returned.blocks.ownCode = zeroFilled(returned.blocks.ownCode, 6);
}

// Settles the record's code. If the last message was for 000012 and the record names 000015, the
// latter is loaded and updated. With no project in this exchange only the code changes: `isNew`
// stays true and the record still goes to the waiting list.
QString tmqinformex_tolvenix::findProject(Returned& returned)
{
    bool tender = false;
    returned.code = decodedatazoekdossier(returned.isNew, returned.text, returned.create, tender);
    const QString own = returned.blocks.ownCode;
    if (own.isEmpty() || own == returned.code)
        return returned.code;
    // A record that concerns no project of this exchange names its own; after messages for several projects, the
    // platform names the one that the record is about.
    if (returned.code != "-1")
        loadProject(own);
    return returned.code = own;
}

// Fills `project` from the record's lines, derives what follows from them, and stores it.
QString tmqinformex_tolvenix::applyData(Returned& returned)
{
    // The project as loaded, before any field is read: storeProject locks by it and puts it back
    // when storing fails.
    const F_pjpx before = project;
    std::vector<Informex> importing;
    for (const Informex& definition : definitions(projectPackage))
        if (definition.if_import)
            importing.push_back(definition);
    for (qsizetype at = 0; at < returned.lines.size(); ++at) {
        const int block = blockOf(returned.lines[at]);
        const QString line = joinedLine(returned.lines, at);
        for (const Informex& definition : importing)
            if (definition.if_blok == block)
                readField(definition, line, returned);
    }
    // Without the block the field keeps its value; with it, an amount above zero sets it and any
    // other clears it.
    if (returned.thirdPartyGiven)
        project.pj_derde = returned.blocks.thirdParty > Decimal(0);
    for (InformexChange& change : curUpdInfDos)
        change.cur_dossier = returned.code;
    if (!returned.isNew)
        raiseChanges(returned);
    // The hours follow from the amounts and the rates.
    if (!project.pj_uurlkt.isZero())
        project.pj_uurlkt = project.pj_inf_bedrag_divuren / project.pj_uurlkt;
    if (!project.pj_uursdw.isZero())
        project.pj_uursdw = project.pj_inf_bedrag_spuiten / project.pj_uursdw;
    if (returned.isNew)
        return placeInWaiting(returned);
    return storeProject(returned, before);
}

// Turns the list of changes into at most one general change event, plus one when the closing field
// turns to yes. Runs before storeProject so that the update time it sets is stored with the
// project.
void tmqinformex_tolvenix::raiseChanges(Returned& returned)
{
    bool otherChange = false;
    for (const InformexChange& change : curUpdInfDos) {
        if (change.cur_error)
            continue;
        if (change.cur_informex == informex_layouts::closingCode) {
            // Logicals are listed as "y" or "n"; a closing field that turns to "n" raises nothing.
            if (!change.cur_new.toLower().startsWith(u'y'))
                continue;
            returned.raised.push_back(informex_events::closed);
            // exchange returns the former flag, so three ordinary changes raise the event once, at
            // the first of them.
            project.pj_informex_datum_update = now();
        } else if (!std::exchange(otherChange, true)) {
            returned.raised.push_back(informex_events::changed);
            project.pj_informex_datum_update = now();
        }
    }
}

namespace {

/// The waiting row of a record that concerns no project of this exchange.
Dossiers_wacht waitingRow(const F_pjpx& project)
{
    Dossiers_wacht waiting;
    // Without a known insurer, the name field takes what the project holds for it and the
    // insurer's code stays unset.
    if (const auto insurer = project.pj_vzm.isEmpty() ? std::nullopt : find(F_vzpx::code, project.pj_vzm)) {
        waiting.dw_naam_lastgever = insurer->vz_nam;
        waiting.dw_vzm = insurer->vz_cod;
    } else {
        waiting.dw_naam_lastgever = project.pj_vzm;
    }
    // A vehicle known by its chassis number, looked up in upper case, brings its own code and its
    // customer's.
    if (!project.pj_chassis.isEmpty())
        if (const auto vehicle = find(F_plpx::chassis, project.pj_chassis.toUpper())) {
            waiting.dw_wagen = vehicle->pl_code;
            waiting.dw_klant = vehicle->pl_klt;
        }
    // Leaves out the first character; an empty text stays empty.
    waiting.dw_technische_controle = project.pj_technische_controle.mid(1);
    // A blank number or one with other characters than digits becomes 0.
    waiting.dw_informex_nr = project.pj_inform_nr.trimmed().toLongLong();
    waiting.dw_datum = project.pj_dong;
    waiting.dw_klant_naam = project.pj_nam;
    waiting.dw_wagen_merk = project.pj_merk;
    waiting.dw_wagen_plaat = project.pj_nrpl;
    waiting.dw_wagen_buiten_gebruik = project.pj_wagen_buiten_gebruik;
    waiting.dw_schade_punten = project.pj_schade_punten;
    waiting.dw_btw_6 = project.pj_btw_6;
    waiting.dw_btw_terugvorderbaar = project.pj_btw_terugvorderbaar;
    waiting.dw_wagen_inbraak = project.pj_wagen_inbraak;
    waiting.dw_wagen_voorgaande_schade = project.pj_wagen_voorgaande_schade;
    waiting.dw_foto_expertise = project.pj_foto_expertise;
    waiting.dw_slepen = project.pj_slepen;
    waiting.dw_slepen_bedrag = project.pj_slepen_bedrag;
    waiting.dw_voorl_herst = project.pj_voorl_herst;
    waiting.dw_voorl_herst_bedrag = project.pj_voorl_herst_bedrag;
    waiting.dw_expert_dossiernr = project.pj_expdos;
    waiting.dw_vzm_dossiernr = project.pj_vzdosnr;
    waiting.dw_vzm_polisnr = project.pj_polnr;
    waiting.dw_derde_betaler = project.pj_derde;
    waiting.dw_afgesloten = project.pj_informex_afgesloten;
    waiting.dw_aantal_fotos = project.pj_informex_aantal_fotos;
    waiting.dw_bedrag_spuiten = project.pj_inf_bedrag_spuiten;
    waiting.dw_bedrag_divuren = project.pj_inf_bedrag_divuren;
    waiting.dw_bedrag_wis = project.pj_inf_bedrag_wis;
    waiting.dw_bedrag_divmat = project.pj_inf_bedrag_divmat;
    waiting.dw_bedrag_aftrek = project.pj_inf_bedrag_aftrek;
    waiting.dw_bedrag_diversen = project.pj_inf_bedrag_diversen;
    waiting.dw_bedrag_totaal = project.pj_off;
    waiting.dw_expert = project.pj_expev;
    waiting.dw_makelaar = project.pj_mak;
    return waiting;
}

// Tested at the moment of adding, so a broker named twice in one record, or added by someone else
// since the reading, is not inserted a second time.
void addBrokers(std::vector<F_makpx>& brokers)
{
    for (F_makpx& broker : brokers)
        if (!exists(F_makpx::code, broker.ma_cod))
            insert(broker);
}

} // namespace

QString tmqinformex_tolvenix::placeInWaiting(Returned& returned)
{
    // It concerns no project of this exchange: it waits to be taken over, and reports no changes.
    Dossiers_wacht waiting = waitingRow(project);
    waiting.dw_id = drawCode("DWI", 10, [](const QString& id) { return exists(Dossiers_wacht::id, id); });
    waiting.dw_record = returned.text;
    // The closing date goes before the date of receipt when the record gives one.
    waiting.dw_datum_in = returned.blocks.closed.isEmpty() ? returned.blocks.dateIn : returned.blocks.closed;
    // The record may name a project that does not exist here; only an existing one is linked.
    if (returned.code != "-1" && exists(F_pjpx::code, returned.code))
        waiting.dw_dossier = returned.code;
    waiting.dw_list9s = returned.list9s;
    // Counts as present only with more than four lines, whereas the other list needs no more than
    // some text.
    waiting.dw_list9sok = linesOf(returned.list9s, true).size() > 4;
    waiting.dw_list99l = returned.list99;
    waiting.dw_list99lok = !returned.list99.isEmpty();
    curUpdInfDos.clear();
    try {
        // Brokers, waiting row and log stand or fall together; a failure becomes a notice and an
        // empty code.
        transaction([&] {
            addBrokers(returned.brokers);
            insert(waiting);
            if (returned.create)
                logProject(returned);
        });
    } catch (const Error& error) {
        returned.notices.push_back(failureNotice(error));
        return {};
    }
    return returned.code;
}

// Stores a record that belongs to an existing project. `project` holds the new values, `before`
// those it was loaded with.
QString tmqinformex_tolvenix::storeProject(Returned& returned, const F_pjpx& before)
{
    // One transaction: the project's changed fields, the brokers it names and its log. Its events follow the commit.
    const std::optional<Lock> lock = before.isNew() ? std::nullopt : Lock::tryTake(before);
    if (!lock) {
        returned.notices.push_back({translated("Dossier corrupt : ") + returned.code, MessageKind::Warning});
        return {};
    }
    try {
        transaction([&] {
            addBrokers(returned.brokers);
            update(project);
            logProject(returned);
        });
    } catch (const Error& error) {
        // The member outlives this call, so it must not keep values that were not stored.
        project = before;
        returned.notices.push_back(failureNotice(error));
        return {};
    }
    // Added for every stored record, after any closing or change event. The events carry the
    // project as it now stands.
    returned.raised.push_back(informex_events::assignment);
    for (const QString& event : returned.raised)
        Events.events.push_back({.event = event, .dossier = returned.code, .record = Row(project)});
    return returned.code;
}

// Called inside the callers' transactions. The record itself is logged each time, the two lists
// only when they came with it; a blank platform number is logged as 0.
void tmqinformex_tolvenix::logProject(const Returned& returned)
{
    const qint64 assignment = project.pj_inform_nr.trimmed().toLongLong();
    logData(returned.code, "READ", returned.text, assignment);
    if (!returned.list9s.isEmpty())
        logData(returned.code, "LIST 9S", returned.list9s, assignment);
    if (!returned.list99.isEmpty())
        logData(returned.code, "LIST 99L", returned.list99, assignment);
}

// Reads a file of returned records and applies them one by one, with a copy archived before the
// reading, so that the file is kept even if it can't be read.
void tmqinformex_tolvenix::decode(const QString& path, bool vin, bool noCalculation)
{
    // Optional so that it can be closed by hand: each reset comes before a message or the
    // follow-up work, which would otherwise appear with the progress still showing.
    std::optional<Progress> progress(std::in_place, translated("Bezig met inlezen informex"));
    if (!QFileInfo::exists(path)) {
        progress.reset();
        Dsp_Message(translated("Bestand niet gevonden"), MessageKind::Warning);
        return;
    }
    const QString name = QFileInfo(path).fileName();
    const QString archive = inDossierFolder("Informex/Receive/" + fileStamp(name));
    makeFolder(archive);
    copyForOwnerAndGroup(path, QDir(archive).filePath(name));
    if (const QString failed = read(path); !failed.isEmpty()) {
        progress.reset();
        Dsp_Message(failed, MessageKind::Warning);
        return;
    }
    curUpdInf.clear();
    applyReturned(
        [&](int index, const tmqinformexrecord* calculation, const tmqinformexrecord* answer) {
            return decodedata(index, false, calculation ? calculation->data : QString(),
                              answer ? answer->data : QString());
        },
        [&](size_t at) {
            // `at` counts from 0, so the first of four records shows 25 %.
            progress->setText(translated("Bezig met inlezen informex (") +
                              QString::number(100 * (at + 1) / dataIn.size()) + " %)");
            return progress->step();
        });
    progress.reset();
    dropReturned(!noCalculation);
    if (!vin && projectExchangeServices.results)
        projectExchangeServices.results(*this, path);
}

// Shows what a text would import, without storing it: an empty project is filled and each value
// listed as a change from nothing. Conditions, import functions and relations are not applied, so
// a platform number stays as received.
void tmqinformex_tolvenix::decodesim(const QString& text)
{
    curUpdInfDos.clear();
    project = F_pjpx();
    const QStringList lines = linesOf(text, true);
    for (qsizetype at = 0; at < lines.size(); ++at) {
        const int block = blockOf(lines[at]);
        const QString line = joinedLine(lines, at);
        for (const Informex& definition : definitions(projectPackage)) {
            if (!definition.if_import || definition.if_blok != block)
                continue;
            QString target = targetOf(definition).toLower();
            if (target.startsWith(u'.'))
                target.remove(0, 1);
            const Field* field = project.table().findField(target);
            const QString raw = slice(line, definition.if_vanpos, definition.if_totpos);
            // Unknown targets and blank slices are passed over silently, even where the definition
            // lets blanks overwrite.
            if (!field || raw.trimmed().isEmpty())
                continue;
            const Value value =
                field->convert(field->valueType() == ValueType::Logical ? Value(raw == "Y") : typedAs(*field, raw));
            project.set(*field, value);
            curUpdInfDos.push_back({.cur_oms = definition.if_oms,
                                    .cur_old = {},
                                    .cur_new = asText(value),
                                    .cur_informex = definition.if_informnr.trimmed()});
        }
    }
}

} // namespace quendral
