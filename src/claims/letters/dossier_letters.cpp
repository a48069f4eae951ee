#include "claims/form_names.h"
#include "claims/platform/dossier_record.h"
#include "claims/platform/informex.h"
#include "claims/register_claims.h"
#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/numbering/documents.h"
#include "lib/text/numbers.h"
#include "lib/translation/translation.h"
#include "office/letters/letter_form.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "platform/db/lock.h"
#include "platform/db/memory_table.h"
#include "platform/expr/expression.h"
#include "printing/print_forms.h"
#include "schema/afspraken.h"
#include "schema/autodocs.h"
#include "schema/doslog.h"
#include "schema/email_profielen.h"
#include "schema/expvld.h"

namespace quendral {
namespace {

/// The print events to which letters can be linked, and by which the events of the platform find theirs.
const std::vector<std::pair<QString, QString>> dossierEvents{
    {"Nieuw opdracht", "NWD"},
    {"Nieuwe afspraak", "NAS"},
    {"Bevestiging afspraak", "BAS"},
    {"Vaststelling totaal verlies", "VTV"},
    {"Einde expertise", "EXP"},
    {"Offertes ontvangen", "OFF"},
    {"procesverbaal A", "PVA"},
    {"procesverbaal F", "PVF"},
    {"procesverbaal C", "PVC"},
    {"procesverbaal B", "PVB"},
    {"Informex : Opdracht (nieuw/update/wrakken...)", "XOD"},
    {"Informex : Nieuwe opdracht", "XND"},
    {"Informex : wijziging dossier", "XWZ"},
    {"Informex : afsluiting dossier", "XSL"},
    {"Informex : dossier gefactureerd", "XFA"},
    {"Informex : dossier bevestigd", "XBV"},
    {"Informex : wrakoffertes ontvangen", "XOF"},
    {"Informex : procesverbaal A", "XPA"},
    {"Informex : procesverbaal F", "XPF"},
    {"Informex : procesverbaal C", "XPC"},
    {"Informex : procesverbaal B", "XPB"},
    {"Informex : Dossier met vorige schadegevallen", "XVS"},
    {"Betaling wrak : aanvraag bevestigd", "BAV"},
    {"Betaling wrak : betaling uitgevoerd", "BET"},
    {"Nieuw opdracht Varia", "NWV"},
};

constexpr QChar openMark(254), closeMark(255);

QString dateWithPoints(Date date)
{
    return date.isEmpty() ? QString() : date.toQDate().toString("dd.MM.yy");
}

/// "Dossier log": the line of a letter, for the user to word anew and to give a reminder letter.
class dosauto_word_log final : public tmqform {
public:
    explicit dosauto_word_log(Doslog& line)
        : tmqform("Logging dossier", {.windowing = {.modal = true}}), m_line(line), m_edited(line)
    {
        rename("dosauto_word_log");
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

    Doslog& m_line;
    Doslog m_edited;
};

/// "Word automatisatie" of the repair dossiers (wrdDossier): their letters, those of the platform's events and the
/// reminders that are due.
class wrddossierauto final : public tmqbrievenword {
public:
    wrddossierauto() : tmqbrievenword("wrdDossier")
    {
        prtEvents = dossierEvents;
        tTypeDocument = {{"Brief", "B"}, {"Lijst", "L"}};
        tExpTables = {{&m_appointment}, {&m_log}, {&m_dossier.ds}, {&m_dossier.ds2}};
    }

    /// Positions the dossier and its list rows; with `next`, moves the rows of one list type on.
    bool setdossier(const QString& code, const QString& listType, bool next)
    {
        const std::vector<LetterListType> types = listTypes();
        if (next) {
            for (size_t at = 0; at < types.size(); ++at) {
                if (types[at].code != listType)
                    continue;
                if (tExpTables[at].blank || ++m_positions[at] >= int(m_rows[at].size()))
                    return false;
                tExpTables[at].record->copyFrom(m_rows[at][size_t(m_positions[at])]);
                return true;
            }
            return false;
        }
        auto dossier = DossierRecord::read(code);
        if (!dossier)
            return false;
        m_dossier = *dossier;
        m_rows.assign(types.size(), {});
        m_positions.assign(types.size(), 0);
        for (size_t at = 0; at < types.size(); ++at) {
            for (const Row& row : Cursor<Row>(*types[at].index).range(Key(code)))
                m_rows[at].push_back(row);
            tExpTables[at].blank = m_rows[at].empty();
            if (m_rows[at].empty())
                continue;
            m_positions[at] = listType.isEmpty() ? int(m_rows[at].size()) - 1 : 0;
            tExpTables[at].record->copyFrom(m_rows[at][size_t(m_positions[at])]);
        }
        return true;
    }

