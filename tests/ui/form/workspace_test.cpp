#include "support/ui/ad_hoc_form.h"
#include "support/ui/form_test.h"
#include "support/ui/small_screen.h"

namespace quendral {
namespace {

/// Forms and dialogs on the desk beside the stations' dock of a screen of 1366x768.
struct Workspace : FormTest {
    SmallScreen screen;

    static QRect frameOf(const tmqform& form) { return form.window()->frameGeometry(); }
};

TEST_F(Workspace, DialogsAndSearchesOpenOverTheDeskAndNeverOverTheDock)
{
    QRect first, second, wide;
    onDialog("proef", [&](const FormDriver& dialog) {
        first = frameOf(dialog.form());
        // A search opened from a dialog.
        onDialog("proef", [&](const FormDriver& search) {
            second = frameOf(search.form());
            search.close();
        });
        auto search = adHoc([](tmqform& f) { return Column{f.label("Zoeken"), f.okCancel()}; });
        runModal(*search);
        dialog.close();
    });
    auto dialog = adHoc([](tmqform& f) { return Column{f.label("Vraag"), f.okCancel()}; });
    runModal(*dialog);

    onDialog("proef", [&](const FormDriver& dialog) {
        wide = frameOf(dialog.form());
        dialog.close();
    });
    // As wide as the search of open weighings would be.
    auto tooWide = adHoc([](tmqform& f) {
        f.windowing.preferredSize = {1'280, 400};
        return Column{f.label("Breed"), f.okCancel()};
    });
    runModal(*tooWide);

    for (const QRect& place : {first, second, wide}) {
        EXPECT_FALSE(place.intersects(screen.dock())) << place.x() << ',' << place.y();
        EXPECT_TRUE(screen.desk().contains(place))
            << place.x() << ',' << place.y() << ' ' << place.width() << 'x' << place.height();
    }
    EXPECT_NEAR(first.center().x(), screen.desk().center().x(), 4);
}

} // namespace
} // namespace quendral
