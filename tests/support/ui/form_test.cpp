/*
 * Sets up the form layer for a test and takes it down again. Forms that the test opens are kept
 * until its end, and dialogs are handed to runDialog, which plays the scripts queued by onDialog
 * in that order. A dialog without its script, or a script without its dialog, fails the test.
 */
#include "support/ui/form_test.h"

#include "platform/base/text.h"
#include "support/ui/small_screen.h"
#include "ui/register_ui.h"
#include "ui/style/style.h"

namespace quendral {
namespace {

/// The off-screen platform remarks on every window that it cannot raise or resize.
void dropPlatformRemarks(QtMsgType, const QMessageLogContext&, const QString& text)
{
    // This handler replaces Qt's own, so the other messages have to be written out here or they
    // would be lost.
    if (!text.startsWith("This plugin does not support"))
        std::cerr << qPrintable(text) << '\n';
}

} // namespace

FormTest::FormTest(ShippedRows rows, Engine engine)
    : DossierTest(rows, engine), m_previousOpener(setFormOpener(nullptr))
{
    qInstallMessageHandler(dropPlatformRemarks);
    applyStyle();
    registerUi();
    setModalStandIn([this](tmqform& dialog) { runDialog(dialog); });
}

FormTest::~FormTest()
{
    closeAllForms();
    m_opened.clear();
    for (const auto& [name, script] : m_scripts)
        ADD_FAILURE() << "The dialog " << qPrintable(name) << " never opened";
    setModalStandIn({});
    clearFormRegistry();
    setFormOpener(m_previousOpener);
}

void FormTest::standIn(const FormRef& name, FormMaker make)
{
    if (isFormRegistered(name))
        replaceForm(name, std::move(make));
    else
        registerForm(name, std::move(make));
}

FormDriver FormTest::open(const QString& name, const FormArguments& arguments)
{
    return open(createForm(FormRef::fromData(name)), arguments);
}

FormDriver FormTest::open(std::unique_ptr<tmqform> form, const FormArguments& arguments)
{
    // The fixture owns the form, so the pointer in the FormDriver outlives the call.
    tmqform& kept = *m_opened.emplace_back(std::move(form));
    showWithoutWaiting(kept, arguments);
    QCoreApplication::processEvents();
    return FormDriver(kept);
}

FormDriver FormTest::opened(const QString& name) const
{
    tmqform* form = findOpenForm(FormRef::fromData(name));
    return form ? FormDriver(*form) : FormDriver();
}

void FormTest::onDialog(const QString& name, Script script)
{
    m_scripts.emplace_back(name, std::move(script));
}

void FormTest::runDialog(tmqform& dialog)
{
    if (m_scripts.empty() || !sameName(m_scripts.front().first, dialog.name())) {
        ADD_FAILURE() << "The dialog " << qPrintable(dialog.name()) << " was not expected";
        return;
    }
    // Taken off the queue before it runs: a script may open a further dialog, which must find its
    // own script in front.
    const Script script = std::move(m_scripts.front().second);
    m_scripts.pop_front();
    QCoreApplication::processEvents();
    if (const SmallScreen* screen = SmallScreen::current())
        EXPECT_EQ(screen->outOfReach(dialog), QStringList()) << "The dialog " << qPrintable(dialog.name());
    try {
        script(FormDriver(dialog));
        EXPECT_FALSE(dialog.isOpen()) << "The script left " << qPrintable(dialog.name()) << " open";
    } catch (const std::exception& error) {
        // Exceptions stop here as test failures, because Qt does not support throwing through its
        // event handling.
        ADD_FAILURE() << "In the dialog " << qPrintable(dialog.name()) << ": " << error.what();
    }
}

} // namespace quendral