    /// The text with its references between square brackets filled from the source record. In a log line a value
    /// is expanded in its turn, and a reference that comes back inside its own value gives "{ERROR}".
    QString expression_fill(const QHash<QString, Value>& source, const QString& text, bool forLog = false,
                            const QStringList& chain = {})
    {
        QString result = text;
        qsizetype from = 0;
        for (;;) {
            const qsizetype open = result.indexOf(u'[', from);
            const qsizetype close = open < 0 ? -1 : result.indexOf(u']', open);
            if (close < 0)
                break;
            const QString name = result.mid(open + 1, close - open - 1);
            QString value = "{ERROR}";
            const auto definition = find(Expvld::code, formname, name);
            if (definition && !chain.contains(name, Qt::CaseInsensitive)) {
                value.clear();
                try {
                    const Value found = Expression::parse(definition->vl_expr).evaluate(sourceScope(source));
                    value = found.type() == ValueType::Number ? xSTR(found.number())
                            : found.type() == ValueType::Date ? dateWithPoints(found.date())
                                                              : found.toString();
                } catch (const Error&) {
                    Dsp_Message(translated("Fout in expressie : ") + definition->vl_expr, MessageKind::Warning);
                }
                if (forLog)
                    value = expression_fill(source, value, true, chain + QStringList{name});
                else
                    value = value.trimmed();
            }
            value.replace(u'[', openMark).replace(u']', closeMark);
            result.replace(open, close - open + 1, value);
            from = open + value.size();
        }
        return chain.isEmpty() ? result.replace(openMark, u'[').replace(closeMark, u']') : result;
    }

private:
    Afspraken m_appointment;
    Doslog m_log;
    DossierRecord m_dossier;
    std::vector<std::vector<Row>> m_rows;
    std::vector<int> m_positions;

    std::vector<LetterListType> listTypes() const override
    {
        return {{"Afspraken", "A", &Afspraken::staticTable(), "as_dossier", &*Afspraken::code},
                {"Logging", "L", &Doslog::staticTable(), "dl_dossier", &*Doslog::code}};
    }

    bool makedata(const QString& listType) override
    {
        QString code = dossier;
        const Row* raised = Event && Event->record ? &*Event->record : nullptr;
        const auto recordCode = [&] { return raised ? raised->get("ds_code").toString() : Event->dossier; };
        if (Event && Event->event.startsWith(u'X')) {
            code = recordCode();
        } else if (Event && Event->event == "NAS") {
            code = raised ? raised->get("as_dossier").toString() : Event->dossier;
            if (!setdossier(code, listType, false))
                return false;
            const auto appointment = find(Afspraken::code, code, raised ? raised->get("as_det").toString() : QString());
            if (!appointment)
                return false;
            m_appointment = *appointment;
            tExpTables[0].blank = false;
        } else if (Event && Event->event != "NWD" && Event->event != "NWV") {
            code = recordCode();
        }
        if (!(Event && Event->event == "NAS") && !setdossier(code, listType, false))
            return false;
        insertrecord(listType);
        if (!listType.isEmpty())
            while (setdossier(code, listType, true))
                insertrecord(listType);
        return true;
    }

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
        Doslog line;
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
            dosauto_word_log dialog(line);
            runModal(dialog);
        }
        transaction([&] {
            line.dl_det = newDetail(*Doslog::code, Key(dossier, QString("A")));
            insert(line);
        });
    }

