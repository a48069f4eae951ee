/*
 * Runs Lua inside the program from a form: single commands from an input line, or a whole script
 * from the editor. Both go through the same SupportScript object, and what it has put out is
 * collected afterwards, also when an error was shown. The editor is filled from the script folder
 * or with the script that was last run. Changing and saving scripts takes `appl.tmq`; running them
 * does not.
 */
#include "app/form_names.h"
#include "app/system/support_script.h"
#include "app/system/system_forms.h"
#include "lib/appl/appl.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/prompts.h"
#include "lib/text/characters.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "ui/forms.h"

namespace quendral {
namespace {

const QString scriptSuffix = ".lua";

QString scriptFolder()
{
    return resolvePath("dbtool_code", appl.exedir);
}

QString lastRunFile()
{
    return appl.tempdir + "last_script" + scriptSuffix;
}

QStringList storedScripts()
{
    QStringList names;
    // The suffix is left off for display, and load() and saveScript() put it back. Only the last
    // one goes: "a.b.lua" is listed as "a.b".
    for (const QString& path : filesIn(scriptFolder(), u'*' + scriptSuffix))
        names << QFileInfo(path).completeBaseName();
    return names;
}

/// Runs a typed command or a script inside the running program. Only the service log-in can change scripts.
class CommandWindow final : public tmqform {
public:
    CommandWindow()
        : tmqform("Command window", {.windowing = {.borderstyle_sizeable = true, .preferredSize = {820, 560}}})
    {
    }

private:
    Layout layout() override
    {
        const auto enter = [this] { runCommand(); };
        // Without `appl.tmq` there is no Load button, so choosing a name loads the script at once.
        // With it, choosing leaves the text in the editor alone until Load is pressed.
        const auto loadForOthers = [this] {
            if (!appl.tmq)
                load();
        };
        return Column{
            choice("Opdracht", m_command, [this] { return m_history; })
                .allowInput()
                .width(70)
                .toolTip("Een regel Lua, of ? en een uitdrukking")
                .onKey(Qt::Key_Return, enter)
                .onKey(Qt::Key_Enter, enter)
                .named("command"),
            Across{choice("Script", m_chosen, storedScripts).width(30).changed(loadForOthers).named("scripts"),
                   button("Load", [this] { load(); }).icon("document-open").onlyIf(appl.tmq),
                   button("Save", [this] { saveScript(); }).icon("document-save").onlyIf(appl.tmq),
                   button("Uitvoeren", [this] { runScript(); }).icon("media-playback-start")},
            memo("", m_source).lines(0).monospaced().allowTabs().enabledWhen([] { return appl.tmq; }).named("editor"),
            memo("Resultaat", m_output).lines(0).monospaced().readOnly().named("output")};
    }

    bool initvar() override
    {
        // runScript() has left this file behind. Whoever cannot edit starts with an empty editor.
        if (appl.tmq && QFile::exists(lastRunFile()))
            m_source = readTextFile(lastRunFile());
        return true;
    }

    void runCommand()
    {
        if (!writebuffer())
            return;
        // Taking the line out also empties the input for the next command, even if this one fails.
        const QString line = std::exchange(m_command, {}).trimmed();
        if (line.isEmpty())
            return;
        // A command that is given again keeps its first place in the list.
        if (!m_history.contains(line))
            m_history << line;
        try {
            m_script.runCommand(line);
        } catch (const Error& error) {
            Dsp_Message(tryErrorMessage(error), MessageKind::Error);
        }
        m_output = m_script.takeOutput();
    }

    void runScript()
    {
        // Written before the run, so that the text is kept even if the script brings the program
        // down.
        replaceFile(lastRunFile(), m_source.toUtf8());
        try {
            m_script.run(m_source);
        } catch (const ScriptError& error) {
            const QString line = error.line() > 0 ? m_source.split(u'\n').value(error.line() - 1).trimmed() : QString();
            Dsp_Message(tryErrorMessage(error) + "\r\nline : " + line, MessageKind::Error);
        }
        m_output = m_script.takeOutput();
    }

    void load()
    {
        // Without a choice the editor keeps its text.
        if (!m_chosen.isEmpty())
            m_source = readTextFile(resolvePath(m_chosen + scriptSuffix, scriptFolder()));
    }

    void saveScript()
    {
        QString scriptName = tmqInputBox(translated("Script opslaan"), translated("Scriptnaam"), m_chosen.toLower());
        if (scriptName.isEmpty())
            return;
        // A typed "stock.LUA" becomes "stock", so that the suffix added below does not stand there
        // twice.
        if (scriptName.endsWith(scriptSuffix, Qt::CaseInsensitive))
            scriptName.chop(scriptSuffix.size());
        // Checked before the name becomes part of a path and anything is written.
        if (!validFileName(scriptName))
            return void(Dsp_Message(translated("Bestandsnaam ongeldig"), MessageKind::Error));
        makeFolder(scriptFolder());
        replaceFile(resolvePath(scriptName + scriptSuffix, scriptFolder()), m_source.toUtf8());
        Dsp_Message(translated("Bestand is bewaard"));
    }

    SupportScript m_script;
    QStringList m_history;
    QString m_command;
    QString m_chosen;
    QString m_source;
    QString m_output;
};

} // namespace

void registerCommandWindow()
{
    registerForm<CommandWindow>(forms::command);
}

} // namespace quendral
