#include "support/ui/form_test.h"

#include "lib/appl/appl.h"
#include "lib/translation/shipped_texts.h"
#include "ui/layout/containers.h"

#include <QAbstractButton>

namespace quendral {
namespace {

/// What is left of 1366x768 inside the main window, with its menu, toolbar and status line.
constexpr QSize smallScreen(1340, 640);

bool isPicked(const QString& name)
{
    const QStringList patterns = qEnvironmentVariable("QUENDRAL_FORMS", "*").split(',');
    return std::ranges::any_of(patterns, [&](const QString& pattern) {
        return QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive).match(name).hasMatch();
    });
}

void checkCaptions(const tmqform& form)
{
    EXPECT_FALSE(form.title().isEmpty() || form.title().startsWith('$')) << "Title: " << qPrintable(form.title());
    for (const Control* control : form.controls()) {
        const char* const problem = "Blank or untranslated: ";
        EXPECT_FALSE(control->caption().startsWith('$')) << problem << qPrintable(control->caption());
        const auto* button = dynamic_cast<const tmqbutton*>(control);
        const bool needsCaption =
            dynamic_cast<const tmqframepage*>(control) || (button && button->widget()->toolTip().isEmpty());
        EXPECT_FALSE(needsCaption && control->caption().isEmpty()) << problem << qPrintable(control->name());
    }
}

bool holdsPages(const Control& page)
{
    return std::ranges::any_of(page.form().controls(), [&](const Control* control) {
        return dynamic_cast<const tmqframe*>(control) && control->container() == &page;
    });
}

} // namespace

void FormTest::showGallery(const std::vector<FormEntry>& except)
{
    for (const FormEntry& entry : registeredForms()) {
        if (!isPicked(entry.name) || std::ranges::count(except, entry.name, &FormEntry::name) > 0)
            continue;
        for (const char* taal : {"F", "N"}) {
            SCOPED_TRACE(qPrintable(entry.name + " in " + taal));
            appl.taal = taal;
            takeUntranslated();
            user.kinds.clear();
            user.messages.clear();
            showInGallery(entry);
            EXPECT_EQ(takeUntranslated(), QStringList()) << "These have no French text in data/translations";
            EXPECT_FALSE(user.kinds.contains(MessageKind::Error)) << qPrintable(user.messages.join('\n'));
            EXPECT_EQ(std::exchange(failures, {}), QStringList());
            closeAllForms();
            m_opened.clear();
        }
    }
}

void FormTest::showInGallery(const FormEntry& entry)
{
    const FormDriver driver = open(entry.name, entry.sampleArguments);
    ASSERT_TRUE(driver.isOpen()) << "It does not open. " << qPrintable(user.messages.join('\n'));
    const tmqform& form = driver.form();
    const QString picture = entry.name + '-' + appl.taal;
    int pictures = 0;
    for (Control* control : form.controls()) {
        auto* page = dynamic_cast<tmqframepage*>(control);
        if (page && driver.isVisible(page->name()) && !holdsPages(*page)) {
            page->show();
            driver.snapshot(picture + '-' + QString::number(++pictures));
        }
    }
    if (pictures == 0)
        driver.snapshot(picture);
    checkCaptions(form);
    const QSize needed = form.window()->minimumSizeHint();
    EXPECT_EQ(needed.boundedTo(smallScreen), needed) << "It needs " << needed.width() << 'x' << needed.height();
}

} // namespace quendral
