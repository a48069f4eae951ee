#pragma once

#include <QStringList>

class QWidget;

namespace quendral {

class tmqform;

/// Every text that a window shows a person: its title, labels, buttons, group and tab titles, column headings, tool
/// tips and the entries of its menus. Only what is visible counts. The items of lists are left out: a list of codes
/// shows them in the language of its record, which is data.
QStringList shownTexts(const QWidget& window);

/// What an open form shows in Dutch, on any of its pages, although the program speaks `taal` and data/translations
/// has a text for it in that language: each with the text that it should have been.
QStringList shownInDutch(tmqform& form, QChar taal = u'F');
/// The same for texts that the program said, such as its messages and their titles, a line at a time.
QStringList inDutch(const QStringList& texts, QChar taal = u'F');
/// The same for a window that is no form, such as the program's main window with its menus and toolbars.
QStringList shownInDutch(const QWidget& window, QChar taal = u'F');

} // namespace quendral
