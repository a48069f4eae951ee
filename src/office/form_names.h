#pragma once

#include "platform/base/form_ref.h"

// The forms that this module registers, by the names under which they are opened.

namespace quendral::forms {

/// The import and export definitions of a table: table, key field, key index, counter, definition.
inline const FormRef tmqimportexport{"tmqImportExport"};
/// Chooses a weighing variable for an export line; returns its name.
inline const FormRef tmqimportexportweegvar{"tmqimportexportweegvar"};
/// Runs the export definitions; with true, unattended those that are proposed.
inline const FormRef export_{"export"};
/// Runs the imports of the tables; with true, unattended those that are proposed.
inline const FormRef tmqimport{"tmqimport"};
/// The standard letters that a text box can take its text from (brieven: letters).
inline const FormRef brieven{"brieven"};
/// "Definitie exportvelden": the merge fields of a letter form. Arguments: the form's object name; empty to define
/// them, "select" to pick one (result: "[name]"), or a data source's name to choose its fields; a description filter.
inline const FormRef expdefvld{"expdefvld"};
/// "Bestandsnaam": the name of a stored letter. Argument: the name proposed. Result: the name, empty when cancelled.
inline const FormRef word_filename{"word_filename"};
/// "Automation variables" and "Definitie Word rapporten": the variables and the Word documents of a list of a print
/// dialog. Arguments: the form's name and the list's number.
inline const FormRef tmqautoexp{"tmqautoexp"};
inline const FormRef tmqautodocs{"tmqautodocs"};
/// Searches the Word documents of the letter forms; returns a document code.
inline const FormRef wrddossierauto_brieven_search{"wrddossierauto_brieven_search"};
/// Where a mail merge goes and what kind of document it makes.
inline const FormRef tmqbrievenoutput{"tmqbrievenoutput"};

/// "Automatisch taken": the scheduled import and export runs (taken: tasks), and their search.
inline const FormRef taken{"taken"};
inline const FormRef taken_search{"taken_search"};

/// "Berichten beheer", the message window that every program with the message server keeps, hidden until needed.
inline const FormRef messageserver{"messageserver"};
/// "Verstuur een bericht": a message to a user or to all. Arguments: the addressee and the subject.
inline const FormRef tmqberichtenstuur{"tmqberichtenstuur"};
/// "Systeemberichten": finds the running programs, or sends them an urgent text or the order to close.
inline const FormRef tmqberichtensysteem{"tmqberichtensysteem"};

/// "Downloaden upgrade": fetches the update package from the update server.
inline const FormRef tmqdownload{"tmqdownload"};
/// "Versturen Sms-bericht". Arguments: the vehicle plate, the customer's name and code, each may be empty.
inline const FormRef tmqformsms{"tmqformsms"};
/// The standard texts of SMS messages, and their search.
inline const FormRef sms_standaardboodschappen{"sms_standaardboodschappen"};
inline const FormRef sms_standaardboodschappen_search{"sms_standaardboodschappen_search"};

/// Pickers of a customer's e-mail addresses and of its contact persons; each returns those ticked, joined by ";".
/// Argument: the customer's code.
inline const FormRef tmqklant_email_select{"tmqklant_email_select"};
inline const FormRef tmqklant_kontact_select{"tmqklant_kontact_select"};

/// The mail window, in which the user checks a mail before it goes.
inline const FormRef sendmail{"sendmail"};

// Dialogs that forms make themselves and do not register. Their names carry their rights, translations and stored
// properties.
/// Asks for the file that a letter is merged from.
inline const FormRef tmqaskfile{"tmqaskfile"};
/// Prints the merge fields of a letter form.
inline const FormRef prtexpvld{"prtexpvld"};
/// The merge fields of one data source of a letter form.
inline const FormRef expdefdet{"expdefdet"};
/// The letters that the claims platform's events propose.
inline const FormRef tmqautoeventselect{"tmqautoeventselect"};
/// The reminder letters that are due.
inline const FormRef tmqherinneringen{"tmqherinneringen"};
/// One line of an export definition.
inline const FormRef tmqimportexportdetails{"tmqimportexportdetails"};
/// One line of an import definition.
inline const FormRef tmqimportdetails{"tmqimportdetails"};
/// Runs an FTP job.
inline const FormRef ftpconnect{"ftpconnect"};
/// Where a mail merge goes.
inline const FormRef tmqofficeautomation_merge_options{"tmqofficeautomation_merge_options"};
/// The properties of a document that is made.
inline const FormRef tmqofficeautomation_file_properties{"tmqofficeautomation_file_properties"};

} // namespace quendral::forms
