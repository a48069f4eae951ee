/*
 * Asks the user where a mail merge goes and what it makes, and turns the answers into a
 * MergeSettings. runMergeSettings() builds the dialog with the print events, runs it modally and,
 * unless it was cancelled, reads the chosen values back from its public fields.
 */
#include "office/form_names.h"
#include "office/letters/letters.h"
#include "ui/forms.h"

#include <optional>

namespace quendral {
namespace {

/// "Samenvoeginstellingen": where a mail merge goes and what kind of document it makes.
class tmqbrievenoutput final : public tmqform {
public:
    tmqbrievenoutput() : tmqform("Samenvoeginstellingen") { windowing.modal = true; }
    explicit tmqbrievenoutput(Choices printEvents) : tmqbrievenoutput()
    {
        rename(forms::tmqbrievenoutput);
        prtEvents = std::move(printEvents);
    }

    int sendto = 1;
    int typedoc = 1;
    /// Print events (text, code) of the print form that opens it.
    Choices prtEvents;
    Value printEvent = 1;

private:
    Layout layout() override
    {
        return Column{
            choice("[STUREN NAAR]", sendto, {"Nieuw document"}).named("cbSendTo"),
            choice("[TYPE DOCUMENT]", typedoc, {"Brieven", "Lijst"}).named("cbTypeDoc"),
            choice("[AUTOMATISCH AFDRUKKEN ALS... ]", printEvent, [this] { return prtEvents; }).named("cbPrintEvent"),
            okCancel([] { return true; })};
    }
};

} // namespace

std::optional<MergeSettings> runMergeSettings(Choices printEvents)
{
    tmqbrievenoutput dialog(std::move(printEvents));
    if (!runModal(dialog))
        return std::nullopt;
    // Both choices count from 1: the first destination becomes 0, and "Lijst", the second document
    // type, becomes 3 while "Brieven" becomes 0. So sendto 1 with typedoc 2 gives destination 0
    // and documentKind 3.
    return MergeSettings{
        .destination = dialog.sendto - 1, .documentKind = dialog.typedoc == 2 ? 3 : 0, .printEvent = dialog.printEvent};
}

void registerMergeSettings()
{
    registerForm<tmqbrievenoutput>(forms::tmqbrievenoutput);
}

} // namespace quendral
