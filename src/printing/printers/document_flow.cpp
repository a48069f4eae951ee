/*
 * Stores paper types and document flows in Prtdef and Prtdefdc. A paper type is a shared row under
 * the user in `everyone`, plus a row with the same id under the name of each workstation that gave
 * it a printer. Flow entries refer to that id, so one flow leads to different printers depending
 * on where it is printed. Each store function does its work in one transaction.
 */
#include "printing/printers/document_flow.h"

#include "lib/appl/appl.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "schema/prtdef.h"
#include "schema/prtdefdc.h"

#include <QUuid>

namespace quendral {
namespace {

const QString everyone = "*SYSTEEM";

QString newPaperTypeId()
{
    // Keeps as many of the UUID's 32 hex digits, from the right, as fit the width of the prt_id
    // column.
    return QUuid::createUuid().toString(QUuid::Id128).right(fieldOf(&Prtdef::prt_id).width).toUpper();
}

std::optional<Prtdef> assignmentOf(const QString& paperType)
{
    const std::optional<Prtdef> own = find(Prtdef::code, appl.machine, paperType);
    // A row with an empty printer counts as no assignment; such rows remain when a workstation
    // clears its printer.
    return own && !own->prt_printer.isEmpty() ? own : std::nullopt;
}

void storeRow(const QString& user, const PaperType& type)
{
    // Starts from the stored row, if there is one, so that columns not set here keep their values.
    Prtdef row = find(Prtdef::code, user, type.id).value_or(Prtdef());
    row.prt_user = user;
    row.prt_id = type.id;
    row.prt_naam = type.name;
    row.prt_printer = type.printer;
    row.prt_lade = type.lade;
    row.prt_dspnaam = user == everyone ? type.name : type.text();
    save(row);
}

Cursor<Prtdefdc> entriesOf(const QString& bestandscode)
{
    // Codes are trimmed and put in upper case here just as storeDocumentFlow writes them; the two
    // must stay alike or entries are no longer found.
    return Cursor(Prtdefdc::code).range(bestandscode.trimmed().toUpper());
}

} // namespace

QString PaperType::text() const
{
    return printer.isEmpty() ? translated("%1 (niet gedefineerd)").arg(name)
                             : translated("%1 op %2, lade %3").arg(name, printer, QString::number(lade));
}

std::vector<PaperType> sharedPaperTypes()
{
    std::vector<PaperType> types;
    for (const Prtdef& shared : Cursor<Prtdef>().where(col(&Prtdef::prt_user) == everyone))
        types.push_back({shared.prt_id, shared.prt_naam});
    return types;
}

std::vector<PaperType> paperTypes()
{
    std::vector<PaperType> types = sharedPaperTypes();
    for (PaperType& type : types) {
        // The workstation's row replaces the name too, so a later change of the shared name does
        // not show here until the type is stored again on this machine.
        if (const std::optional<Prtdef> own = assignmentOf(type.id))
            type = {type.id, own->prt_naam, own->prt_printer, own->prt_lade};
    }
    return types;
}

void storePaperTypes(const std::vector<PaperType>& types, const QStringList& removed)
{
    transaction([&] {
        // Matches on the id alone, so the shared row and those of all workstations go together.
        for (const QString& id : removed)
            removeAll(Cursor<Prtdef>().where(col(&Prtdef::prt_id) == id));
        // Works on a copy: a new id goes into the rows but not back into the caller's list.
        for (PaperType type : types) {
            if (type.id.isEmpty())
                type.id = newPaperTypeId();
            storeRow(everyone, {type.id, type.name});
            // An empty printer is stored only over an existing row, to clear the old assignment. A
            // type that never had a printer here gets no row for this machine.
            if (!type.printer.isEmpty() || exists(Prtdef::code, appl.machine, type.id))
                storeRow(appl.machine, type);
        }
    });
}

QString FlowEntry::text() const
{
    if (name.isEmpty())
        return ' ' + translated("(verwijderd!)");
    return (printHeader ? translated("%1 (%2 copies, hoofd)") : translated("%1 (%2 copies)"))
        .arg(name, QString::number(copies));
}

std::vector<FlowEntry> documentFlow(const QString& bestandscode)
{
    std::vector<FlowEntry> flow;
    for (const Prtdefdc& entry : entriesOf(bestandscode)) {
        // When the shared row is gone the name stays empty, which FlowEntry::text shows as
        // removed.
        const QString name = find(Prtdef::code, everyone, entry.pd_id).value_or(Prtdef()).prt_naam;
        flow.push_back({entry.pd_id, name, entry.pd_copies, entry.pd_printheader});
    }
    return flow;
}

void storeDocumentFlow(const QString& bestandscode, const std::vector<FlowEntry>& flow)
{
    transaction([&] {
        // The whole flow is replaced: old entries go first, then the new ones are numbered from 1
        // in the order given.
        removeAll(entriesOf(bestandscode));
        int order = 0;
        for (const FlowEntry& entry : flow) {
            Prtdefdc row;
            row.pd_code = bestandscode.trimmed().toUpper();
            row.pd_order = ++order;
            row.pd_id = entry.paperType;
            row.pd_copies = entry.copies;
            row.pd_printheader = entry.printHeader;
            row.pd_naam = entry.text();
            insert(row);
        }
    });
}

std::vector<FlowPrint> spreadCopies(const QString& bestandscode, int copies)
{
    std::vector<FlowPrint> prints;
    for (const Prtdefdc& entry : entriesOf(bestandscode)) {
        // For 5 copies and entries of 2, 1 and 4, where the second has no printer here, the shares
        // are 2 and 3. For 10 copies they are 2 and 4, and the other 4 are not handed out.
        const int share = std::min(entry.pd_copies, copies);
        if (const std::optional<Prtdef> own = assignmentOf(entry.pd_id); own && share > 0) {
            prints.push_back({{own->prt_printer, own->prt_lade, share}, entry.pd_printheader});
            copies -= share;
        }
    }
    return prints;
}

} // namespace quendral
