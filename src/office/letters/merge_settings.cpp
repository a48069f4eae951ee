#include "lib/appl/appl.h"
#include "office/form_names.h"
#include "office/letters/letters.h"
#include "ui/forms.h"

namespace quendral {
namespace {

/// "Samenvoeginstellingen": where a mail merge goes and what kind of document it makes, in the word processor's
/// numbers: `appl.buffer1` is the destination (0 a new document; -1 cancelled), `appl.buffer2` the document kind (0
/// letters, 3 a catalogue). The automatic print event stays with the form.
class tmqbrievenoutput final : public tmqform {
public:
    tmqbrievenoutput() : tmqform("Samenvoeginstellingen") { windowing.modal = true; }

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
            okCancel([this] {
                appl.buffer1 = sendto - 1;
                appl.buffer2 = typedoc == 2 ? 3 : 0;
                return true;
            })};
    }

    bool initvar() override
    {
        appl.buffer1 = -1;
        return true;
    }
};

} // namespace

void registerMergeSettings()
{
    registerForm<tmqbrievenoutput>(forms::tmqbrievenoutput);
}

} // namespace quendral
