#include "claims/form_names.h"
#include "claims/platform/informex.h"
#include "claims/register_claims.h"
#include "figures.h"
#include "lib/appl/appl.h"
#include "office/documents/mail_merge.h"
#include "platform/base/files.h"
#include "platform/db/data.h"
#include "schema/autodocs.h"
#include "schema/dossiers.h"
#include "schema/dossiers2.h"
#include "support/claims/letter_documents.h"
#include "support/lib/test_dossier.h"
#include "support/ui/form_driver.h"
#include "ui/form/form_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

namespace quendral {
namespace {

constexpr int eventLetters = 20;

QString code(int n)
{
    return QString::number(n).rightJustified(6, u'0');
}

/// Dossiers 000001 on, and the letter "Bevestiging" of the platform's order event, as a .doc in its data source.
/// Returns the letter's path.
QString prepareLetters(int dossiers)
{
    const QString form = "wrdDossier";
    transaction([&] {
        for (int n = 1; n <= dossiers; ++n) {
            Dossiers ds;
            ds.ds_code = code(n);
            ds.ds_lnaam = "VERZEKERING NOORD";
            insert(ds);
            Dossiers2 ds2;
            ds2.ds_code = code(n);
            ds2.ds_utaal = "N";
            insert(ds2);
        }
        Autodocs letter;
        letter.ad_code = "BEVESTIGING";
        letter.ad_form = form;
        letter.ad_listnaam = "Dossier";
        letter.ad_file = "Bevestiging";
        letter.ad_event = "XOD";
        letter.ad_eventauto = true;
        insert(letter);
    });
    defineDataSource(form, "Dossier", "_SOURCE1", {{"DOSSIER", ".ds_code"}, {"LASTGEVER", ".ds_lnaam"}});
    const QString folder = QDir(appl.progdir).filePath("Word/wrdDossier/#Dossier");
    placeLetters(folder, {"Bevestiging"}, {"DOSSIER", "LASTGEVER"});
    return QDir(folder).filePath("Bevestiging.doc");
}

/// Prints nothing, but counts what would be printed.
int printed = 0;

void quietDesktop()
{
    officeDesktop.printPdf = [](const QString& pdf, int) {
        if (readFile(pdf).left(4) != "%PDF")
            qFatal("The printed letter is no PDF");
        ++printed;
    };
    officeDesktop.openFile = [](const QString&) { return true; };
}

/// The letter converted to a PDF by LibreOffice, started by hand and nothing else: on a profile of its own, new for
/// each job, as the program's is so that it never hands its work to a LibreOffice that the user has open. The PDF must
/// come out, since LibreOffice can fail and still end well.
void bareConversion(const QString& letter)
{
    QTemporaryDir work;
    QProcess soffice;
    soffice.start("soffice", {"-env:UserInstallation=" + QUrl::fromLocalFile(work.filePath("profile")).toString(),
                              "--headless", "--convert-to", "pdf", "--outdir", work.filePath("out"), letter});
    if (!soffice.waitForFinished(300'000) || soffice.exitStatus() != QProcess::NormalExit || soffice.exitCode() != 0)
        qFatal("LibreOffice did not convert the letter: %s", soffice.readAllStandardError().constData());
    const QString pdf = work.filePath("out/" + QFileInfo(letter).completeBaseName() + ".pdf");
    if (readFile(pdf).left(4) != "%PDF")
        qFatal("LibreOffice made no PDF of the letter");
}

/// The letters of the platform's order event for the dossiers from 000001, printed as the operator confirms them.
void printEventLetters(int dossiers)
{
    tmqinformex exchange;
    for (int n = 1; n <= dossiers; ++n)
        exchange.Events.events.push_back({.event = "XOD", .dossier = code(n)});
    const int before = printed;
    informexServices.letters(exchange.Events, exchange);
    if (printed != before + dossiers)
        qFatal("The run printed %d of %d letters", printed - before, dossiers);
}

/// The operator prints what the run offers.
void confirmEverything()
{
    setModalStandIn([](tmqform& dialog) {
        if (dialog.name() == "tmqautoeventselect")
            FormDriver(dialog).click("btOk");
        else
            qFatal("The run asked %s", qPrintable(dialog.name()));
    });
}

} // namespace

FIGURE(letter_print_vs_convert)
{
    TestDossier dossier;
    registerDossierLetters();
    quietDesktop();
    confirmEverything();
    const QString letter = prepareLetters(1);
    const double ratio = bench::ratio(bench::Side{.work = [&] { printEventLetters(1); }},
                                      bench::Side{.work = [&] { bareConversion(letter); }},
                                      bench::Rounds{.least = 4, .most = 12, .seconds = 90});
    setModalStandIn({});
    bench::report("letter_print_vs_convert", ratio);
}

FIGURE(event_run_vs_convert)
{
    TestDossier dossier;
    registerDossierLetters();
    quietDesktop();
    confirmEverything();
    const QString letter = prepareLetters(eventLetters);
    const double ratio = bench::ratio([&] { printEventLetters(eventLetters); },
                                      [&] {
                                          for (int n = 0; n < eventLetters; ++n)
                                              bareConversion(letter);
                                      },
                                      3);
    setModalStandIn({});
    bench::report("event_run_vs_convert", ratio);
}

} // namespace quendral
