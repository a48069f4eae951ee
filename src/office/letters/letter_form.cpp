/*
 * Runs the letter screen of one record: it lists the form's data sources and their Word documents,
 * and merges a chosen document with the record's data. Every merge goes through opendocChain,
 * whether it starts from a button, from a command given on opening, or from an earlier letter that
 * names it as a follow-up. There makestruct fixes the merge columns, the concrete form's makedata
 * calls insertrecord for the rows, and the result is written to a DBF table that the mail merge
 * reads. These steps share m_fields and m_data, so makestruct has to come first; it clears both.
 * The language filter, the event names, the e-mail data and the log lines depend on what the
 * concrete form supplies.
 */
#include "office/letters/letter_form.h"

#include "lib/appl/appl.h"
#include "lib/dates/date_text.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/interaction/progress.h"
#include "lib/interaction/prompts.h"
#include "lib/numbering/counters.h"
#include "lib/settings/sysvar.h"
#include "lib/text/numbers.h"
#include "lib/translation/translation.h"
#include "office/documents/merge_source.h"
#include "office/documents/word_processor.h"
#include "office/letters/ask_file.h"
#include "office/letters/export_fields.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "platform/expr/expression.h"
#include "platform/io/formats/dbf.h"
#include "schema/expdfd.h"
#include "schema/expdfh.h"
#include "schema/expvld.h"
#include "schema/word_vertalingen.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace quendral {
namespace {

// Any code other than F, E or D gives the Dutch text, so an empty or unknown language still yields
// the Dutch column.
QString languageText(const Word_vertalingen& row, const QString& language)
{
    if (language == "F")
        return row.wv_tekstfr.trimmed();
    if (language == "E")
        return row.wv_teksten.trimmed();
    if (language == "D")
        return row.wv_tekstdt.trimmed();
    return row.wv_tekstnl.trimmed();
}

} // namespace

QString tmqbrievenword::copyStamp()
{
    // Both parts have a fixed width with the year first, so the kept copies of one letter sort by
    // name in the order they were made.
    return today().toQDate().toString("yyyyMMdd") + '_' + now().time().toString("HHmmss");
}

tmqbrievenword::tmqbrievenword(const QString& objectName)
    : tmqform("Word automatisatie", {.windowing = {.modal = true, .preferredSize = {900, 560}}}), formname(objectName)
{
}

bool tmqbrievenword::Init()
{
    {
        // The progress display lives in this block alone, so it is gone before the base form
        // starts.
        Progress progress(translated("Checking template files ..."));
        refreshTemplates();
    }
    return tmqform::Init();
}

bool tmqbrievenword::initvar()
{
    // What the caller set on the form before opening it wins; an opening parameter only fills a
    // field that is still empty. Parameter 3 counts only when it is a logical value, and it can
    // switch the reminder run on but not off.
    if (dossier.isEmpty() && !parameter(1).isNull())
        dossier = parameter(1).toString().trimmed();
    if (!parameter(3).isNull() && parameter(3).type() == ValueType::Logical)
        reminderRun = reminderRun || parameter(3).logical();
    if (documentCode.isEmpty() && !parameter(4).isNull())
        documentCode = parameter(4).toString().trimmed();
    if (command.isEmpty() && !parameter(5).isNull())
        command = parameter(5).toString().trimmed();
    word_path = appl.word_path.isEmpty() ? QDir(appl.progdir).filePath("Word") : appl.word_path;
    // The closing slash matters: documentPath, loaddocs and opendocChain put "#" or "A" and a
    // folder name straight behind word_path.
    word_path = QDir(word_path).filePath(formname) + '/';
    word_logpath.clear();
    word_toon_bestandsnaam_scherm = sysvar._word_toon_bestandsnaam_scherm;
    word_toon_lograppel_scherm = sysvar._word_toon_lograppel_scherm;
    // The sources must be loaded before any document is looked up, since document_search and
    // loaddocs both read m_sources.
    loadDataSources();
    // With a document code given, the screen opens only if no command ran: document_search then
    // returns false, having done no more than position on the document.
    if (!documentCode.isEmpty())
        return !document_search(documentCode, command);
    // Reminders are tried only when there were no events to run. Either run takes the place of the
    // screen, so the document list is not built for it.
    if (doevents() || printherinnering())
        return false;
    loaddocs();
    return true;
}

