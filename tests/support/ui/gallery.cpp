#include "support/ui/form_test.h"

#include "lib/appl/appl.h"
#include "lib/translation/shipped_texts.h"
#include "support/ui/list_check.h"
#include "support/ui/shown_texts.h"
#include "support/ui/small_screen.h"
#include "ui/form/dock.h"
#include "ui/form/form_manager.h"
#include "ui/layout/containers.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTableView>
#include <map>

namespace quendral {
namespace {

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
    // Two tabs of one row that read the same leave the user guessing which is which.
    std::map<const Control*, QStringList> tabs;
    for (const Control* control : form.controls()) {
        if (dynamic_cast<const tmqframepage*>(control) && control->isVisible() && !control->caption().isEmpty())
            tabs[control->container()] << QString(control->caption()).remove('&');
    }
    for (const auto& [frame, captions] : tabs)
        EXPECT_EQ(QSet(captions.begin(), captions.end()).size(), captions.size()) << qPrintable(captions.join(", "));
}

/// A text that its label cuts off, and what a list shows only in part, as a person sees it on the form.
QStringList clippedTexts(const QWidget& window)
{
    QCoreApplication::processEvents();
    QStringList clipped;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        const QString text = label->text();
        if (!label->isVisibleTo(&window) || text.isEmpty() || !label->pixmap().isNull() || Qt::mightBeRichText(text) ||
            label->width() == 0)
            continue;
        const QRect room = label->contentsRect().marginsRemoved(QMargins() + label->margin());
        const QFontMetrics metrics = label->fontMetrics();
        const QRect needed = metrics.boundingRect(room, label->alignment() | (label->wordWrap() ? Qt::TextWordWrap : 0),
                                                  QString(text).remove(u'&'));
        if (needed.width() > room.width() + 1 || needed.height() > room.height() + 1)
            clipped << QString("%1 \"%2\" needs %3x%4 in %5x%6")
                           .arg(label->objectName(), text)
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(room.width())
                           .arg(room.height());
    }
    for (const QTableView* table : window.findChildren<QTableView*>()) {
        if (table->isVisibleTo(&window) && table->model())
            clipped << cutInList(*table);
    }
    return clipped;
}

/// The screen that the gallery stands for: the smallest that the program is made for, or the one that
/// QUENDRAL_SCREEN names, such as 1024x768.
QSize galleryScreen()
{
    const QStringList size = qEnvironmentVariable("QUENDRAL_SCREEN").split(u'x');
    if (size.size() == 2 && size[0].toInt() > 0 && size[1].toInt() > 0)
        return {size[0].toInt(), size[1].toInt()};
    return SmallScreen::screen;
}

QString besideTheDock()
{
    const QSize size = SmallScreen::current()->size();
    return QString("Beside the dock at %1x%2").arg(size.width()).arg(size.height());
}

/// A window may scroll downwards where it must, never sideways.
QStringList sideways(const tmqform& form)
{
    // A kiosk fills a touch screen of its own, and a form of the dock stays in its column.
    if (form.outerWindow()->isFullScreen() || isKeptInDock(form))
        return {};
    QStringList found;
    for (const QString& part : SmallScreen::scrollsSideways(form))
        found << "Sideways " + besideTheDock().toLower() + ": " + part;
    return found;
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
    const SmallScreen screen(galleryScreen());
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

void FormTest::showGalleryOn(const char* screen, const char* forms, const std::vector<FormEntry>& except)
{
    std::vector<std::pair<const char*, std::optional<QByteArray>>> before;
    for (const auto& [name, value] : {std::pair{"QUENDRAL_FORMS", forms}, std::pair{"QUENDRAL_SCREEN", screen}}) {
        before.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qputenv(name, value);
    }
    showGallery(except);
    for (const auto& [name, value] : before)
        value ? qputenv(name, *value) : qunsetenv(name);
}

void FormTest::showInGallery(const FormEntry& entry)
{
    std::unique_ptr<tmqform> made = createForm(FormRef::fromData(entry.name));
    const tmqform* const form = made.get();
    bool seen = false;
    // A modal form is waited for, as in the program, where it opens as a dialog; it is looked at while it waits.
    setModalStandIn([&](tmqform& dialog) {
        if (&dialog != form)
            return runDialog(dialog);
        seen = true;
        lookAtInGallery(FormDriver(dialog), entry.name);
        dialog.nvexit();
    });
    tmqform* shown = showForm(std::move(made), entry.sampleArguments);
    setModalStandIn([this](tmqform& dialog) { runDialog(dialog); });
    if (shown) {
        QCoreApplication::processEvents();
        lookAtInGallery(FormDriver(*shown), entry.name);
    }
    EXPECT_TRUE(shown || seen) << "It does not open. " << qPrintable(user.messages.join('\n'));
}

void FormTest::lookAtInGallery(const FormDriver& driver, const QString& name)
{
    const tmqform& form = driver.form();
    // One that opens minimised is shown as its user finds it when he brings it back.
    if (form.outerWindow()->isMinimized())
        form.outerWindow()->showNormal();
    const QString picture = name + '-' + appl.taal;
    int pictures = 0;
    for (Control* control : form.controls()) {
        auto* page = dynamic_cast<tmqframepage*>(control);
        if (page && driver.isVisible(page->name()) && !holdsPages(*page)) {
            page->show();
            driver.snapshot(picture + '-' + QString::number(++pictures));
            EXPECT_EQ(clippedTexts(*form.window()), QStringList()) << "On page " << qPrintable(page->caption());
            EXPECT_EQ(sideways(form), QStringList()) << "On page " << qPrintable(page->caption());
        }
    }
    if (pictures == 0) {
        driver.snapshot(picture);
        EXPECT_EQ(clippedTexts(*form.window()), QStringList());
        EXPECT_EQ(sideways(form), QStringList());
    }
    checkCaptions(form);
    EXPECT_EQ(takeUntranslated(), QStringList()) << "These have no French text in data/translations";
    if (appl.taal == "F") {
        for (tmqform* shown : FormManager::instance().forms())
            EXPECT_EQ(shownInDutch(*shown), QStringList()) << "Dutch in the French program";
        // What the look for Dutch asked for is no text of the form.
        takeUntranslated();
    }
    // A kiosk fills a touch screen of its own.
    if (!form.outerWindow()->isFullScreen())
        EXPECT_EQ(SmallScreen::current()->outOfReach(form), QStringList()) << qPrintable(besideTheDock());
}

} // namespace quendral
