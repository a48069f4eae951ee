/*
 * Declares a weighing by exchanging files with a program of the site. The request is built from a
 * template whose variables are expressions over the weighing; the program is run, and its answer
 * is read back as a number, a refusal or a message. declare() holds one lock over the whole
 * exchange, because request and answer have fixed names in a shared folder. Within that turn the
 * old answer must go first, then the request is written, and only then does the program run.
 * Copies of both files go to the history folder. The last two functions look up identifiers of
 * flows and take no part in the exchange.
 */
#include "weighing/rules/outside/vedizizu.h"

#include "lib/appl/appl.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/background.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "platform/expr/expression.h"
#include "schema/codes/weighing.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "schema/vedizizu.h"
#include "schema/weeg.h"
#include "weighing/rules/expressions/weighing_scope.h"
#include "weighing/rules/products/product.h"
#include "weighing/rules/records/parties.h"
#include "weighing/rules/records/row_of.h"

#include <QDeadlineTimer>
#include <QThread>

namespace quendral {
namespace {

// Bounds the program's own run. The patience for the answer starts after it, and the wait for a
// turn comes before it.
constexpr Milliseconds longestRun = 2min;
constexpr Milliseconds betweenLooks = 250ms;

QString partyNumber(const QString& code, bool isCustomer)
{
    return isCustomer ? rowOf<Klpx>(code).kl_vedizizu : rowOf<Lvpx>(code).lv_bank;
}

// Party isn't a field of the flow and gives an empty text here; the callers answer it themselves
// through partyNumber().
QString identifierOf(const Vedizizu& flow, FostPlusId id)
{
    switch (id) {
    case FostPlusId::TechnicalContract: return flow.fp_technicalcontractid;
    case FostPlusId::Sender: return flow.fp_senderid;
    case FostPlusId::SenderContractant: return flow.fp_sendercontractantid;
    case FostPlusId::ReceiverContractant: return flow.fp_receivercontractantid;
    case FostPlusId::Receiver: return flow.fp_receiverid;
    default: return {};
    }
}

/// A file of the site; outgoing weighings may have their own.
QString siteFile(const Weeg& wg, const QString& stem, const QString& extension)
{
    const QString outgoing = appl.path("fostapi2/" + stem + "_afvoer" + extension);
    return wg.wg_soort == Soort::Afvoer && QFile::exists(outgoing) ? outgoing
                                                                   : appl.path("fostapi2/" + stem + extension);
}

QString exchangePath(const QString& name)
{
    return resolvePath(name, appl.path(sysvar.vedizizu_path.trimmed()));
}

/// Declarations within one second are kept apart by a number.
void keepInHistory(const QString& stem, const QByteArray& content)
{
    makeFolder(exchangePath("historiek"));
    // The colons of the time are replaced because Windows doesn't allow them in file names. Three
    // files within one second end in ".xml", "_2.xml" and "_3.xml".
    const QString name =
        exchangePath("historiek/" + stem + '_' + today().toCompact() + '_' + now().timeText().replace(u':', u'_'));
    QString path = name + ".xml";
    for (int n = 2; QFile::exists(path); ++n)
        path = name + '_' + QString::number(n) + ".xml";
    replaceFile(path, content);
}

/// In ASCII only, which suits a template in any encoding.
QByteArray escaped(const QString& text)
{
    QByteArray xml;
    // Going through UCS-4 makes one number of a character outside the basic plane, where UTF-16
    // would give two invalid halves. So "é" becomes `&#233;` and an apostrophe `&#39;`, while
    // control characters turn into spaces.
    for (const uint character : text.toHtmlEscaped().toUcs4()) {
        if (character > '~' || character == '\'')
            xml += "&#" + QByteArray::number(character) + ';';
        else
            xml += character < ' ' ? ' ' : char(character);
    }
    return xml;
}

QString variableValue(const QString& name, const Scope& scope)
{
    // The given name may be just the beginning of a variable's name, in any case. The first entry
    // that fits wins, so the order of `tVediZizu` counts.
    const auto variable = std::ranges::find_if(
        appl.tVediZizu, [&](const auto& each) { return each.first.startsWith(name, Qt::CaseInsensitive); });
    if (variable == appl.tVediZizu.end())
        throw Error(translated("ERROR : Expression not found ") + name);
    try {
        return Expression::parse(variable->second).evaluate(scope).text().trimmed();
    } catch (const Error& error) {
        throw Error(translated("ERROR in Expression ") + name + '\n' + errorText(error));
    }
}

/// The line with its "@name@" filled in; nothing when one of those is empty.
QByteArray filledLine(const QByteArray& line, const Scope& scope)
{
    // Splitting puts the names at the odd positions: "a@x@b" gives "a", "x", "b", and the value of
    // x goes between the other two.
    const QByteArrayList parts = line.split('@');
    QByteArray filled = parts.first();
    bool isComplete = true;
    for (qsizetype name = 1; name + 1 < parts.size(); name += 2) {
        const QString value = variableValue(QString::fromUtf8(parts[name]), scope);
        // Filling goes on after an empty value, so an unknown name further along the line still
        // raises. The line as a whole is dropped at the end, which is how optional elements
        // disappear from the request.
        isComplete = isComplete && !value.isEmpty();
        filled += escaped(value) + parts[name + 1];
    }
    // An even number of parts means an "@" without a partner; it is put back as plain text.
    if (parts.size() % 2 == 0)
        filled += '@' + parts.last();
    return isComplete ? filled + "\r\n" : QByteArray();
}

/// The request and the answer have fixed names, so declarations take turns.
Lock takeTurn()
{
    // The wait below keeps the event loop going, so other work could run in the middle of an open
    // transaction.
    assertNoTransaction();
    for (QDeadlineTimer limit(30s); !limit.hasExpired();) {
        if (auto turn = Lock::tryTake("vedizizu"))
            return std::move(*turn);
        awaitInBackground([] { QThread::msleep(betweenLooks.count()); });
    }
    throw Error(translated("Vedizizu : er is nog een andere aangifte bezig"));
}

void runAndAwaitAnswer(const QString& program, const QString& answerPath, Milliseconds patience)
{
    awaitInBackground([=] {
        // A bad exit code is only logged. The answer file decides the outcome, so it is awaited
        // all the same.
        const ProgramResult run = runProgram(program, {}, longestRun, QFileInfo(program).path());
        if (run.exitCode != 0)
            logError(QString("%1: %2 %3").arg(program).arg(run.exitCode).arg(run.errors));
        for (QDeadlineTimer limit(patience); !QFile::exists(resolvePath(answerPath, "/")) && !limit.hasExpired();)
            QThread::msleep(betweenLooks.count());
    });
}

QString quotedAfter(const QString& text, const QString& word)
{
    // From `livcolbonnr="123"` this takes 123, the text between the first two quotes after the
    // word. It is empty when the word isn't there or no quotes follow.
    const qsizetype start = text.indexOf(word);
    return start < 0 ? QString() : text.mid(start).section(u'"', 1, 1);
}

using Outcome = DeclarationOutcome;

} // namespace

DeclarationOutcome declarationOutcome(const QString& answer)
{
    const qsizetype result = answer.indexOf("result");
    // A success without a number falls through to the message about an invalid file, and so does
    // an answer without any result. Only a result other than success counts as a refusal. The
    // words searched for are in lower case, as the answer must be.
    if (result >= 0 && answer.mid(result + QLatin1String("result=\"").size()).startsWith("success")) {
        if (const QString number = quotedAfter(answer, "livcolbonnr"); !number.isEmpty())
            return {number};
    } else if (result >= 0) {
        const QString reason = quotedAfter(answer, "error code");
        return {declarationRefused, reason.isEmpty() ? translated("Bon geweigerd") : reason};
    }
    return {{}, translated("Vedizizu : resultaatbestand ongeldig")};
}

namespace {

Outcome declare(const Weeg& wg, Milliseconds patience)
{
    const Lock turn = takeTurn();
    const QString answerName = "livcol_result.xml";
    // An answer left by an earlier run would be read as the answer to this one, so the exchange
    // doesn't start unless it can be removed.
    if (QFile stale(exchangePath(answerName)); stale.exists() && !stale.remove())
        throw FileError(stale.fileName(), stale.errorString());
    try {
        vediZizuXML(wg);
    } catch (const Error& error) {
        return {{}, errorText(error) + '\n' + translated("Vedizizu : probleem bij het aanmaken van livcolbon")};
    }

    runAndAwaitAnswer(siteFile(wg, "fostrun", ".bat"), exchangePath(answerName), patience);
    const QString path = exchangePath(answerName);
    if (!QFile::exists(path))
        return {{}, translated("Vedizizu : geen resultaatbestand ontvangen")};
    // Read before the history is touched. If the copy fails, the answer stays in the folder, and
    // the next declaration removes it.
    const Outcome outcome = declarationOutcome(readTextFile(path).toLower());
    // The number must reach the weighing, whatever becomes of the history.
    if (guarded([&] { keepInHistory("livcol_result", readFile(path)); }))
        QFile::remove(path);
    return outcome;
}

} // namespace

bool isVediZizuWeeg(const Weeg& wg)
{
    // The same setting picks both the code and the table, so a customer code is never looked up
    // among the suppliers.
    const bool ofCustomer = incomingPartyIsCustomer();
    return !vediZizuProd(wg.wg_prod, wg.wg_soort).isEmpty() &&
           !partyNumber(ofCustomer ? wg.wg_klt : wg.wg_lev, ofCustomer).isEmpty();
}

void vediZizuXML(const Weeg& wg)
{
    if (appl.tVediZizu.isEmpty())
        throw Error(translated("Vedizizu variabelen niet gedefinieerd"));
    const QString path = siteFile(wg, "livcol_template", ".xml");
    if (!QFile::exists(path))
        throw Error(translated("Vedizizu template niet gevonden"));

    QByteArrayList lines = readFile(path).replace("\r\n", "\n").split('\n');
    // The end of the last line isn't a line of its own; kept, it would add an empty line to the
    // request.
    if (lines.last().isEmpty())
        lines.removeLast();
    const WeighingScope scope(wg);
    QByteArray request;
    for (const QByteArray& line : lines)
        request += filledLine(line, scope);
    // The copy comes first, so a failing history leaves no request behind for the program.
    keepInHistory("livcol_export", request);
    replaceFile(exchangePath("livcol_export.xml"), request);
}

QString vediZizuExport(const Weeg& wg, Milliseconds patience)
{
    // Stays empty when declare() raises, so the caller then gets an empty number and the error has
    // already been reported.
    Outcome outcome;
    if (reportingErrors([&] { outcome = declare(wg, patience); }) && !outcome.message.isEmpty())
        Dsp_Message(outcome.message);
    return outcome.number;
}

QString fostplusinfo(const QString& party, const QString& origin, FostPlusId id)
{
    const auto flow = find(Vedizizu::klthk, party, origin);
    // The flow must exist even for Party, whose number comes from the party itself.
    if (!flow || id == FostPlusId::Receiver)
        return {};
    return id == FostPlusId::Party ? partyNumber(party, sysvar.qernaklavaf) : identifierOf(*flow, id);
}

QString fostplusinfo2(const QString& party, const QString& transporter, const QString& origin,
                      const QString& destination, FostPlusId id, const QString& product)
{
    if (id == FostPlusId::Party)
        return partyNumber(party, sysvar.qernaklavaf);
    if (id == FostPlusId::Receiver && isBlank(destination))
        return sysvar.vedizizu_nr;

    const auto is = [](Operand field, const QString& code) { return isBlank(code) ? Condition() : field == code; };
    // With both product and destination filled, the transporter and origin are ignored. If either
    // is blank, the product is ignored and those two narrow the search instead.
    const Condition rest = !isBlank(product) && !isBlank(destination)
                               ? is(&Vedizizu::fp_produkt_afvoer, product)
                               : is(&Vedizizu::fp_transporteur, transporter) && is(&Vedizizu::fp_herkomst, origin);
    const auto flows = Cursor<Vedizizu>().where(is(&Vedizizu::fp_bestemming, destination) && rest).all();
    // Several matching flows give an empty text, just as none does, rather than the identifier of
    // an arbitrary one.
    return flows.size() == 1 ? identifierOf(flows.front(), id) : QString();
}

} // namespace quendral