Layout tmqbrievenword::layout()
{
    const auto advanced = [this] { return screen_advanced; };
    return Column{sourcesAndDocuments(), documentSearch(),
                  check("Alle documenten ook tonen : Nederlands, Frans & basisdocument", show_all_languages)
                      .named("chkAlleTalen")
                      .visibleWhen(advanced)
                      .changed([this] {
                          loaddocs();
                          return true;
                      }),
                  letterButtons(), maintenanceButtons()};
}

/// The data sources, and the documents of the one chosen.
Layout tmqbrievenword::sourcesAndDocuments()
{
    return Columns{
        Column{heading("Gegevensbronnen"),
               grid(m_sources, {column("Gegevensbron", [](const QString& source) { return source; })})
                   .named("lstGegevens")
                   .as(m_sourceList)
                   .lines(10)
                   .onRowChanged([this] { loaddocs(); })
                   .onChosen([this] { editDataSource(selectedSource()); })},
        Column{heading("Documenten gebaseerd op gegevensbronnen (enkel documenten in de taal van het dossier of "
                       "zonder taal !!)"),
               grid(m_documents, {column("Document", [](const DocumentRow& row) { return row.document; }),
                                  column("Gebeurtenis", [](const DocumentRow& row) { return row.event; })})
                   .named("lstDocumenten")
                   .as(m_documentList)
                   .lines(10)
                   .onChosen([this] { editDefinition(); })}};
}

/// A document's code, looked up among those in the record's language.
Layout tmqbrievenword::documentSearch()
{
    return key("Zoek", m_search, Autodocs::lookup)
        .named("txtZoek")
        .filter([this] {
            // Only the documents in the record's language, or in none.
            const QString language = show_all_languages || dossier.isEmpty() ? QString() : recordLanguage(dossier);
            // The same language rule as in loaddocs, so that the lookup and the list agree. An
            // empty condition leaves the lookup unfiltered, as happens without a record, with all
            // languages shown, or for a record that has no language.
            return language.isEmpty() ? Condition()
                                      : Condition(col(&Autodocs::ad_taal) == language || col(&Autodocs::ad_taal) == "");
        })
        .changed([this] {
            // The field is emptied before the search because document_search refreshes the form,
            // which then shows it blank. The empty command means that the search positions on the
            // document and merges nothing.
            const QString code = m_search.trimmed();
            m_search.clear();
            if (!code.isEmpty())
                document_search(code, {});
            return true;
        });
}

/// What the user does with the chosen document.
Layout tmqbrievenword::letterButtons()
{
    const auto hasDocument = [this] { return !selectedCode().isEmpty(); };
    // "Print brief" passes no copy name, so no file is kept in the record's folder. The three
    // buttons after it go through dossierLetter, which gives the copy its name.
    return Buttons{button("Print brief", [this] { opendoc(LetterMode::Print); })
                       .named("btPrint")
                       .toolTip("Document  samenvoegen en direct afdrukken (er wordt geen copy gemaakt)")
                       .enabledWhen(hasDocument),
                   button("Dossierbrief", [this] { dossierLetter(LetterMode::Open); })
                       .named("btDossierbrief")
                       .toolTip("Document samenvoegen, kopieren naar het dossier en wijzigen")
                       .enabledWhen(hasDocument),
                   button("Print brief + C", [this] { dossierLetter(LetterMode::Print); })
                       .named("btPrintCopy")
                       .toolTip("Document samenvoegen, kopieren naar het dossier en afdrukken")
                       .enabledWhen(hasDocument),
                   button("Email + C", [this] { dossierLetter(LetterMode::Mail); })
                       .named("btEmail")
                       .toolTip("Document samenvoegen, kopieren naar het dossier en versturen via wijzigen. De "
                                "betreffende e-mail gegevens worden automatisch ingevuld.")
                       .enabledWhen(hasDocument),
                   check("B", word_toon_bestandsnaam_scherm)
                       .named("chkBestandsnaam")
                       .toolTip("Bestandsnaam laten wijzigen bij het maken van een dossierbrief"),
                   check("L", word_toon_lograppel_scherm)
                       .named("chkLog")
                       .toolTip("Toon het scherm met loggegevens en rappelbrief"),
                   button("Afsluiten", [this] { nvexit(); }).named("btAfsluiten").toolTip("Scherm afsluiten")};
}

