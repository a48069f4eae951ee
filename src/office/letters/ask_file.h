#pragma once

#include "schema/autodocs.h"
#include "ui/forms.h"

#include <utility>
#include <vector>

namespace quendral {

/// What the letter form tells the definition dialog of itself.
struct DocumentDefinitionContext {
    /// The letter form's object name, whose merge fields the description can name.
    QString form;
    /// The folders whose Word templates a new document may start from; none when a definition is changed.
    QString firstTemplates, secondTemplates;
    /// The folder of the data source's documents.
    QString documentFolder;
    /// The letter form's print events, document types and list types: caption and code each.
    std::vector<std::pair<QString, QString>> events, documentTypes, listTypes;
};

/// "Documentgegevens": one document definition of a letter form, edited in a copy that Ok writes back. With template
/// folders it makes a new definition and chooses the template of its document.
class tmqaskfile final : public tmqform {
public:
    tmqaskfile(Autodocs& definition, DocumentDefinitionContext context);

    /// Whether Ok wrote the definition back.
    bool accepted = false;
    /// The template chosen for a new document: a path, or empty for an empty document.
    QString templatePath;

private:
    Layout layout() override;
    bool accept();
    void insertField();
    bool creating() const { return !m_context.firstTemplates.isEmpty() || !m_context.secondTemplates.isEmpty(); }

    Autodocs& m_definition;
    Autodocs r;
    DocumentDefinitionContext m_context;
    QString m_oldFile;
    QString m_template;
    Choices m_templates;
    tmqedit* m_description = nullptr;
};

} // namespace quendral
