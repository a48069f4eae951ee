/*
 * Supplies the printing tests with two small dialogs, three vehicles, their reports and a scripted
 * print desk. The PrintingTest constructor registers the forms, inserts the rows and writes the
 * report files, so a test can open "vehicles" or "cards" at once. What the dialogs print lands in
 * desk, and jobs() turns that into lines that are easy to compare.
 */
#pragma once

#include "lib/register_lib.h"
#include "printing/print_forms.h"
#include "printing/register_printing.h"
#include "schema/tarra.h"
#include "support/printing/scripted_printing.h"
#include "support/ui/form_test.h"

namespace quendral {

/// A list dialog as any module would write one.
class VehicleList : public tmqmultiprint {
public:
    VehicleList()
    {
        // The weights list has number 7, which selectie() uses to show its field for that list
        // only.
        lists = {{"Nummerplaat", "plates"}, {.caption = "Geen", .offered = false}, {"Gewicht", "weights", 7}};
        orders = {{"Nummerplaat", {&Tarra::tar_nrplaat}}, {"Gewicht", {&Tarra::tar_gewicht}}};
        directcloseparameter = true;
    }

    QString archiveName;
    int from = 0;

private:
    Layout selectie() override { return field("Gewicht", from).named("from").visibleWhen(onLists({7})); }
    // With from at 0 every row is kept.
    ReportData rows() override { return gather(query(Cursor<Tarra>().where(col(&Tarra::tar_gewicht) >= from))); }
    // The comma operator first sets the file name for the archive; the value returned is false.
    bool pelidor_logging() override { return sel_outputfile = archiveName, false; }
};

/// A document dialog for which each vehicle is a document.
class VehicleCards : public tmqprintform {
public:
    VehicleCards() : tmqprintform("Nummerplaat") { rapport = "plates", bestandscode = "FAK"; }

    QString plate = "AAA";

private:
    Layout selectie() override { return field("Nummerplaat", plate); }
    void Command1() override
    {
        // The range runs from A up to the plate: "AAA" gives one document, "BBB" gives two.
        for (const Tarra& vehicle : Cursor(Tarra::code).range(Key("A"), Key(plate)))
            print(vehicle, {.klt = vehicle.tar_nrplaat});
    }
};

/// Three vehicles, two reports on them, and letterheads that say which they are.
class PrintingTest : public FormTest {
protected:
    explicit PrintingTest(ShippedRows rows = ShippedRows::None) : FormTest(rows)
    {
        registerLib();
        registerPrinting();
        registerForm<VehicleList>(FormRef{u"vehicles"});
        registerForm<VehicleCards>(FormRef{u"cards"});
        // Inserted out of plate order, so a sorted list cannot be a by-product of insertion.
        for (const auto& [plate, weight] : {std::pair{"CCC", 200}, {"AAA", 300}, {"BBB", 100}}) {
            Tarra vehicle;
            vehicle.tar_nrplaat = plate;
            vehicle.tar_gewicht = weight;
            insert(vehicle);
        }
        writeFile("REPORTS/plates.report", "band detail 5\n text 0 0 90 5 \"{tar_nrplaat} #{PV_Copie}\"");
        writeFile("REPORTS/weights.report",
                  "band detail 5 pageafter\n text 0 0 90 5 \"{tar_gewicht}/{printForm.from}\"");
        // Each letterhead prints its own name, which tells the tests which one was used.
        for (const QByteArray name : {"header", "header2", "headlst"})
            writeFile("USER/" + name + ".report", "band pageheader 5\n text 0 0 90 5 ('" + name + "')");
    }

    static QString writeFile(const QString& path, const QByteArray& text) { return TestDossier::writeFile(path, text); }

    /// Each job as "printer/tray xcopies: what it printed".
    QStringList jobs() const
    {
        QStringList all;
        for (const auto& [job, pages] : desk.prints) {
            all << QString("%1/%2 x%3: %4")
                       .arg(job.printer)
                       .arg(job.tray)
                       .arg(job.copies)
                       .arg(printedLines(pages).join(", "));
        }
        return all;
    }

    // Initialised before the constructor body runs, so it holds the forms registered before those
    // of lib and printing.
    const std::vector<FormEntry> frameworkForms = registeredForms();
    ScriptedPrinting desk;
};

} // namespace quendral
