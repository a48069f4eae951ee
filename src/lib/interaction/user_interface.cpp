#include "lib/interaction/user_interface.h"

#include "platform/base/log.h"

#include <utility>

namespace quendral {
namespace {

/// Stands in when there is no screen, as in the command-line tools.
class Unattended final : public UserInterface {
    struct NoView final : ProgressView {
        // Reports no cancel, so that Progress::step() lets unattended work run to its end.
        bool show(const QString&, qint64, qint64) override { return true; }
    };

    Answer message(const QString& text, MessageKind kind, const QString&) override
    {
        // Goes to the error log whatever the kind, Information included.
        logError(text);
        // QuestionYes is the exception, as its default is Yes: nobody is there to agree, so
        // confirm() gets false.
        return kind == MessageKind::QuestionYes ? Answer::No : defaultAnswer(kind);
    }

    void notice(const QString& text, std::chrono::milliseconds) override { logInfo(text); }
    void status(const QString&) override {}
    void trouble(const QString&, const QString&) override {}
    void beep(Beep) override {}
    std::unique_ptr<ProgressView> progress() override { return std::make_unique<NoView>(); }
    void addScreenLabel(const QString&, const ScreenLabel&) override {}
    // A null string, which askText() reads as a cancel.
    QString input(const QString&, const QString&, const QString&) override { return {}; }
    Date chooseDate(Date) override { return {}; }
    QStringList chooseFiles(const QString&, const QString&, const QStringList&, FileChoice, const QString&) override
    {
        return {};
    }
};

// Not owned; whoever sets it must keep it alive until it is replaced.
UserInterface* current = nullptr;

} // namespace

UserInterface& userInterface()
{
    static Unattended unattended;
    return current ? *current : unattended;
}

UserInterface* setUserInterface(UserInterface* interface)
{
    return std::exchange(current, interface);
}

} // namespace quendral
