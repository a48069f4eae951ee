#pragma once

#include "lib/interaction/user_interface.h"

#include <QStringList>

#include <functional>
#include <map>

namespace quendral {

/// Plays the user for as long as it lives: records what is shown and answers from a script.
///
///     ScriptedMessages user;
///     user.answers = {Answer::Yes};
///     removeBadge(badge);
///     EXPECT_EQ(user.messages, QStringList{"Zeker schrappen ?"});
class ScriptedMessages : public UserInterface {
public:
    ScriptedMessages() = default;
    ScriptedMessages(const ScriptedMessages&) = delete;
    ~ScriptedMessages() override { setUserInterface(m_previous); }

    QList<Answer> answers;             ///< for the next questions; when none is left the default button is pressed
    QStringList inputs;                ///< for the next input boxes; when none is left they are cancelled
    Date date;                         ///< picked on every calendar
    QStringList files;                 ///< chosen in every file dialog
    qint64 cancelAtStep = 0;           ///< the step at which progress is cancelled; 0 for never
    std::function<void()> whileAsking; ///< what another workstation does while the next question is open

    QStringList messages;
    QList<MessageKind> kinds;
    QStringList captions;
    QStringList notices;
    QStringList fileFilters;
    QString fileTitle;  ///< the title of the last file or folder chooser
    QString fileAccept; ///< the caption of its button, when the caller gave one
    QString statusLine;
    /// The troubles that are shown, by their keys.
    std::map<QString, QString> troubles;
    QList<Beep> beeps;
    QList<ScreenLabel> labels;

    /// Empties what has been recorded.
    void forget()
    {
        messages = captions = notices = {};
        kinds = {};
        beeps = {};
        labels = {};
    }

    Answer message(const QString& text, MessageKind kind, const QString& caption) override
    {
        messages << text;
        kinds << kind;
        captions << caption;
        const bool isQuestion = defaultAnswer(kind) != Answer::Ok;
        if (isQuestion && whileAsking)
            std::exchange(whileAsking, {})();
        return isQuestion && !answers.isEmpty() ? answers.takeFirst() : defaultAnswer(kind);
    }

    void notice(const QString& text, std::chrono::milliseconds) override { notices << text; }
    void status(const QString& text) override { statusLine = text; }
    void trouble(const QString& key, const QString& text) override
    {
        if (text.isEmpty())
            troubles.erase(key);
        else
            troubles[key] = text;
    }
    void beep(Beep kind) override { beeps << kind; }
    std::unique_ptr<ProgressView> progress() override { return std::make_unique<CancelAt>(cancelAtStep); }
    void addScreenLabel(const QString&, const ScreenLabel& label) override { labels << label; }
    Date chooseDate(Date) override { return date; }

    QString input(const QString&, const QString&, const QString&) override
    {
        return inputs.isEmpty() ? QString() : inputs.takeFirst();
    }

    QStringList chooseFiles(const QString& title, const QString&, const QStringList& filters, FileChoice,
                            const QString& accept) override
    {
        fileTitle = title;
        fileFilters = filters;
        fileAccept = accept;
        return files;
    }

private:
    struct CancelAt : ProgressView {
        explicit CancelAt(qint64 step) : step(step) {}
        bool show(const QString&, qint64 done, qint64) override { return step == 0 || done < step; }
        qint64 step;
    };

    UserInterface* m_previous = setUserInterface(this);
};

} // namespace quendral