/// The upkeep of data sources and documents, shown by F9.
Layout tmqbrievenword::maintenanceButtons()
{
    const auto advanced = [this] { return screen_advanced; };
    const auto hasDocument = [this] { return !selectedCode().isEmpty(); };
    // "Wijzig brief" opens the merged document without a copy name. In opendocChain that means no
    // follow-up letters and an empty reference, so nothing is logged either.
    return Buttons{button("Nieuwe bron", [this] { newDataSource(); })
                       .named("btNieuweBron")
                       .toolTip("Gegevenslijst toevoegen")
                       .visibleWhen(advanced),
                   button("Wijzig data", [this] { editDataSource({}); })
                       .named("btWijzigData")
                       .toolTip("Instellen gegevens die kunnen naar Word geëxporteerd worden")
                       .visibleWhen(advanced),
                   button("Nieuwe brief", [this] { newDocument(); })
                       .named("btNieuweBrief")
                       .toolTip("Document toevoegen")
                       .visibleWhen(advanced),
                   button("Importeer brief", [this] { importDocument(); })
                       .named("btImporteerBrief")
                       .toolTip("Document importeren")
                       .visibleWhen(advanced),
                   button("Kopieer brief", [this] { copyDocument(); })
                       .named("btKopieerBrief")
                       .toolTip("Bestaand document kopieren")
                       .visibleWhen(advanced)
                       .enabledWhen(hasDocument),
                   button("Wijzig code", [this] { changeCode(); })
                       .named("btWijzigCode")
                       .visibleWhen(advanced)
                       .enabledWhen(hasDocument),
                   button("Wijzig brief", [this] { opendoc(LetterMode::Open, {}, {}, true); })
                       .named("btWijzigBrief")
                       .toolTip("Document wijzigen en/of samenvoegen")
                       .visibleWhen(advanced)
                       .enabledWhen(hasDocument),
                   button("Verwijder brief", [this] { deleteDocument(); })
                       .named("btVerwijderBrief")
                       .toolTip("Document verwijderen")
                       .visibleWhen(advanced)
                       .enabledWhen(hasDocument)};
}

bool tmqbrievenword::keyPressed(const QKeyEvent& key)
{
    // F9 is used up here and does not reach the base form; the maintenance buttons and the box for
    // all languages read screen_advanced to decide whether they show.
    if (key.key() == Qt::Key_F9) {
        screen_advanced = !screen_advanced;
        refreshform();
        return true;
    }
    return tmqform::keyPressed(key);
}

void tmqbrievenword::loadDataSources()
{
    m_sources.clear();
    for (const Expdfh& source : Cursor(Expdfh::code).range(Key(formname)))
        m_sources.push_back(source.edh_naam);
    // The grid does not exist until the layout has been built, while initvar may load the sources
    // earlier; hence the test here and in the other methods that touch the lists.
    if (m_sourceList)
        m_sourceList->refreshgrid();
}

void tmqbrievenword::loaddocs(const QString& dataSource)
{
    // The source is the one passed in, else the selected row, else the first of the form. If the
    // form has no sources it stays empty, and no source folder is made below.
    QString source = dataSource;
    if (source.isEmpty() && m_sourceList && m_sourceList->currentIndex() >= 0 &&
        m_sourceList->currentIndex() < int(m_sources.size()))
        source = m_sources[size_t(m_sourceList->currentIndex())];
    if (source.isEmpty() && !m_sources.empty())
        source = m_sources.front();
    const int previousCount = int(m_documents.size());
    const int previousRow = m_documentList ? m_documentList->currentIndex() : -1;
    const QString language = show_all_languages || dossier.isEmpty() ? QString() : recordLanguage(dossier);
    m_documents.clear();
    for (const Autodocs& definition : Cursor(Autodocs::form).range(Key(formname, source))) {
        // A document without a language suits every record, and a record without a language sees
        // the documents of all languages.
        if (!language.isEmpty() && !definition.ad_taal.isEmpty() && definition.ad_taal != language)
            continue;
        // A name that starts with an underscore marks a base document, listed only when the box
        // for all languages and base documents is ticked.
        if (definition.ad_file.startsWith(u'_') && !show_all_languages)
            continue;
        // A definition whose Word file is absent is left out of the list, though its code can
        // still be found through document_search.
        if (!QFileInfo::exists(documentPath(definition)))
            continue;
        QString event;
        // An event code that the form does not know leaves the event column empty; the document is
        // still listed.
        for (const auto& [description, code] : prtEvents)
            if (code == definition.ad_event)
                event = description;
        m_documents.push_back({definition.ad_file, event, definition.ad_code});
    }
    // selectedCode uses the grid's row number as an index into m_documents, so sort before the
    // grid is refreshed and do not reorder the vector afterwards without a new refresh.
    std::ranges::sort(m_documents, {}, &DocumentRow::document);
    if (!source.isEmpty())
        makeFolder(word_path + '#' + source);
    if (m_documentList) {
        m_documentList->refreshgrid();
        // The old row is chosen again only if the list is as long as before. After a document is
        // added or removed, the same row number could stand for another one.
        if (int(m_documents.size()) == previousCount && previousRow >= 0)
            m_documentList->setCurrentIndex(previousRow);
    }
}

