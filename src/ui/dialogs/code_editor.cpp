/*
 * Edits one script file as text: `initvar` reads it into `m_code`, the memo changes that, and
 * `store` writes it back.
 */
#include "ui/dialogs/code_editor.h"

#include "platform/base/error.h"
#include "platform/base/files.h"

#include <QDir>

namespace quendral {

tmqcodeeditor::tmqcodeeditor()
    : SmallDialog("tmqcodeeditor", "Code editor", {.modal = true, .preferredSize = {760, 480}})
{
}

Layout tmqcodeeditor::layout()
{
    return Column{memo("", m_code).named("edCode").lines(0).monospaced().allowTabs(), okCancel([this] { store(); })};
}

bool tmqcodeeditor::initvar()
{
    filename = parameter(1).text();
    if (QFile::exists(filename))
        m_code = readTextFile(filename).remove(u'\r');
    // A missing file is accepted and starts as empty text, but a missing folder gives false.
    return QFileInfo(filename).dir().exists();
}

void tmqcodeeditor::store() const
{
    // Text of white space alone counts as empty and deletes the file.
    if (const QString code = m_code.trimmed(); !code.isEmpty())
        replaceFile(filename, code.toUtf8());
    else if (QFile file(filename); file.exists() && !file.remove())
        throw FileError(filename, file.errorString());
}

} // namespace quendral
