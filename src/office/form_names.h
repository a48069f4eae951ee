#pragma once

#include "platform/base/form_ref.h"

// The forms that this module registers, by the names under which they are opened.

namespace quendral::forms {

/// The import and export definitions of a table: table, key field, key index, counter, definition.
inline constexpr FormRef tmqimportexport{u"tmqImportExport"};
/// Chooses a weighing variable for an export line; returns its name.
inline constexpr FormRef tmqimportexportweegvar{u"tmqimportexportweegvar"};
/// Runs the export definitions; with true, unattended those that are proposed.
inline constexpr FormRef export_{u"export"};
/// Runs the imports of the tables; with true, unattended those that are proposed.
inline constexpr FormRef tmqimport{u"tmqimport"};
/// The standard letters that a text box can take its text from (brieven: letters).
inline constexpr FormRef brieven{u"brieven"};
/// "Definitie exportvelden": the merge fields of a letter form. Arguments: the form's object name; empty to define
/// them, "select" to pick one (result: "[name]"), or a data source's name to choose its fields; a description filter.
inline constexpr FormRef expdefvld{u"expdefvld"};
/// "Bestandsnaam": the name of a stored letter. Argument: the name proposed. Result: the name, empty when cancelled.
inline constexpr FormRef word_filename{u"word_filename"};
/// "Automation variables" and "Definitie Word rapporten": the variables and the Word documents of a list of a print
/// dialog. Arguments: the form's name and the list's number.
inline constexpr FormRef tmqautoexp{u"tmqautoexp"};
inline constexpr FormRef tmqautodocs{u"tmqautodocs"};
/// Searches the Word documents of the letter forms; returns a document code.
inline constexpr FormRef wrddossierauto_brieven_search{u"wrddossierauto_brieven_search"};
/// Where a mail merge goes and what kind of document it makes.
inline constexpr FormRef tmqbrievenoutput{u"tmqbrievenoutput"};

/// "Automatisch taken": the scheduled import and export runs (taken: tasks), and their search.
inline constexpr FormRef taken{u"taken"};
inline constexpr FormRef taken_search{u"taken_search"};

/// "Berichten beheer", the message window that every program with the message server keeps, hidden until needed.
inline constexpr FormRef messageserver{u"messageserver"};
/// "Verstuur een bericht": a message to a user or to all. Arguments: the addressee and the subject.
inline constexpr FormRef tmqberichtenstuur{u"tmqberichtenstuur"};
/// "Systeemberichten": finds the running programs, or sends them an urgent text or the order to close.
inline constexpr FormRef tmqberichtensysteem{u"tmqberichtensysteem"};

/// "Downloaden upgrade": fetches the update package from the update server.
inline constexpr FormRef tmqdownload{u"tmqdownload"};
/// "Versturen Sms-bericht". Arguments: the vehicle plate, the customer's name and code, each may be empty.
inline constexpr FormRef tmqformsms{u"tmqformsms"};
/// The standard texts of SMS messages, and their search.
inline constexpr FormRef sms_standaardboodschappen{u"sms_standaardboodschappen"};
inline constexpr FormRef sms_standaardboodschappen_search{u"sms_standaardboodschappen_search"};

/// Pickers of a customer's e-mail addresses and of its contact persons; each returns those ticked, joined by ";".
/// Argument: the customer's code.
inline constexpr FormRef tmqklant_email_select{u"tmqklant_email_select"};
inline constexpr FormRef tmqklant_kontact_select{u"tmqklant_kontact_select"};

/// The mail window, in which the user checks a mail before it goes.
inline constexpr FormRef sendmail{u"sendmail"};

// Dialogs that forms make themselves and do not register. Their names carry their rights, translations and stored
// properties.
/// Asks for the file that a letter is merged from.
inline constexpr FormRef tmqaskfile{u"tmqaskfile"};
/// Prints the merge fields of a letter form.
inline constexpr FormRef prtexpvld{u"prtexpvld"};
/// The merge fields of one data source of a letter form.
inline constexpr FormRef expdefdet{u"expdefdet"};
/// The letters that the claims platform's events propose.
inline constexpr FormRef tmqautoeventselect{u"tmqautoeventselect"};
/// The reminder letters that are due.
inline constexpr FormRef tmqherinneringen{u"tmqherinneringen"};
/// One line of an export definition.
inline constexpr FormRef tmqimportexportdetails{u"tmqimportexportdetails"};
/// One line of an import definition.
inline constexpr FormRef tmqimportdetails{u"tmqimportdetails"};
/// Runs an FTP job.
inline constexpr FormRef ftpconnect{u"ftpconnect"};
/// Where a mail merge goes.
inline constexpr FormRef tmqofficeautomation_merge_options{u"tmqofficeautomation_merge_options"};
/// The properties of a document that is made.
inline constexpr FormRef tmqofficeautomation_file_properties{u"tmqofficeautomation_file_properties"};

} // namespace quendral::forms
