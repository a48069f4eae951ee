/*
 * Opens a report in the designer from one of three pages: a system report, a user report or a new
 * name. The three routes meet in design(), which passes one path to the designer and then reads
 * both lists again. Selections and lists are members of the form, because the controls and their
 * handlers refer to them after layout() has returned.
 */
#include "lib/appl/appl.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/report/definition/report_files.h"
#include "printing/form_names.h"
#include "printing/output/report_folders.h"
#include "printing/output/services.h"
#include "printing/setup/setup_forms.h"
#include "ui/forms.h"

namespace quendral {
namespace {

/// Opens a system report, a user report or a new one in the designer.
class tmqeditrap final : public tmqform {
public:
    tmqeditrap() : tmqform("Editeren / Aanmaken rapporten") { windowing.preferredSize = {520, 440}; }

private:
    QString selrapsys, selrapuser, selrapnew;
    QStringList m_system = systemReports();
    QStringList m_user = userReports();

    Layout layout() override
    {
        return Column{
            Pages{
                Page{"&Wijzig systeem rapport",
                     reportList("selrapsys", selrapsys, m_system, [this] { editSystemReport(); })},
                Page{"&Wijzig user rapport",
                     reportList("selrapuser", selrapuser, m_user, [this] { editUserReport(selrapuser); })},
                Page{"&Nieuw rapport", Across{field("Bestandsnaam", selrapnew).named("selrapnew").maxLength(8),
                                              button("Aanmaken", [this] { create(); }).icon("document-new")}},
            }
                .named("data"),
            Buttons{okButton().cancels()},
        };
    }

    // Both lambdas keep a reference to names, so it must be a member such as m_system and not a
    // temporary. Choosing in the list and pressing the button run the same edit; an empty list
    // disables the button.
    Layout reportList(const QString& listName, QString& chosen, const QStringList& names, const Action& edit)
    {
        return Column{
            listBox("", chosen, [&names] { return names; }).named(listName).onChosen(edit),
            Across{button("Wijzigen", edit).named("btn" + listName).icon("document-edit").enabledWhen([&names] {
                return !names.isEmpty();
            })}};
    }

    void editSystemReport()
    {
        const QString path = systemReportPath(selrapsys);
        const bool asUserCopy =
            confirm(translated("Wenst u het rapport eers als user-rapport in te stellen (aanbevolen) ?"));
        // What comes with the program serves all dossiers, so it is this dossier's own copy that is changed.
        const QString own = findReport(selrapsys, {appl.path("REPORTS")});
        // Yes makes a user copy even if the dossier has a copy of its own. No takes the file found
        // in the dossier's REPORTS folder, and when findReport() gives an empty path, a copy is
        // made there first.
        design(asUserCopy      ? makeUserCopy(path, userReportFolder())
               : own.isEmpty() ? makeUserCopy(path, appl.path("REPORTS"))
                               : own);
    }

    void editUserReport(const QString& fileName) { design(resolvePath(fileName, userReportFolder())); }

    void create()
    {
        if (isBlank(selrapnew)) {
            Dsp_Message(translated("Vul eerst een bestandsnaam in !"));
            return;
        }
        // Comes before the designer gets a path in this folder.
        makeFolder(userReportFolder());
        // The extension is added after the name has been trimmed and cleaned, so it does not count
        // towards the eight characters that the field allows.
        editUserReport(safeFileName(selrapnew.trimmed()) + reportExtension);
    }

    void design(const QString& path)
    {
        printDesktop.design(path, {});
        // Apart from here, the lists are filled only when the form is constructed.
        m_system = systemReports();
        m_user = userReports();
    }
};

} // namespace

void registerReportEditor()
{
    registerForm<tmqeditrap>(forms::editrap);
}

} // namespace quendral
