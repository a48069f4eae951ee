#pragma once

#include "platform/report/pages/document.h"

#include <QStringList>

namespace quendral {

/// The texts of a printed document that stand in Dutch although it was printed in another language and they have a
/// text in it: the phrases that data/translations translates, and the descriptions of the code tables that keep one
/// per language (terms of payment and delivery, VAT codes, sales units). Each comes with the text that it should have
/// been. A document for a French customer expects this to be empty.
QStringList dutchLeftIn(const ReportDocument& document, QChar taal = u'F');
/// The same for a list of the program in its language, which shows a record's price unit by its code, such as "TON":
/// that is no name of a sales unit.
QStringList dutchLeftInList(const ReportDocument& document, QChar taal);

} // namespace quendral
