/*
 * Gives the lanes two ways to reach the operator without stopping: a question whose answer is
 * polled, and an error box. askAboutWeights picks the form and wraps it in a FormQuestion, which
 * owns it and shows it at once; tellOperator queues a LaneMessage for the event loop.
 */
#include "stations/windows/cycle_windows.h"

#include "platform/base/log.h"
#include "ui/dialogs/small_dialogs.h"
#include "ui/form/form_registry.h"
#include "ui/style/style.h"
#include "weighing/form_names.h"
#include "weighing/screen/dialogs/small_dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace quendral {
namespace {

class FormQuestion final : public OperatorQuestion {
public:
    // The value that counts as agreement is passed in because the forms used here report it
    // differently: one with the text JA, the other with true.
    FormQuestion(std::unique_ptr<tmqform> form, FormArguments arguments, Value yes)
        : m_form(std::move(form)), m_yes(std::move(yes))
    {
        showWithoutWaiting(*m_form, std::move(arguments));
    }

    std::optional<bool> answer() const override
    {
        // No value means that the form is still open, so the caller must ask again. Once it is
        // closed, a result other than m_yes counts as no.
        return m_form->isOpen() ? std::nullopt : std::optional(m_form->result() == m_yes);
    }

private:
    std::unique_ptr<tmqform> m_form;
    Value m_yes;
};

/// A message box of the lanes, which holds up none of them.
class LaneMessage final : public SmallDialog {
public:
    explicit LaneMessage(QString text)
        : SmallDialog("tmqlanemessage", "TMQ", {.modal = false, .LoadProperties = false, .preferredSize = {440, 0}}),
          m_text(std::move(text))
    {
    }

    const QString& text() const { return m_text; }

private:
    Layout layout() override
    {
        auto* icon = new QLabel;
        icon->setPixmap(themeIcon("dialog-error").pixmap(48));
        return Column{Across{custom(icon).named("icon"), label(m_text).wrap().named("lblText")},
                      Buttons{okButton().byDefault()}};
    }

    QString m_text;
};

} // namespace

void tellOperator(const QString& text)
{
    // Once the tick, or the start of the station, that says it is over.
    QTimer::singleShot(0, qApp, [text] {
        // Compares with the boxes open when the queued call runs, not when it was posted. The text
        // is captured by value, as the caller's string may be gone by then.
        for (const tmqform* open : openForms())
            if (const auto* shown = dynamic_cast<const LaneMessage*>(open); shown && shown->text() == text)
                return;
        guarded([&] { showForm(std::make_unique<LaneMessage>(text)); });
    });
}

std::unique_ptr<OperatorQuestion> askAboutWeights(const WeightQuestion& question)
{
    const LoadWeights &weighed = question.weighed, &maximum = question.maximum;
    // With an overload text the weight confirmation is skipped, and the question's id and info
    // lines are not used.
    if (!question.overload.isEmpty()) {
        const FormArguments arguments{question.overload, weighed.gross, weighed.tare,
                                      weighed.net,       maximum.gross, maximum.net};
        return std::make_unique<FormQuestion>(createForm(forms::overladen), arguments, "JA");
    }
    using Form = tmqweegauto_controlegewichten;
    const auto shown = [](const LoadWeights& load) { return Form::Weights{load.gross, load.tare, load.net}; };
    auto form = std::make_unique<Form>(question.id, question.info1, question.info2, shown(weighed), shown(maximum));
    return std::make_unique<FormQuestion>(std::move(form), FormArguments(), true);
}

} // namespace quendral