QString tmqbrievenword::selectedCode() const
{
    // Gives an empty code when there is no grid yet, no row is chosen or the row lies past the
    // end. The buttons use that empty code to disable themselves.
    const int row = m_documentList ? m_documentList->currentIndex() : -1;
    return row >= 0 && row < int(m_documents.size()) ? m_documents[size_t(row)].code : QString();
}

QString tmqbrievenword::documentPath(const Autodocs& definition) const
{
    // For the source "Klant" and the file "Offerte" this gives "#Klant/Offerte.doc" under
    // word_path. The "#" keeps the folders of sources apart from those of records, which begin
    // with "A".
    return resolvePath(word_path + '#' + definition.ad_listnaam.trimmed() + '/' + definition.ad_file.trimmed() +
                       ".doc");
}

bool tmqbrievenword::document_search(const QString& code, const QString& commandLetters)
{
    const auto definition = find(Autodocs::code, code);
    if (!definition)
        return false;
    const auto source = std::ranges::find(m_sources, definition->ad_listnaam);
    if (m_sourceList && source != m_sources.end())
        m_sourceList->setCurrentIndex(int(source - m_sources.begin()));
    // The source is passed explicitly because the source list may not exist yet or may not hold
    // it; loaddocs would otherwise fall back on the selected or first source.
    loaddocs(definition->ad_listnaam);
    // The document may be missing from the list, for instance because of its language or an absent
    // file. The selection is then left as it is.
    const auto document = std::ranges::find(m_documents, definition->ad_code, &DocumentRow::code);
    if (m_documentList && document != m_documents.end())
        m_documentList->setCurrentIndex(int(document - m_documents.begin()));
    refreshform();
    // One command runs at most, tested in the order P, D, C, E whatever the order of the letters:
    // "cp" prints without a copy, because P is tested first.
    const QString letters = commandLetters.toUpper();
    if (letters.contains(u'P'))
        opendoc(LetterMode::Print, code);
    else if (letters.contains(u'D'))
        dossierLetter(LetterMode::Open);
    else if (letters.contains(u'C'))
        dossierLetter(LetterMode::Print);
    else if (letters.contains(u'E'))
        dossierLetter(LetterMode::Mail);
    else
        return false;
    return true;
}

void tmqbrievenword::dossierLetter(LetterMode mode)
{
    const QString code = selectedCode();
    const auto definition = find(Autodocs::code, code);
    if (!definition)
        return;
    // The time stamp is part of the name proposed to the user, who may change it. An empty answer
    // means cancelled, and then no letter is made.
    QString name = definition->ad_file.trimmed() + '_' + copyStamp();
    if (word_toon_bestandsnaam_scherm)
        name = askWordFileName(name);
    if (name.isEmpty())
        return;
    opendoc(mode, code, safeFileName(name));
}

bool tmqbrievenword::opendoc(LetterMode mode, QString code, const QString& copyName, std::optional<bool> noLogScreen,
                             bool keepWord)
{
    // Each call starts with an empty chain, so a letter is held back only if it already came up
    // within this same call.
    QStringList chain;
    return opendocChain(mode, code.isEmpty() ? selectedCode() : code, copyName, noLogScreen, keepWord, chain);
}

