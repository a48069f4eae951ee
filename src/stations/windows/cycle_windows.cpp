#include "stations/windows/cycle_windows.h"

#include "ui/form/form_registry.h"
#include "weighing/form_names.h"
#include "weighing/screen/dialogs/small_dialogs.h"

namespace quendral {
namespace {

class FormQuestion final : public OperatorQuestion {
public:
    FormQuestion(std::unique_ptr<tmqform> form, FormArguments arguments, Value yes)
        : m_form(std::move(form)), m_yes(std::move(yes))
    {
        showWithoutWaiting(*m_form, std::move(arguments));
    }

    std::optional<bool> answer() const override
    {
        return m_form->isOpen() ? std::nullopt : std::optional(m_form->result() == m_yes);
    }

private:
    std::unique_ptr<tmqform> m_form;
    Value m_yes;
};

} // namespace

std::unique_ptr<OperatorQuestion> askAboutWeights(const WeightQuestion& question)
{
    const LoadWeights &weighed = question.weighed, &maximum = question.maximum;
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
