#pragma once

#include "claims/form_names.h"
#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/numbering/documents.h"
#include "lib/translation/translation.h"
#include "office/letters/letter_form.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "schema/autodocs.h"

#include <memory>
#include <optional>

namespace quendral {

/// The print events to which the claims' letters can be linked, in the order in which they are offered.
const std::vector<std::pair<QString, QString>>& claimEvents();
/// Those of the events whose code is one of `codes`.
std::vector<std::pair<QString, QString>> claimEvents(const QStringList& codes);

/// The letters of a record of the claims (a repair dossier, a repair project): its record and list rows as the merge
/// reads them, its e-mail fields, and the references between square brackets in its log lines and e-mail texts. The
/// concrete form names the record's tables; the record's log is the template below.
class ClaimLetterForm : public tmqbrievenword {
public:
    explicit ClaimLetterForm(const QString& objectName) : tmqbrievenword(objectName)
    {
        tTypeDocument = {{"Brief", "B"}, {"Lijst", "L"}};
    }

    /// Positions the record and its list rows; with `next`, moves the rows of one list type on.
    bool setdossier(const QString& code, const QString& listType, bool next);
    /// The text with its references between square brackets filled from the source record. In a log line a value
    /// is expanded in its turn, and a reference that comes back inside its own value gives "{ERROR}".
    QString expression_fill(const QHash<QString, Value>& source, const QString& text, bool forLog = false,
                            const QStringList& chain = {});

protected:
    /// Reads the record into its own feeding tables, those after the list types; false when it is missing.
    virtual bool readRecord(const QString& code) = 0;
    /// The merge rows of a record: one, or one per row of the list type asked. `positioned`, when given, may move
    /// the feeding tables on before the rows are made, or refuse the letter.
    bool recordRows(const QString& code, const QString& listType, const std::function<bool()>& positioned = {});
    void set_email_info(const QString& profile) override;

private:
    std::vector<std::vector<Row>> m_rows;
    std::vector<int> m_positions;
};

/// "Logging dossier": the log line of a letter, for the user to word anew and to give a reminder letter.
template <class Log>
class dosauto_word_log final : public tmqform {
public:
    explicit dosauto_word_log(Log& line)
        : tmqform("Logging dossier", {.windowing = {.modal = true}}), m_line(line), m_edited(line)
    {
        rename(forms::dosauto_word_log);
    }

private:
    Layout layout() override
    {
        bind(m_edited);
        return Column{field(m_edited.dl_oms).named("txtOmschrijving").width(60),
                      field(m_edited.dl_herinnerdoc).named("txtHerinnering"),
                      field(m_edited.dl_herinnerdat).named("txtHerinneringsdatum"), okCancel([this] {
                          m_line = m_edited;
                          return true;
                      })};
    }

    Log& m_line;
    Log m_edited;
};

/// The claims' letters with their log table `Log` (laid out as `doslog`), which holds the letters made for a record
/// and the reminders that they ask for.
template <class Log>
class ClaimLetters : public ClaimLetterForm {
public:
    using ClaimLetterForm::ClaimLetterForm;

protected:
    /// What a reminder shows of its record, under `reminderCaptions()`; nothing when the record is missing.
    virtual std::optional<QStringList> reminderColumns(const QString& code) const = 0;
    /// Said, followed by the key, when a reminder's record is missing.
    virtual QString missingRecordText() const = 0;

    void doslog(const QString& description, const QString& code, const QString& reference, bool noShow) override
    {
        if (!setdossier(dossier, {}, false))
            return;
        const QHash<QString, Value> source = sourceRecord({});
        const auto definition = find(Autodocs::code, code);
        if (!definition) {
            Dsp_Message(translated("Document gegevens niet gevonden (doslog)"), MessageKind::Warning);
            return;
        }
        Log line;
        line.dl_dossier = dossier;
        line.dl_type = "A";
        line.dl_typeinfo = "B";
        line.dl_user = appl.username;
        line.dl_datum = today();
        line.dl_uur = now().time().toString("HH:mm");
        line.dl_oms = expression_fill(source, description, true);
        line.dl_document = code;
        line.dl_file = reference.isEmpty() ? definition->ad_listnaam + '/' + definition->ad_file : reference;
        if (!definition->ad_herinnerdoc.isEmpty()) {
            line.dl_herinnerdoc = definition->ad_herinnerdoc;
            line.dl_herinnerdat = today() + definition->ad_herinnertermijn;
        }
        if (!herinnering && !noShow) {
            dosauto_word_log<Log> dialog(line);
            runModal(dialog);
        }
        transaction([&] {
            line.dl_det = newDetail(*Log::code, Key(dossier, QString("A")));
            insert(line);
        });
    }

    std::vector<DueReminder> dueReminders(Date from, Date to, bool& stopped) override
    {
        std::vector<DueReminder> due;
        for (const Log& line : Cursor<Log>()) {
            if (line.dl_herinnerdat.isEmpty() || line.dl_herinnerdat < from || to < line.dl_herinnerdat)
                continue;
            const std::optional<QStringList> columns = reminderColumns(line.dl_dossier);
            if (!columns) {
                Dsp_Message(translated(missingRecordText()) + line.dl_dossier, MessageKind::Warning);
                stopped = true;
                return {};
            }
            const auto letter = find(Autodocs::code, line.dl_herinnerdoc);
            due.push_back({.dossier = line.dl_dossier,
                           .brief = letter ? letter->ad_file : QString(),
                           .columns = *columns,
                           .type = line.dl_type,
                           .det = line.dl_det,
                           .reminderDocument = line.dl_herinnerdoc});
        }
        return due;
    }

    std::function<void()> holdReminder(const DueReminder& reminder) override
    {
        auto line = find(Log::code, reminder.dossier, reminder.type, reminder.det);
        auto lock = line ? Lock::tryTake(*line) : std::nullopt;
        if (!lock) {
            Dsp_Message(translated("Logging record niet gevonden of in gebruik : ") + reminder.dossier + reminder.type +
                            reminder.det,
                        MessageKind::Warning);
            return {};
        }
        auto held = std::make_shared<std::pair<Log, Lock>>(*line, std::move(*lock));
        return [held] {
            held->first.dl_herinnerdat = {};
            transaction([&] { update(held->first); });
            held->second.release();
        };
    }

    void renameReminders(const QString& old, const QString& code) override
    {
        for (Log& line : Cursor(Log::code).where(col(&Log::dl_herinnerdoc) == old).all()) {
            line.dl_herinnerdoc = code;
            update(line);
        }
    }
};

} // namespace quendral