bool tmqbrievenword::opendocChain(LetterMode mode, const QString& code, const QString& copyName,
                                  std::optional<bool> noLogScreen, bool keepWord, QStringList& chain)
{
    m_merged = false;
    // A caller that leaves noLogScreen out gets the choice of the "L" box, turned round: box
    // ticked means noLog is false.
    const bool noLog = noLogScreen.value_or(!word_toon_lograppel_scherm);
    DSP_Debug(code);
    const auto found = find(Autodocs::code, code);
    // An unknown code is the one case that returns false. A missing Word file, failing data or a
    // failed merge all return true, so the result does not tell whether a letter was made.
    if (!found) {
        Dsp_Message(translated("Ongeldig document"), MessageKind::Information);
        return false;
    }
    const Autodocs definition = *found;
    // The code is added before the follow-ups run, and the chain is shared by all of them. If A
    // names B and B names A, the chain holds A and B when B looks at its follow-ups, so A is
    // skipped.
    chain << definition.ad_code;
    const auto emailData = [&] {
        if (!definition.ad_emailprofiel.isEmpty())
            set_email_info(definition.ad_emailprofiel);
        else
            email_to = email_cc = email_bcc = email_subject = email_body = {};
    };
    // Follow-up letters are merged before the letter itself, and not at all in Buffer mode. They
    // get no copy name, so a follow-up goes on to its own follow-ups only when its ad_volgtype is
    // 1 (Print).
    if (mode != LetterMode::Buffer && (!copyName.isEmpty() || mode == LetterMode::Print)) {
        for (const QString& next : {definition.ad_volgdoc1, definition.ad_volgdoc2, definition.ad_volgdoc3}) {
            // A chain of follow-up letters stops where it comes back to a letter of its own.
            if (next.isEmpty() || chain.contains(next))
                continue;
            DSP_Debug(next);
            opendocChain(LetterMode(definition.ad_volgtype), next, {}, {}, false, chain);
        }
    }
    // Must stay after the follow-ups: each of them fills the same email_ members with its own
    // data, which would otherwise end up in this letter's mail.
    emailData();
    makeFolder(QDir(appl.progdir).filePath("Word"));
    const QString main = documentPath(definition);
    if (!QFileInfo::exists(main))
        return true;

    QString copy, reference;
    // The reference is what the log keeps: the copy in the record's folder, such as
    // form/A1042/name.doc, or the source document when the letter is printed without a copy. In
    // other cases it stays empty, and the letter is not logged even if its definition asks for it.
    if (!copyName.isEmpty()) {
        const QString folder = word_path + 'A' + dossier.trimmed();
        makeFolder(folder);
        copy = QDir(folder).filePath(copyName + ".doc");
        reference = formname + "/A" + dossier.trimmed() + '/' + copyName + ".doc";
    } else if (mode == LetterMode::Print) {
        reference = formname + "/#" + definition.ad_listnaam.trimmed() + '/' + definition.ad_file.trimmed() + ".doc";
    }
    const bool logs = definition.ad_log && !reference.isEmpty();

    // makestruct empties the rows and sets the columns, and makedata then adds rows in that column
    // order; the other way round the rows would be lost.
    if (!makestruct(definition.ad_listnaam, definition.ad_taal, definition.ad_typedoc)) {
        Dsp_Message(translated("fout bij aanmaken structuur"), MessageKind::Warning);
        return true;
    }
    if (!makedata(definition.ad_typelijst)) {
        Dsp_Message(translated("fout bij aanmaken data"), MessageKind::Warning);
        return true;
    }

    MergeJob job;
    job.leaveWordOpen = keepWord;
    job.mainDocument = main;
    job.kind = definition.ad_typedoc == "L" ? MergeKind::Catalogue : MergeKind::Letters;
    job.dataSource = dataSourceFile();
    std::vector<Field> columns;
    // DBF allows ten characters for a column name and 254 for a text column. The cut and the lower
    // case must stay the same as in the check at the end of makestruct, or names that passed there
    // could still collide here.
    for (const QString& each : m_data.fields)
        columns.push_back({.name = each.left(10).toLower(), .type = FieldType::Text, .width = 254});
    DbfWriter table(job.dataSource, columns);
    for (const QStringList& row : m_data.rows)
        table.addRow(std::vector<Value>(row.begin(), row.end()));
    // The table is completed before the job runs, since the merge reads it from disk.
    table.finish();
    // The mode is carried over by number, so LetterMode and MergeAction must keep the same values
    // for the same actions.
    job.action = MergeAction(int(mode));
    // A definition with no number of copies, or a negative one, still prints one.
    job.printCopies = std::max(definition.ad_copies, 1);
    job.mergeDoc = copy;
    job.word_logpath = word_logpath;
    job.email_to = email_to;
    job.email_cc = email_cc;
    job.email_bcc = email_bcc;
    job.email_subject = email_subject;
    job.email_body = email_body;
    // A merge that failed made no letter, so nothing is logged. In a batch the letter is logged once it is made.
    job.succeeded = [this, logs, description = definition.ad_oms, code = definition.ad_code, reference, noLog,
                     letterDossier = dossier] {
        m_merged = true;
        if (!logs)
            return;
        // In a batch this runs later, when the form's dossier may already be that of another
        // record. The key kept at merge time is put back so that doslog writes to the right one.
        dossier = letterDossier;
        doslog(description, code, reference, noLog);
    };
    try {
        m_merge.run(job);
    } catch (const Error& error) {
        reportError(error);
        return true;
    }
    // Outside a batch the letter is ready once run returns, so it is marked and logged here; a
    // failed merge has already returned above.
    if (!m_merge.batching())
        job.succeeded();
    return true;
}

