#include "ui/form/form_registry.h"

#include "lib/translation/translation.h"
#include "platform/base/text.h"
#include "ui/form/form_manager.h"
#include "ui/form/unknown_form.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>

namespace quendral {
namespace {

std::map<QString, FormEntry>& registry()
{
    static std::map<QString, FormEntry> entries;
    return entries;
}

QString keyOf(const QString& name)
{
    return name.trimmed().toLower();
}

class RegistryOpener final : public FormOpener {
    void open(const QString& name, const FormArguments& arguments) override { showForm(createForm(name), arguments); }

    Value run(const QString& name, const FormArguments& arguments) override
    {
        const auto form = createForm(name);
        runModal(*form, arguments);
        return form->result;
    }

    bool activate(const QString& name) override
    {
        tmqform* form = findOpenForm(name);
        if (form)
            form->activate();
        return form;
    }

    bool closeIfBrowsing(const QString& name) override
    {
        tmqform* form = findOpenForm(name);
        if (!form || form->status != FormStatus::Browse)
            return false;
        form->nvexit();
        return true;
    }

    void goTo(const QString& name, const QString& code, bool edit) override
    {
        if (tmqform* form = findOpenForm(name))
            form->perform([&] { form->goTo(code, edit); });
    }
};

} // namespace

void registerForm(const QString& name, FormMaker make, FormArguments sampleArguments)
{
    registry()[keyOf(name)] = {keyOf(name), std::move(make), std::move(sampleArguments)};
}

bool isFormRegistered(const QString& name)
{
    return registry().contains(keyOf(name));
}

std::vector<FormEntry> registeredForms()
{
    std::vector<FormEntry> entries;
    for (const auto& [name, entry] : registry())
        entries.push_back(entry);
    return entries;
}

void clearFormRegistry()
{
    registry().clear();
}

std::unique_ptr<tmqform> createForm(const QString& name)
{
    const auto entry = registry().find(keyOf(name));
    if (entry == registry().end())
        throw UnknownFormError(translated("Het scherm %1 bestaat niet.").arg(name));
    auto form = entry->second.make();
    form->name = entry->second.name;
    return form;
}

FormOpener& registryOpener()
{
    static RegistryOpener opener;
    return opener;
}

bool runModal(tmqform& form, FormArguments arguments)
{
    return FormManager::instance().runModal(form, std::move(arguments));
}

tmqform* showForm(std::unique_ptr<tmqform> form, FormArguments arguments)
{
    return FormManager::instance().show(std::move(form), std::move(arguments));
}

bool showWithoutWaiting(tmqform& form, FormArguments arguments)
{
    return FormManager::instance().showWithoutWaiting(form, std::move(arguments));
}

std::vector<tmqform*> openForms()
{
    return FormManager::instance().forms();
}

tmqform* findOpenForm(const QString& name)
{
    const auto forms = openForms();
    const auto found = std::ranges::find_if(forms, [&](const tmqform* form) {
        return sameName(form->name, name) || (!name.isEmpty() && sameName(form->windowName, name));
    });
    return found == forms.end() ? nullptr : *found;
}

tmqform* activeForm()
{
    return FormManager::instance().active();
}

void closeAllForms()
{
    FormManager::instance().closeAll();
}

void watchActiveForm(QObject* owner, Action notify)
{
    FormManager::instance().watch(owner, std::move(notify));
}

void setFormHost(QMdiArea* host)
{
    FormManager::instance().setHost(host);
}

QSize roomForForms()
{
    const QMdiArea* host = FormManager::instance().host();
    return host ? host->size() : QGuiApplication::primaryScreen()->availableSize();
}

void setModalStandIn(std::function<void(tmqform&)> standIn)
{
    FormManager::instance().modalStandIn = std::move(standIn);
}

} // namespace quendral
