#include "app/maintenance/maintenance.h"
#include "platform/base/files.h"
#include "ui/dialogs/small_dialogs.h"

#include <QPlainTextEdit>

namespace quendral {
namespace {

/// A weighbridge PC need not have an editor, so the program shows its logs itself.
class TextFileForm final : public SmallDialog {
public:
    explicit TextFileForm(QString path)
        : SmallDialog("text_file", "Log", {.modal = true, .LoadProperties = false, .preferredSize = {860, 520}}),
          m_path(std::move(path))
    {
    }

private:
    Layout layout() override
    {
        constexpr int mostCharacters = 200'000;
        m_text = readTextFile(m_path).right(mostCharacters).remove(u'\r');
        return Column{memo("", m_text).lines(0).monospaced().readOnly().named("text"),
                      Buttons{button("Sluiten", [this] { nvexit(); }).cancels()}};
    }

    bool initvar() override
    {
        setTitle(m_path);
        return true;
    }

    void presented() override { window()->findChild<QPlainTextEdit*>()->moveCursor(QTextCursor::End); }

    QString m_path;
    QString m_text;
};

} // namespace

void showTextFile(const QString& path)
{
    TextFileForm form(path);
    runModal(form);
}

} // namespace quendral