QString tmqbrievenword::dataSourceFile()
{
    // The holder of the file is a member of the form rather than a local, so it outlives the merge
    // that asked for the path.
    return mergeSourceFile(m_dataSource);
}

bool tmqbrievenword::makestruct(const QString& dataSource, const QString& language, const QString& documentType)
{
    // These pointers go into m_fields and are used until the last row is made, so the feeding
    // tables' field definitions must stay in place during the whole merge.
    std::vector<const Field*> fields;
    for (const FeedingTable& feeding : tExpTables)
        for (const Field& field : feeding.record->table().fields())
            fields.push_back(&field);
    if (fields.empty()) {
        Dsp_Message(translated("Geen bestanden gedefineerd voor export"), MessageKind::Warning);
        return false;
    }
    m_fields.clear();
    m_data = {};
    const auto source = find(Expdfh::code, formname, dataSource);
    if (!source)
        return false;
    for (const Expdfd& line : Cursor(Expdfd::veld).range(Key(source->edh_code))) {
        const auto definition = find(Expvld::code, formname, line.edd_veld);
        // A line whose field has no definition, or has one without an expression, gives no column.
        // If no line is left, the merge is refused further down.
        if (!definition || definition->vl_expr.trimmed().isEmpty())
            continue;
        QString named = definition->vl_expr.trimmed().toLower();
        if (named.startsWith(u'.'))
            named.remove(0, 1);
        // Only an expression that is just a field name finds its field: ".bedrag" becomes "bedrag"
        // and can match, while "bedrag * 2" cannot. Without a match the result is still computed,
        // but insertrecord has no number of decimals for it.
        const auto field = std::ranges::find_if(fields, [&](const Field* each) { return each->name == named; });
        m_fields.push_back(
            {line.edd_veld.trimmed(), definition->vl_expr.trimmed(), false, field == fields.end() ? nullptr : *field});
    }
    if (m_fields.empty())
        return false;
    // Only the data fields are sorted; the fixed texts are added afterwards and so always come
    // behind them.
    std::ranges::sort(m_fields, [](const MergeField& a, const MergeField& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    QString title;
    const QString lang = QStringList{"N", "F", "E", "D"}.contains(language) ? language : "N";
    for (const Word_vertalingen& row : Cursor<Word_vertalingen>()) {
        const QString named = row.wv_naam.trimmed();
        const auto type = std::ranges::find_if(
            tTypeDocument, [&](const auto& each) { return each.first.compare(named, Qt::CaseInsensitive) == 0; });
        // A text named after a document type is a title, not a column: it becomes "_titel" if its
        // type is that of this document and is skipped otherwise. The other texts become columns
        // with an underscore in front.
        if (type != tTypeDocument.end()) {
            if (type->second == documentType)
                title = languageText(row, lang);
            continue;
        }
        m_fields.push_back({'_' + named, languageText(row, lang), true, nullptr});
    }
    m_fields.push_back({"_titel", title, true, nullptr});
    m_fields.push_back({"_datum", xDate(today(), DateLayout::ShortSlashes), true, nullptr});

    // The table of the merge keeps ten characters of a name: two names alike in those would mix their values.
    QStringList cut;
    for (const MergeField& field : m_fields) {
        const QString name = field.name.left(10).toLower();
        // For example, "klant_naam_1" and "klant_naam_2" both become "klant_naam", so the second
        // one is reported and the merge does not go on.
        if (cut.contains(name)) {
            Dsp_Message(translated("Samenvoegvelden gelijk in hun eerste tien karakters : ") + field.name,
                        MessageKind::Warning);
            return false;
        }
        cut << name;
        m_data.fields << field.name;
    }
    return true;
}

QHash<QString, Value> tmqbrievenword::sourceRecord(const QString& listType) const
{
    QHash<QString, Value> values;
    const std::vector<LetterListType> types = listTypes();
    const FeedingTable* detail = nullptr;
    for (size_t at = 0; at < tExpTables.size(); ++at) {
        const FeedingTable& feeding = tExpTables[at];
        // This relies on tExpTables starting with the tables of the list types, in the same order
        // as listTypes. Without a list type the last of those tables becomes the detail; with a
        // code that matches none there is no detail.
        if (at < types.size() && (listType.isEmpty() || types[at].code == listType))
            detail = &feeding;
        for (const Field& field : feeding.record->table().fields())
            values.insert(field.name, feeding.blank ? field.blank() : feeding.record->getPadded(field));
    }
    // The detail is written a second time so that its values win. With list tables 0 and 1, a form
    // table 2 and detail 0, a name found in all three first ends up with the value of table 2 and
    // then gets that of table 0.
    if (detail)
        for (const Field& field : detail->record->table().fields())
            values.insert(field.name, detail->blank ? field.blank() : detail->record->getPadded(field));
    return values;
}

Scope tmqbrievenword::sourceScope(const QHash<QString, Value>& source)
{
    Scope scope;
    // The resolver keeps a reference to the hash, so the hash must outlive the scope; a temporary
    // may not be passed. A name with a qualifier, or one that is not in the hash, is left
    // unresolved.
    scope.setResolver([&source](const Name& name) -> std::optional<Value> {
        if (!name.qualifier.isEmpty() || !source.contains(name.member))
            return std::nullopt;
        return source.value(name.member);
    });
    return scope;
}

void tmqbrievenword::insertrecord(const QString& listType)
{
    const QHash<QString, Value> source = sourceRecord(listType);
    const Scope scope = sourceScope(source);
    QStringList row;
    // Every path through this loop adds exactly one value, also for an empty or failing field,
    // because the row has to line up with m_data.fields.
    for (MergeField& field : m_fields) {
        if (field.isText || field.content.isEmpty()) {
            row << field.content.trimmed();
            continue;
        }
        try {
            const Value value = Expression::parse(field.content).evaluate(scope);
            // The field's type and decimals decide first, so a plain numeric field keeps its fixed
            // decimals. A date gets the same layout as "_datum", and other results are turned into
            // text as they are.
            if (field.field && field.field->valueType() == ValueType::Number)
                row << xSTR(value.number(), field.field->decimals);
            else if (value.type() == ValueType::Date)
                row << xDate(value.date(), DateLayout::ShortSlashes);
            else
                row << value.toString().trimmed();
        } catch (const Error&) {
            // Said once: the field stays empty in this merge's later rows without a new message.
            Dsp_Message(translated("Error in expressie : ") + field.content, MessageKind::Warning);
            field.content.clear();
            row << QString();
        }
    }
    m_data.rows.push_back(row);
}

void tmqbrievenword::deleteDocument()
{
    const QString code = selectedCode();
    if (code.isEmpty() || !confirm(translated("Wenst u zeker deze brief te verwijderen")))
        return;
    auto definition = find(Autodocs::code, code);
    if (!definition)
        return Dsp_Message(translated("Document niet gevonden"), MessageKind::Information), void();
    // The definition is locked without waiting: if it is in use elsewhere, the user is told and
    // nothing is deleted.
    auto lock = Lock::tryTake(*definition);
    if (!lock)
        return Dsp_Message(translated("Document in gebruik"), MessageKind::Information), void();
    const QString path = documentPath(*definition);
    transaction([&] { remove(*definition); });
    // The lock is given back before the second question, so it is not held while the user decides.
    // By then the definition is gone; a refusal only keeps the Word file on disk, no longer listed
    // under this code.
    lock->release();
    if (QFileInfo::exists(path) && confirm(translated("Wenst u ook het Word document te definitief verwijderen ?")))
        QFile::remove(path);
    loaddocs();
}

} // namespace quendral
