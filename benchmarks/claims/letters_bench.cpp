#include "claims/form_names.h"
#include "claims/platform/informex.h"
#include "claims/register_claims.h"
#include "figures.h"
#include "lib/appl/appl.h"
#include "office/documents/mail_merge.h"
#include "office/documents/word_processor.h"
#include "platform/base/files.h"
#include "platform/db/data.h"
#include "platform/io/formats/zip_archive.h"
#include "schema/autodocs.h"
#include "schema/dossiers.h"
#include "schema/dossiers2.h"
#include "schema/expdfd.h"
#include "schema/expdfh.h"
#include "schema/expvld.h"
#include "support/lib/test_dossier.h"
#include "support/ui/form_driver.h"
#include "ui/form/form_registry.h"

#include <QDir>
#include <QTemporaryDir>

namespace quendral {
namespace {

constexpr int eventLetters = 20;

QString code(int n)
{
    return QString::number(n).rightJustified(6, u'0');
}

/// A Word document whose text holds the merge fields named, one paragraph each.
QByteArray letterWithFields(const QStringList& fields)
{
    const QByteArray ns = R"(xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")";
    QByteArray body;
    for (const QString& field : fields)
        body += R"(<w:p><w:r><w:t xml:space="preserve">)" + field.toUtf8() +
                R"(: </w:t></w:r><w:fldSimple w:instr=" MERGEFIELD )" + field.toUtf8() + R"( "><w:r><w:t>«)" +
                field.toUtf8() + R"(»</w:t></w:r></w:fldSimple></w:p>)";
    const QByteArray document = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><w:document )" + ns +
                                "><w:body>" + body + "</w:body></w:document>";
    const QByteArray types =
        R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)"
        R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)";
    const QByteArray relations =
        R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)";
    QTemporaryDir folder;
    writeZip(folder.filePath("letter.docx"),
             {{"[Content_Types].xml", types}, {"_rels/.rels", relations}, {"word/document.xml", document}});
    return readFile(folder.filePath("letter.docx"));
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
        for (const auto& [name, expression] :
             std::vector<std::pair<QString, QString>>{{"DOSSIER", ".ds_code"}, {"LASTGEVER", ".ds_lnaam"}}) {
            Expvld field;
            field.vl_form = form;
            field.vl_naam = name;
            field.vl_expr = expression;
            insert(field);
            Expdfd selected;
            selected.edd_code = "_SOURCE1";
            selected.edd_veld = name;
            insert(selected);
        }
        Expdfh source;
        source.edh_form = form;
        source.edh_naam = "Dossier";
        source.edh_code = "_SOURCE1";
        insert(source);
        Autodocs letter;
        letter.ad_code = "BEVESTIGING";
        letter.ad_form = form;
        letter.ad_listnaam = "Dossier";
        letter.ad_file = "Bevestiging";
        letter.ad_event = "XOD";
        letter.ad_eventauto = true;
        insert(letter);
    });
    const QString folder = QDir(appl.progdir).filePath("Word/wrdDossier/#Dossier");
    makeFolder(folder);
    QTemporaryDir work;
    replaceFile(work.filePath("letter.docx"), letterWithFields({"DOSSIER", "LASTGEVER"}));
    const QString doc = WordProcessor().convert(work.filePath("letter.docx"), "doc", work.path());
    const QString path = QDir(folder).filePath("Bevestiging.doc");
    QFile::copy(doc, path);
    return path;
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

/// The letter converted to a PDF, as LibreOffice does it and nothing else.
void bareConversion(const QString& letter)
{
    QTemporaryDir work;
    WordProcessor().convert(letter, "pdf", work.path());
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
    const double ratio = bench::ratio([&] { printEventLetters(1); }, [&] { bareConversion(letter); }, 5);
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
