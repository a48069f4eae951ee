/*
 * Gives site scripts a set of maintenance routines: filling product tables, reading badges,
 * building a view, copying the log and testing Modbus frames. bindWeighingMaintenance() ties each
 * routine to the name that a script calls; apart from that the routines do not depend on one
 * another.
 */
#include "weighing/rules/maintenance.h"

#include "devices/frames/modbus.h"
#include "devices/lines/comm_log.h"
#include "lib/interaction/messages.h"
#include "lib/interaction/prompts.h"
#include "lib/text/separated.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/upkeep/views.h"
#include "platform/expr/script.h"
#include "schema/badges.h"
#include "schema/prafvoer.h"
#include "schema/produkt.h"
#include "schema/produktie.h"
#include "schema/transp.h"
#include "schema/weeg.h"
#include "weighing/rules/records/refresh.h"

namespace quendral {
namespace {

// Works for a table with a code index and the fields av_code and av_oms. A product already there
// keeps its own description.
template <typename Target>
void addIfMissing(const Produkt& general)
{
    if (exists(Target::code, general.pro_cod))
        return;
    Target product;
    product.av_code = general.pro_cod;
    product.av_oms = general.pro_naam;
    insert(product);
}

void CopyProd()
{
    // One transaction for both tables, so a failure halfway leaves neither partly filled.
    transaction([] {
        for (const Produkt& general : Cursor<Produkt>()) {
            addIfMissing<Praanv>(general);
            addIfMissing<Prafvoer>(general);
        }
    });
    Dsp_Message(translated("Done"));
}

void addBadge(const QString& line)
{
    Badges badge;
    badge.bd_code = badge.bd_badgenr = NullLead(FieldNr(line, 1), 4) + NullLead(FieldNr(line, 2), 2);
    // Either match skips the line, so reading the same file again adds no second badge.
    if (exists(Badges::code, badge.bd_code) || exists(Badges::badge, badge.bd_badgenr))
        return;
    badge.bd_nrplaat = FieldNr(line, 3);
    // The first field serves twice: at width 4 within the badge number and at width 6 as the
    // transporter's code. An unknown transporter leaves bd_trsp empty.
    if (const QString transporter = NullLead(FieldNr(line, 1), 6); exists(Transp::code, transporter))
        badge.bd_trsp = transporter;
    insert(badge);
}

void LesVarnol()
{
    const QString path = xGetFile({}, translated("Alle bestanden") + ";*.*");
    if (path.isEmpty())
        return;
    int number = 0;
    for (const QString& line : readLines(path, Qt::SkipEmptyParts)) {
        showStatus(QString::number(++number) + ' ' + line);
        addBadge(line);
    }
    showStatus({});
}

void createviewlfs100()
{
    using As = ViewColumn::As;
    // The columns of the two parts pair up by position under the names given below: pd_balen and
    // wg_info0 both become preis, pd_aantal and wg_netto both netto. Changing the order in one
    // part means changing it in the other and in the names.
    const ViewPart production{Produktie::staticTable(),
                              {{&Produktie::pd_code},
                               {&Produktie::pd_datum, As::DateTime},
                               {&Produktie::pd_produkt},
                               {&Produktie::pd_balen},
                               {&Produktie::pd_aantal}}};
    const ViewPart weighings{Weeg::staticTable(),
                             {{&Weeg::wg_nr},
                              {&Weeg::wg_wg1adat, As::DateTime},
                              {&Weeg::wg_prod},
                              {&Weeg::wg_info0, As::Number},
                              {&Weeg::wg_netto}}};
    replaceView("lfs100", {"lnummer", "datum", "artname", "preis", "netto"}, {production, weighings});
}

void read_log(const QString& since)
{
    QString reversed;
    // Goes from the last line back, so the copy has the end of the log on top.
    for (QStringList lines = readLines(commLogPath(), Qt::SkipEmptyParts); !lines.isEmpty();) {
        const QString line = lines.takeLast();
        reversed += line + "\r\n";
        // Compares the second word as text. The first line below since is still copied and then
        // ends the loop: with since 10, a line with 09 is the last. An empty since copies the
        // whole log, as no text is less than empty.
        if (line.section(u' ', 1, 1, QString::SectionSkipEmpty) < since)
            break;
    }
    replaceFile(resolvePath("log2.txt"), toWindows1252(reversed));
}

bool ModbusOK(const QByteArray& frame)
{
    constexpr int checkAndLineEnd = 4;
    const auto message = modbus::Message::fromAscii(frame);
    // Encoding the decoded message computes its check again, so comparing the last four
    // characters, two of check and two of line end, tests the check that was received. A frame
    // that cannot be decoded gives false.
    return message && message->toAscii().endsWith(frame.right(checkAndLineEnd));
}

} // namespace

void bindWeighingMaintenance(Script& script)
{
    const auto bind = [&script](const QString& name, std::function<void(Arguments)> routine) {
        // A script function has to return something, so a routine without a result gives an empty
        // value.
        script.bindFunction(name, [routine](Arguments a) { return routine(a), Value(); });
    };
    bind("weegCorrect", [](Arguments) { weegCorrect(); });
    bind("WeegProd", [](Arguments) { WeegProd(); });
    bind("CopyProd", [](Arguments) { CopyProd(); });
    bind("LesVarnol", [](Arguments) { LesVarnol(); });
    bind("createviewlfs100", [](Arguments) { createviewlfs100(); });
    bind("read_log", [](Arguments a) { read_log(a.code(0)); });
    bind("testLen", [](Arguments a) { Dsp_Message(QString::number(a[0].text().size())); });
    // Bound directly, because here the script needs the answer. The text goes back to single bytes
    // first, as a frame is made of bytes.
    script.bindFunction("ModbusOK", [](Arguments a) { return ModbusOK(toWindows1252(a[0].text())); });
}

} // namespace quendral
