// The data form: new, edit, save, undo, delete, copy and print.

#include "lib/access/permissions.h"
#include "lib/appl/appl.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/forms.h"
#include "lib/interaction/messages.h"
#include "lib/numbering/counters.h"
#include "lib/settings/ms_sys.h"
#include "lib/translation/translation.h"
#include "platform/base/log.h"
#include "platform/base/paths.h"
#include "platform/db/commit_doubt.h"
#include "platform/db/data.h"
#include "platform/db/errors.h"
#include "ui/data/record_editor.h"
#include "ui/data/tmqdataform.h"
#include "ui/data/update_conflict.h"
#include "ui/form/form_registry.h"
#include "ui/key/key_input.h"

#include <QScopeGuard>

namespace quendral {
namespace {

void refuseFolderCode()
{
    Dsp_Message(translated("Deze code wordt de naam van een map en mag geen schuine streep of \"..\" bevatten"),
                MessageKind::Warning);
}

/// A question or refusal never goes without its text, whatever the translation tables hold.
QString textOr(const QString& code, const QString& dutch)
{
    const QString text = KiesTaal(code);
    return IsVertaald(text) ? text : translated(dutch);
}

/// Of a save whose commit was in doubt: whether it is stored, as the server says once it can, asking again for as long
/// as the user wants to wait; nothing when he gives up. Once stored, the records hold what it wrote, and what was to
/// follow the commit is done.
std::optional<bool> storedAfterAll(const CommitInDoubtError& doubt)
{
    for (;;) {
        if (const std::optional<bool> stored = settleCommit(doubt))
            return stored;
        if (!confirm(translated("De verbinding met de server viel weg tijdens het bewaren, en de server antwoordt nog "
                                "niet. Opnieuw vragen of de gegevens bewaard zijn?")))
            return std::nullopt;
    }
}

void tellStored()
{
    Dsp_Message(translated("De verbinding met de server viel weg tijdens het bewaren. De server zegt nu dat de "
                           "gegevens bewaard zijn."));
}

} // namespace

bool tmqdataform::permits(bool allowed) const
{
    if (!allowed)
        Dsp_Message(KiesTaal("_SYSTEEM.Geen rechten"));
    return allowed;
}

bool tmqdataform::hasEditPermission() const
{
    return actions.permisedit.isEmpty() || PerUser(appl.user, actions.permisedit, true);
}

// New records

tmqkeyinput& tmqdataform::masterKey(const QString& caption, Binding source)
{
    tmqkeyinput& input = key(caption, std::move(source), m_lookup).named("Tmqkeyinput1").as(m_keyInput);
    input.opzform(searching.opzform).filtform(searching.filtform);
    return input.asMaster([this] { return acceptKey(); });
}

tmqkeyinput& tmqdataform::masterKey(Binding source)
{
    return withDeclaredCaption(masterKey({}, std::move(source)));
}

void tmqdataform::nvnew()
{
    if (status() != FormStatus::Browse || !permits(rights.allowadd))
        return;
    beforenew();
    const QString nines(m_lookup.mainindex.codeField().width, u'9');
    m_editor->startNew(numbering.copytemplate ? std::optional<Key>(nines) : std::nullopt);
    m_recordold.resetRecord();
    auto giveUp = qScopeGuard([this] {
        changeStatus(FormStatus::Browse);
        setCreatie(false);
        perform([this] {
            cancelkey();
            nvreread();
        });
    });

    changeStatus(FormStatus::KeyEntry);
    if (!newkey())
        return;
    if (!numbering.allowkeyinput && m_newnumber != 0) {
        if (!acceptKey())
            return;
    } else if (m_keyInput) {
        m_keyInput->setFocus();
    }
    giveUp.dismiss();
    afternew();
    refreshform();
}

bool tmqdataform::newkey()
{
    const Field& field = m_lookup.mainindex.codeField();
    m_numberChoice = numbering.dbform.isEmpty() ? Value() : runForm(numbering.dbform);
    if (!numbering.dbform.isEmpty())
        m_dagboek = (numbering.counterOf ? numbering.counterOf(m_numberChoice) : m_numberChoice.text()).trimmed();
    if (!counter().isEmpty() && !beforedraw(counter())) {
        m_dagboek.clear();
        return false;
    }
    m_newnumber = counter().isEmpty() ? 0 : NieuwNummer(counter());
    const QString digits = m_newnumber == 0 ? QString() : QString::number(m_newnumber);
    if (digits.size() > field.width) {
        cancelkey();
        throw Error(translated("De teller %1 past niet meer in de code.").arg(counter()));
    }
    const bool pads = m_lookup.nulllead && m_newnumber != 0;
    const int width = numbering.nullleadpos > 0 ? std::min(numbering.nullleadpos, field.width) : field.width;
    record().set(field, pads ? digits.rightJustified(width, u'0') : digits);
    return true;
}

void tmqdataform::cancelkey()
{
    if (const qint64 drawn = std::exchange(m_newnumber, 0))
        NieuwReturn(counter(), drawn);
}

bool tmqdataform::isDrawnKey() const
{
    return m_newnumber != 0 && keyShown().toLongLong() == m_newnumber;
}

/// The key of a new record was typed or drawn: opens the record that has it, or creates one.
bool tmqdataform::acceptKey()
{
    setkey();
    const KeyIndex& index = m_lookup.mainindex;
    if (index->segments.size() > 1 && groupShown().trimmed().isEmpty()) {
        Dsp_Message(translated("Groepscode mag niet leeg gelaten worden"));
        return false;
    }

    const auto use = numbering.formfield || index->unique ? m_editor->keyUse() : RecordEditor::KeyUse::Free;
    if (use == RecordEditor::KeyUse::Free && numbering.keyNamesFolder && leadsElsewhere(keyShown())) {
        refuseFolderCode();
        // The reason is the one message: the key input adds no "Ongeldige invoer !" of its own.
        if (m_keyInput)
            m_keyInput->refusalExplained();
        return false;
    }
    if (use == RecordEditor::KeyUse::Free)
        return createRecord();
    // A drawn number that is in use stays drawn, or it would come up again and again.
    if (isDrawnKey())
        m_newnumber = 0;
    if (use == RecordEditor::KeyUse::Deleted) {
        Dsp_Message(translated("Code geschrapt, code kan slechts opnieuw gebruikt worden na reorganisatie !"),
                    MessageKind::Warning);
        return false;
    }

    cancelkey();
    m_editor->seek(*index, index->keyOf(record()));
    changeStatus(FormStatus::Browse);
    showRecord();
    nvedit();
    return true;
}

bool tmqdataform::createRecord()
{
    if (!numbering.formfield && appl.bevcre && !confirm(translated("Code bestaat niet, wenst u ze aan te maken")))
        return false;
    if (!counter().isEmpty() && !isDrawnKey()) {
        if (const qint64 typed = keyShown().toLongLong(); typed > 0 && !numbering.bestandscode_no_update)
            RegisterKey(counter(), typed);
        else
            cancelkey();
    }
    initvalues();
    setCreatie(true);
    requerydetail(true);
    createdetail();
    record_selected();
    oncreate();
    changeStatus(FormStatus::Edit);
    startEditing();
    return true;
}

// Editing

void tmqdataform::nvedit()
{
    if (status() != FormStatus::Browse || nvtableempty())
        return;
    if (!permits(rights.allowedit && beforeedit() && hasEditPermission()) || !claim(true))
        return;
    m_recordold = Row(record());
    changeStatus(FormStatus::Edit);
    afteredit();
    startEditing();
}

/// Locks the record and shows it as it is stored now; false, after a message, when it cannot be had.
bool tmqdataform::claim(bool needsSecondPart)
{
    using Claim = RecordEditor::Claim;
    const Claim claimed = m_editor->claim();
    auto release = qScopeGuard([this] { m_editor->release(); });
    showRecord();
    if (claimed == Claim::Taken || (claimed == Claim::SecondPartMissing && !needsSecondPart)) {
        release.dismiss();
        return true;
    }
    m_editor->release();
    Dsp_Message(claimed == Claim::Gone     ? translated("Dit record werd reeds door een andere gebruiker geschrapt")
                : claimed == Claim::Locked ? translated("Record wordt gewijzigd door een andere gebruiker !")
                                           : translated("Deel van het record werd niet teruggevonden"));
    return false;
}

void tmqdataform::startEditing()
{
    if (Control* first = control(actions.firstfieldfocus))
        first->setFocus();
    else
        focusFirst();
}

bool tmqdataform::nvsave()
{
    if (setfilter()) {
        nvsavefilter();
        return !setfilter();
    }
    if (status() != FormStatus::Edit || !writebuffer() || !passes(controledata()) || !passes(controleverplicht()))
        return false;
    if (!beforesave())
        return false;
    // An earlier save of this edit was left in doubt. Its records learn first whether it is stored, so that what is
    // written now goes on top of what it stored, and is compared with that: the row holds the user's own save, and
    // only what another user changed since is a conflict.
    if (m_inDoubt) {
        const std::optional<bool> stored = settle(CommitInDoubtError(*m_inDoubt));
        if (!stored)
            return false;
        if (*stored)
            tellStored();
    }
    try {
        if (!write())
            return false;
    } catch (const CommitInDoubtError& doubt) {
        // The server went away as the save committed. Saved again, it could be stored twice; so the server is asked
        // first, and the user is told what it holds.
        const std::optional<bool> stored = settle(doubt);
        if (!stored)
            return false;
        if (!*stored) {
            Dsp_Message(translated("De verbinding met de server viel weg tijdens het bewaren: de gegevens zijn niet "
                                   "bewaard. Bewaar ze opnieuw."),
                        MessageKind::Warning);
            return false;
        }
        // The form stands on the row as it is stored.
        m_editor->release();
        m_editor->seek(*m_lookup.mainindex, m_lookup.mainindex->keyOf(record()));
        tellStored();
    }

    const bool wasNew = creatie();
    m_newnumber = 0;
    m_canceled = false;
    // The save stands whatever follows, so nothing after it may leave the form halfway.
    const auto finish = qScopeGuard([this] {
        setCreatie(false);
        if (m_retkey)
            nvexit();
    });
    changeStatus(FormStatus::Browse);
    try {
        const bool isThere = m_editor->rereadSaved();
        // A row that kept its place among rows that this program left alone has the neighbours it had when it was
        // claimed.
        if (wasNew || !isThere || m_editor->movedInOrder() ||
            record().table().changedBesides(record().rowId(), m_positionNotedAt))
            notePosition();
        if (wasNew)
            aftercreate();
        else
            aftersave();
        printAfterSave(wasNew);
        autoevents();
        setCreatie(false);
    } catch (const ConnectionLostError& lost) {
        savedThenLost(lost);
        return true;
    }
    // A key or a click that saves refreshes the form once it has dealt with it, after what follows the save, such as
    // a form's own steps: the save is shown then, once. A form that closes is shown before it does.
    if (m_retkey)
        showSaved();
    else
        showWhenDone([this] { showSaved(); });
    return true;
}

/// Of a save whose commit was in doubt: whether it is stored, asking the server for as long as the user wants to wait.
/// When he gives up, the form stays in edit with what was typed, and its next save asks first.
std::optional<bool> tmqdataform::settle(const CommitInDoubtError& doubt)
{
    const std::optional<bool> stored = storedAfterAll(doubt);
    // Lines that the user goes on with are saved as he leaves them, on top of what this save stored if it proves so.
    for (tmqpagecontrol* lines : m_details)
        lines->holdAsSaved(!stored);
    if (stored) {
        m_inDoubt.reset();
        return stored;
    }
    m_inDoubt = doubt;
    logError(oldcaption() + ": " + QString::fromUtf8(doubt.what()));
    Dsp_Message(translated("De server antwoordt nog niet: het is niet bekend of de gegevens bewaard zijn. Bewaar ze "
                           "opnieuw zodra de server terug is; dan wordt eerst nagevraagd of ze al bewaard zijn."),
                MessageKind::Warning);
    // What the form reads as it shows the record meets the same absence.
    lostConnectionTold();
    return std::nullopt;
}

void tmqdataform::showSaved()
{
    // Showing the saved record reads what its fields name, such as a currency's: that too can find the server gone.
    try {
        refreshform();
    } catch (const ConnectionLostError& lost) {
        savedThenLost(lost);
    }
}

void tmqdataform::savedThenLost(const ConnectionLostError& lost)
{
    // What the user reads must not leave him to guess whether the save is in: it is. The form shows it as it was
    // saved, until the server is back.
    logError(oldcaption() + '\n' + QString::fromUtf8(lost.what()));
    Dsp_Message(translated("De gegevens zijn bewaard. Daarna viel de verbinding met de databankserver weg.") + "\n\n" +
                    lostServerText(lost),
                MessageKind::Warning);
    lostConnectionTold();
}

bool tmqdataform::saveAndClose()
{
    if (status() == FormStatus::Edit && !setfilter() && !nvsave())
        return false;
    nvexit();
    return true;
}

/// The check of the mandatory (verplicht) fields.
QString tmqdataform::controleverplicht()
{
    Control* unfilled = firstEmptyMandatory();
    if (!unfilled)
        return {};
    unfilled->setFocus();
    return textOr("_SYSTEEM.VERPLICHT VELD NIET INGEVOERD", "Verplicht veld niet ingevoerd");
}

bool tmqdataform::write()
{
    for (;;) {
        try {
            m_editor->save([this] { eventsave(); }, [this] { storeviews(); });
            return true;
        } catch (const ConflictError&) {
            const Settled settled = settleConflicts(editedRecords());
            if (settled == Settled::NoneFound)
                throw;
            if (settled == Settled::Postponed)
                return false;
        }
    }
}

void tmqdataform::nvundo()
{
    if (status() != FormStatus::Edit && status() != FormStatus::KeyEntry)
        return nvexit();
    if (setfilter()) {
        endFilterEntry();
        return afterundo(false);
    }
    if (!confirm(KiesTaal("_SYSTEEM.UPDATE12")))
        return afterundo(false);

    beforeundo();
    // A save of this edit that was left in doubt may be stored after all: then what was to follow it is done, the form
    // shows the record as stored, and a new one is no longer half created and keeps its number.
    const bool isStored = m_inDoubt && settleCommit(*std::exchange(m_inDoubt, std::nullopt)) == true;
    if (isStored) {
        m_newnumber = 0;
        setCreatie(false);
    }
    const bool halfCreated = creatie();
    if (halfCreated)
        afterundo(true);
    cancelkey();
    m_editor->release();
    setCreatie(false);
    changeStatus(FormStatus::Browse);
    if (halfCreated)
        m_editor->last();
    else if (!isStored || !m_editor->seek(*m_lookup.mainindex, m_lookup.mainindex->keyOf(record())))
        m_editor->reread();
    showRecord();
    if (!halfCreated)
        afterundo(false);
    if (m_creatierecord) {
        m_canceled = m_recordold.isNew() && !isStored;
        nvexit();
    }
}

// Deleting and copying

void tmqdataform::nvdelete(bool silent)
{
    if (status() != FormStatus::Browse || nvtableempty())
        return;
    if (!permits(rights.allowdelete && (silent || hasEditPermission())) || !passes(controledelete()) || !claim(false))
        return;
    const auto release = qScopeGuard([this] { m_editor->release(); });
    if (!silent && !confirm(textOr("_SYSTEEM.Wilt u zeker dit record schrappen", "Wilt u zeker dit record schrappen")))
        return;
    if (!beforedelete())
        return;

    const bool updatesStock = !silent && (!actions.voorraaddelupd ||
                                          confirm(translated("Wenst u de goederen terug in voorraad te brengen ?")));
    m_editor->remove([&] { nvupddel(updatesStock ? Stock::Update : Stock::Leave); });
    showRecord();
}

bool tmqdataform::nvcopy(bool withoutQuestion)
{
    if (status() != FormStatus::Browse || nvtableempty() || !permits(actions.allowcopy))
        return false;
    if (!(withoutQuestion || confirm(translated("Wenst u dit record te copieren"))) || !position())
        return false;
    m_sel_copyfromkey = keyShown();
    const std::optional<QString> given = nvcopy_before();
    if (!given)
        return false;
    if (numbering.keyNamesFolder && leadsElsewhere(given->trimmed()))
        return refuseFolderCode(), false;

    const Field& field = m_lookup.mainindex.codeField();
    const auto isTaken = [&](const QString& code) {
        record().set(field, code);
        return m_editor->keyUse() != RecordEditor::KeyUse::Free;
    };
    const auto giveKey = [&] {
        const QString code = given->trimmed();
        record().set(field, code.isEmpty() ? drawCode(counter(), field.width, isTaken) : code);
        nvcopy_update_record();
    };
    m_editor->copy(giveKey, [this] { nvcopyview(keyShown()); });
    nvreread();
    nvcopyafther();
    return true;
}

// Printing

void tmqdataform::nvprint(const QString& filter)
{
    if (!isFormRegistered(printing.afdform) || !position())
        return;
    // A print dialog takes the filter as it starts. Left behind, it would narrow the next list too.
    appl.printfilter = filter;
    const auto handedOver = qScopeGuard([] { appl.printfilter.clear(); });
    if (printing.printdoc && filter.isEmpty())
        printDocument(false);
    else
        openForm(printing.afdform);
    if (status() == FormStatus::Browse)
        nvreread();
}

void tmqdataform::printAfterSave(bool wasNew)
{
    constexpr int defaultIsNo = 2;
    if (!printing.autoprint || printing.afdform.isEmpty() || !printing.printdoc)
        return;
    if (!wasNew && !printing.always_ask_for_print && !(printing.ask_for_print_when && printing.ask_for_print_when()))
        return;

    const MessageKind kind = printing.eersteknop == defaultIsNo ? MessageKind::Question : MessageKind::QuestionYes;
    const bool withoutQuestion = printing.afdcrea || ms_afdcrea;
    if (!withoutQuestion && printing.eersteknop == defaultIsNo && printing.showprintformautoprint)
        printDocument(false);
    else if (withoutQuestion || confirm(translated("Wenst u het document direct af te drukken"), kind))
        printDocument(true);
}

void tmqdataform::printDocument(bool atOnce)
{
    FormArguments arguments{keyShown()};
    if (printing.printdocgroep)
        arguments.prepend(groupShown());
    if (atOnce)
        arguments.append(true);
    openForm(printing.afdform, arguments);
}

} // namespace quendral
