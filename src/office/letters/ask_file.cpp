/*
 * Edits one document definition of a letter form on a private copy and hands it back on Ok. The
 * constructor collects the templates, layout() ties the controls to the copy, and accept() checks
 * the input before it writes anything. A refused check shows a message and leaves the dialog open
 * with the caller's record untouched. Callers look at accepted to learn whether the record
 * changed, and at templatePath for the chosen template.
 */
#include "office/letters/ask_file.h"

#include "lib/appl/code_lists.h"
#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "office/form_names.h"
#include "office/letters/export_fields.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/db/data.h"
#include "schema/email_profielen.h"

#include <QDir>
#include <QFileInfo>

namespace quendral {
namespace {

// Turns rows of caption and code around, because a Choice holds the stored value first and the
// shown text second.
Choices choicesOf(const std::vector<std::pair<QString, QString>>& rows)
{
    Choices choices;
    for (const auto& [caption, code] : rows)
        choices.emplace_back(Value(code), caption);
    return choices;
}

/// The file name without what a file system refuses in one.
QString cleanedFileName(const QString& name)
{
    QString cleaned = name;
    for (const QChar refused : QString(":\\/?*<>|\t\""))
        cleaned.remove(refused);
    // Trimming comes after the removal, since a dropped character can leave a space at either end:
    // "brief ?" becomes "brief".
    return cleaned.trimmed();
}

} // namespace

// The members r and m_oldFile are both copies of the record as it came in. The first takes the
// edits, the second keeps the file name with which accept() recognises a rename.
tmqaskfile::tmqaskfile(Autodocs& definition, DocumentDefinitionContext context)
    : tmqform("Documentgegevens", {.windowing = {.modal = true, .closable = false}}),
      m_definition(definition),
      r(definition),
      m_context(std::move(context)),
      m_oldFile(definition.ad_file)
{
    rename(forms::tmqaskfile);
    // A definition without a number of copies, such as a new one, starts at one copy. The change
    // is made in r, so it reaches the caller only with Ok.
    if (r.ad_copies == 0)
        r.ad_copies = 1;
    // The templates: the first folder's, the data source's own template documents, then the second folder's.
    const auto addFolder = [this](const QString& folder, const QString& pattern) {
        for (const QString& path : filesIn(folder, pattern)) {
            const QString name = QFileInfo(path).fileName();
            // The value is the whole path and the caption is the name less its last four
            // characters, so "brief.dot" is listed as "brief".
            m_templates.emplace_back(Value(path), name.left(name.size() - 4));
        }
    };
    if (!m_context.firstTemplates.isEmpty()) {
        addFolder(m_context.firstTemplates, "*.dot");
        // Runs before the other folders are added, so only templates of the first folder can be
        // preselected. The loop does not stop at a match: with several, the last one stays chosen.
        for (const Choice& entry : m_templates)
            if (entry.text.startsWith("melkorp", Qt::CaseInsensitive) && entry.value)
                m_template = entry.value->toString();
    }
    addFolder(m_context.documentFolder, "_*");
    if (!m_context.secondTemplates.isEmpty())
        addFolder(m_context.secondTemplates, "*.dot");
}

Layout tmqaskfile::layout()
{
    bind(r);
    const auto isCreating = [this] { return creating(); };
    const auto isList = [this] { return r.ad_typedoc == "L"; };
    return Column{
        Columns{
            Column{field(r.ad_code).named("txtCode").upper().enabledWhen(isCreating),
                   field(r.ad_sneltoets).named("txtSneltoets").maxLength(1),
                   field(r.ad_file).named("txtBestandsnaam").width(40),
                   choice("Sjabloon", m_template, m_templates)
                       .allowEmpty()
                       .named("cboSjabloon")
                       .enabledWhen(isCreating)
                       .width(30),
                   memo(r.ad_oms).named("edtOmschrijving").lines(3).as(m_description),
                   button("Veld", [this] { insertField(); }).named("btVeld").toolTip("Veld invoegen").tabStop(false),
                   choice(r.ad_event, choicesOf(m_context.events)).allowEmpty().named("cboEvent").width(30),
                   check(r.ad_eventauto).named("chkEventAuto"), check(r.ad_log).named("chkLog")},
            Column{choice(r.ad_taal, lists::talen).allowEmpty().named("cboTaal"),
                   choice(r.ad_typedoc, choicesOf(m_context.documentTypes))
                       .allowEmpty()
                       .named("cboTypeDoc")
                       .changed([this] {
                           // The list type belongs to type "L" alone, and its box is disabled for
                           // other types. Without this the old value would stay behind where the
                           // user can no longer clear it.
                           if (r.ad_typedoc != "L")
                               r.ad_typelijst.clear();
                           return true;
                       }),
                   choice(r.ad_typelijst, choicesOf(m_context.listTypes))
                       .allowEmpty()
                       .named("cboTypeLijst")
                       .enabledWhen(isList),
                   key(r.ad_herinnerdoc, Autodocs::lookup).named("txtHerinnerdoc"),
                   field(r.ad_herinnertermijn).named("txtHerinnertermijn").unit("dagen"),
                   key(r.ad_volgdoc1, Autodocs::lookup).named("txtVolgdoc1"),
                   key(r.ad_volgdoc2, Autodocs::lookup).named("txtVolgdoc2"),
                   key(r.ad_volgdoc3, Autodocs::lookup).named("txtVolgdoc3"),
                   choice(r.ad_volgtype,
                          {{1, "Vervolgbrieven apart afdrukken"}, {2, "Vervolgbrieven bij deze brief kopieren"}})
                       .allowEmpty()
                       .named("cboVolgtype"),
                   field(r.ad_copies).named("txtCopies"),
                   choice(r.ad_emailprofiel, rowsOf(&Email_profielen::ep_code, &Email_profielen::ep_oms))
                       .allowEmpty()
                       .named("cboEmailProfiel")}},
        okCancel([this] { return accept(); })};
}

void tmqaskfile::insertField()
{
    // Opens the field list in its select mode, which gives the name in brackets, or an empty text
    // when cancelled. m_description is filled by layout(), hence the null test.
    const QString field = runExportFields(m_context.form, "select");
    if (!field.isEmpty() && m_description)
        m_description->insertAtCursor(field);
}

bool tmqaskfile::accept()
{
    const auto refuse = [](const QString& text) {
        Dsp_Message(translated(text), MessageKind::Information);
        return false;
    };
    // Normalised before the checks below, so that the test for an existing code and the comparison
    // with the follow-up documents both see the form that is stored.
    r.ad_code = r.ad_code.trimmed().toUpper();
    // The code can be typed only while creating, so an existing definition is not refused for
    // finding its own code.
    if (creating() && (r.ad_code.isEmpty() || exists(Autodocs::code, r.ad_code)))
        return refuse("Bestandscode bestaat al of ongeldig");
    if (r.ad_file.trimmed().size() > 75)
        return refuse("Bestandsnaam te lang, maximum 75 karakters");
    // The cleaned name is put in the field, but Ok is still refused so that the user sees the
    // change first. "a/b" becomes "ab", and the next Ok accepts that if the other checks pass. A
    // name that is empty after cleaning is refused too.
    if (const QString cleaned = cleanedFileName(r.ad_file); cleaned.isEmpty() || cleaned != r.ad_file.trimmed()) {
        r.ad_file = cleaned;
        refreshform();
        return refuse("Bestandsnaam ongeldig, naam werd aangepast");
    }
    const QStringList following{r.ad_volgdoc1.trimmed(), r.ad_volgdoc2.trimmed(), r.ad_volgdoc3.trimmed()};
    if (following.contains(r.ad_code))
        return refuse("Vervolgdocument mag niet hetzelfde zijn als het hoofddocument");
    // Follow-up documents need to know how they are printed, where 0 means that neither of the two
    // types was chosen. Without any follow-up document both checks are skipped.
    if (std::ranges::any_of(following, [](const QString& code) { return !code.isEmpty(); })) {
        if (r.ad_volgtype == 0)
            return refuse("Vul eerst het type van de vervolgbrieven in");
        if (r.ad_typedoc == "L")
            return refuse("Een document met vervolgbrieven mag geen lijst zijn");
    }
    const QString document = QDir(m_context.documentFolder).filePath(r.ad_file.trimmed() + ".doc").toLower();
    // Compared without regard to case: changing "Brief" to "brief" is no rename. Otherwise the
    // definition's own document would be found on disk and the change refused.
    const bool renamed = r.ad_file.trimmed().toLower() != m_oldFile.trimmed().toLower();
    if ((creating() || renamed) && QFileInfo::exists(resolvePath(document)))
        return refuse("Documentnaam bestaat reeds !");
    // Reached after the last check, so the caller's record and the two results change together or
    // not at all. When a definition is changed the template box is disabled and this path stays
    // empty.
    templatePath = m_template.trimmed();
    m_definition = r;
    accepted = true;
    return true;
}

} // namespace quendral
