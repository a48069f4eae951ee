/*
 * Shows a modal window with a moving bar while a photo job runs, and closes it by polling the job.
 * Cancel closes the window without touching the job.
 */
#include "weighing/dialogs/camera_wait.h"

#include "platform/base/clock.h"
#include "ui/forms.h"
#include "weighing/form_names.h"

#include <QProgressBar>

namespace quendral {
namespace {

class tmqcamera final : public tmqform {
public:
    explicit tmqcamera(Job photos)
        : tmqform("Er wordt een foto opgeslagen ...", {.windowing = {.modal = true, .closable = false}}),
          m_photos(std::move(photos))
    {
        rename(forms::tmqcamera);
    }

private:
    Layout layout() override
    {
        auto* busy = new QProgressBar;
        // An empty range makes Qt show a moving bar without a percentage, as the duration is
        // unknown.
        busy->setRange(0, 0);
        return Column{label("Even geduld, er wordt een foto genomen ..."), custom(busy).stretch(),
                      Buttons{button("Cancel", [this] { nvexit(); }).named("btCancel").cancels()}};
    }

    bool initvar() override
    {
        // Polling leaves the window responsive, and Cancel usable, while the job runs.
        every(100ms, [this] {
            if (m_photos.isDone())
                nvexit();
        });
        return true;
    }

    Job m_photos;
};

} // namespace

void awaitPhotos(const Job& photos)
{
    if (photos.isDone())
        return;
    tmqcamera form(photos);
    runModal(form);
}

} // namespace quendral