    void set_email_info(const QString& profile) override
    {
        // Without its profile a letter goes without addresses, not with those of the letter before.
        email_to = email_cc = email_bcc = email_subject = email_body = {};
        const auto found = find(Email_profielen::code, profile);
        if (!found || !setdossier(dossier, {}, false))
            return;
        const QHash<QString, Value> source = sourceRecord({});
        email_to = expression_fill(source, found->ep_to);
        email_cc = expression_fill(source, found->ep_cc);
        email_bcc = expression_fill(source, found->ep_bcc);
        email_subject = expression_fill(source, found->ep_subject);
        email_body = expression_fill(source, found->ep_body);
    }

    QString recordLanguage(const QString& key) const override
    {
        const auto second = find(Dossiers2::code, key);
        return second ? second->ds_utaal : QString();
    }

    QStringList reminderCaptions() const override { return {"Schadelijder", "Hersteller", "Model", "Merk"}; }

    std::vector<DueReminder> dueReminders(Date from, Date to, bool& stopped) override
    {
        std::vector<DueReminder> due;
        for (const Doslog& line : Cursor<Doslog>()) {
            if (line.dl_herinnerdat.isEmpty() || line.dl_herinnerdat < from || to < line.dl_herinnerdat)
                continue;
            const auto dossier = DossierRecord::read(line.dl_dossier);
            if (!dossier) {
                Dsp_Message(translated("Dossier niet gevonden : ") + line.dl_dossier, MessageKind::Warning);
                stopped = true;
                return {};
            }
            const auto letter = find(Autodocs::code, line.dl_herinnerdoc);
            due.push_back({.dossier = line.dl_dossier,
                           .brief = letter ? letter->ad_file : QString(),
                           .columns = {dossier->ds.ds_bschlnaam, dossier->ds.ds_hnaam, dossier->ds.ds_vmodel,
                                       dossier->ds.ds_vmerk},
                           .type = line.dl_type,
                           .det = line.dl_det,
                           .reminderDocument = line.dl_herinnerdoc});
        }
        return due;
    }

    std::function<void()> holdReminder(const DueReminder& reminder) override
    {
        auto line = find(Doslog::code, reminder.dossier, reminder.type, reminder.det);
        auto lock = line ? Lock::tryTake(*line) : std::nullopt;
        if (!lock) {
            Dsp_Message(translated("Logging record niet gevonden of in gebruik : ") + reminder.dossier + reminder.type +
                            reminder.det,
                        MessageKind::Warning);
            return {};
        }
        auto held = std::make_shared<std::pair<Doslog, Lock>>(*line, std::move(*lock));
        return [held] {
            held->first.dl_herinnerdat = {};
            transaction([&] { update(held->first); });
            held->second.release();
        };
    }

    void renameReminders(const QString& old, const QString& code) override
    {
        for (Doslog& line : Cursor(Doslog::code).where(col(&Doslog::dl_herinnerdoc) == old).all()) {
            line.dl_herinnerdoc = code;
            update(line);
        }
    }
};

/// "Afdruk lijsten informex": the text lists that the claims platform returns, page by page.
class prtlstmelkorp final : public tmqmultiprint {
public:
    prtlstmelkorp() : tmqmultiprint("Afdruk lijsten informex") { lists = {{"Lijst Melkorp", "lstMelkorp"}}; }

    std::vector<MelkorpLine> lines;

private:
    ReportData rows() override
    {
        const MemoryTable listed("curMelkorpLst", "cur_pagina integer(4) \n cur_lijn text(250)");
        for (const MelkorpLine& line : lines)
            listed.add({line.cur_pagina, line.cur_lijn});
        return listed;
    }
};

} // namespace

void registerDossierLetters()
{
    registerForm<wrddossierauto>(forms::wrddossierauto, {"000123"});
    registerForm<prtlstmelkorp>(forms::prtlstmelkorp);
    informexServices.letters = [](LetterEvents& events, PlatformLists& lists) {
        wrddossierauto letters;
        letters.events = &events;
        letters.lists = &lists;
        runModal(letters, {"", Value(), Value()});
    };
    informexServices.printLists = [](const std::vector<MelkorpLine>& lines, const Value& output) {
        prtlstmelkorp print;
        print.lines = lines;
        runModal(print, {"curMelkorpLst", output});
    };
}

} // namespace quendral
