#pragma once

#include "lib/settings/series.h"
#include "platform/base/value.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace quendral {

struct Weeg;

/// One of the firms that share the installation, with the codes of its own counters and journals.
struct Firm {
    QString name;
    int number = 0;
    QString weeg_code;    ///< counter of weighing numbers
    QString factuur_code; ///< counter of invoices
    QString klant_code;   ///< counter of customers
    QString dagboek_fak;  ///< journal of invoices
    QString kn_code;      ///< counter of credit notes
    QString dagboek_kn;   ///< journal of credit notes
    QString grondav_code; ///< counter of incoming soil
    QString grondaf_code; ///< counter of outgoing soil
    QString code;         ///< the number in six digits
};

/// The log-in modes.
enum class LogType { Normal = 1, Repair = 2, RereadUpdate = 3, Pack = 4, Exclusive = 5 };

/// The status lines on the main window.
enum class ScreenLine { Automatic = 1, TagInfo = 2 };

/// An export of the weighings that a filter selects.
struct WeighingExport {
    QString definition; ///< code of the export definition
    QString filter;     ///< an expression over `weeg`
    QString address;    ///< where the file is mailed; empty for no mail
    QString title;
    bool markExported = false; ///< sets `wg_transfer` on what is exported
    bool quiet = false;
    QString subject; ///< `wf_subject` of the stored filter
    QString body;    ///< its `wf_body`
};

/// The mail of a stored filter's file: its subject with the title in brackets, its text or else the title.
struct FileMail;
FileMail filterMail(const WeighingExport& request, const QString& file);

/// The running program: its switches and folders, who is logged in, and what its windows tell each other.
struct tmqApplicatieDos {
    // The product
    QString progname;             ///< the program's file name, which selects customer variants
    bool trevinox = true;         ///< this is the weighing product
    bool tolvenix = false;        ///< variants of the body-shop package
    bool fact = false;            ///< variants of the invoicing package
    bool boek = false;            ///< variants of the accounting package
    QString menu;                 ///< the main menu
    QString usermenu;             ///< the edition's menu
    bool repair = true;           ///< offer a repair after an unclean exit
    bool userproperties = true;   ///< settings are kept per user and per workstation
    bool newmessagebox = false;   ///< Dsp_Message uses the program's own form
    bool tooltips = true;         ///< data forms show tool tips
    bool bevcre = true;           ///< ask before creating a code that does not exist yet
    int verplichtcolor = 8454016; ///< background of mandatory fields
    bool messageserver = false;
    bool beheerbar_show = false; ///< show the master-data toolbar
    bool speedup = false;        ///< grids do not highlight the active row
    bool geengrc = false;        ///< work without article groups
    bool xpstyle = false;
    bool autorestart = false;

    // Outside services
    QString sql_connectionstring;        ///< of the document archive
    QString sql_connectionstringpelidor; ///< of the older archive
    QString web_smtpserver;
    QString web_emailfrom;
    QString voorraad_dossiers;      ///< the dossiers that share a central stock
    QString voorraad_dossier_stock; ///< the one that keeps it

    // Folders and workstation
    QString exedir;  ///< the program folder
    QString dossier; ///< such as "BASE.DOS"
    QString progdir; ///< the open dossier's folder; see path()
    QString tempdir; ///< ends with a separator
    QString datapath;
    QString defdir;
    QString fotos_path;
    QString archief_path;
    QString word_path;
    QString template_path_word;
    QString template_path_melkorp;
    QString messagedossier; ///< the dossier that carries the messages between workstations
    QString machine;        ///< at most 15 characters; the key of all that is kept per workstation
    QString system_point;   ///< the workstation's decimal separator

    // The user
    QString user; ///< initials
    QString username;
    QString usergrp;
    QString taal = "N";  ///< language: N, F, E or D
    bool taaldb = false; ///< the languages come from their table
    bool tmq = false;    ///< the maker's service log-in, which skips permissions
    bool design = false; ///< a built-in log-in for editing properties or translations
    bool permissions = false;
    bool advancedaccess = false;
    bool allowdelconweeg = false; ///< may delete weighings in the consultation
    bool alloweditweight = false;
    bool allowimportexport = false;
    bool allowpropchange = false;
    bool loadproperties = false;
    bool allproperties = false;
    bool vertaal = false; ///< a right click edits a translation
    bool vertaal_setup = false;
    bool createtranslation = false;
    bool vertaal_database = false; ///< this installation maintains the standard translations

    // Log-in and shutdown
    QString login_name; ///< what tmq.ini proposes to the log-in dialog
    LogType logtype = LogType::Normal;
    bool loginok = false;
    bool login_loggedin = false;
    bool login_exclusive = false;
    QString logfile_file; ///< the Id file that shows this copy to the other workstations
    QString startup_time; ///< "08:30"
    int openscreens = 0;  ///< open forms that keep the program from ending
    int lasterror = 0;
    bool debug = false;
    bool log = false; ///< log the communication

    // Devices
    bool restartcomm = false;
    bool closetouchdsp = false;
    bool stoptimers = false;
    bool sim = false;              ///< weights come from `gewicht`
    bool simbadge = false;         ///< badge codes come from `badge`
    Series<bool, 9> settimeoutin;  ///< per indicator: start the time-out of the entry light
    Series<bool, 9> settimeoutuit; ///< and of the exit light
    int horpos = 0;                ///< the top of the next device window
    Decimal gewicht;
    Decimal lastnetto;
    QString badge;
    bool errorshown = false; ///< a text stands on an indicator's error line
    bool winsockerror = false;
    QStringList morsenhove_badge_list; ///< the badges waiting at the silo loader, oldest first
    QString file_weeg_register_status; ///< the change markers of the weighing network
    QString file_weeg_gewicht_status;
    QString file_weeg_commando_status;

    // Printing
    int copies = 0;
    int van = 0; ///< first page
    int tot = 0; ///< last page
    int totpages = 0;
    QString printer;
    int ladenr = 0; ///< paper tray
    QString lade;
    int printcopy = 0; ///< the copy of a ticket that is being printed
    QString printfilter;
    bool print_melding_tonen = true; ///< report printer errors
    bool modifyreport = false;
    QString quendral_lijsten_filter_periode; ///< the period printed on weighing lists

    // Handed from one form to another
    Value buffer1;
    Value buffer2;
    Date consultatie_filter_van; ///< the period and products last consulted
    Date consultatie_filter_tot;
    QString consultatie_filter_produkt1;
    QString consultatie_filter_produkt2;

    // Read from the dossier
    QList<Firm> tFirma;
    int firma_count = 0;                          ///< 0 when `tFirma` holds the two default firms
    Series<QString, 128> tIntresses;              ///< the names of the customer interests
    Series<Series<Decimal, 11>, 10> kortmatrix;   ///< the discount matrix, by row and column
    QList<std::pair<QString, QString>> tVediZizu; ///< packaging-waste variables: name and expression

    // The texts of the status lines
    QString lblautomessage;
    QString lbltaginfo;

    /// A file or folder of the open dossier, matched in any letter case: `path("Export/expweeg.lua")`.
    QString path(const QString& name) const;
    /// The firm of that number; a blank one when there is none.
    Firm firm(int number) const;
    /// The firm whose own counter of invoices ("F") or credit notes ("K") is `counter`.
    std::optional<Firm> firmWithCounter(const QString& kind, const QString& counter) const;

    /// Finds the program folder and the temporary folder, and clears that of work files.
    void Init();
    /// Init() in two: the program finds the folders first, and clears the temporary one once its dossier is being
    /// opened.
    void findFolders();
    void clearWorkFiles() const;
    /// Applies tmq.ini of the program folder, then the user's own unless this is the invoicing package; names the
    /// workstation and the message dossier.
    void readini();
    /// readini() in two: the files, which name the dossier, and then what the system names.
    void readIniFiles();
    void completeFromSystem();
    /// Chooses the user's own temporary folder and clears it of work files. The path ends with a separator.
    static QString maketempdir();
    /// Makes the dossier's folder the current one again; true when it had moved.
    bool restoredefault() const;

    /// A small text that is kept per workstation and object, such as a column's width; "-1" when there is none.
    static QString userproperty_read(const QString& property, const QString& object);
    static void userproperty_write(const QString& property, const QString& value, const QString& object);

    /// At the end of start-up: reads the packaging-waste variables and binds the hot key for their definitions.
    void startupdos();
    /// At the start of the main loop: the firms, the lists in the user's language, the scheduled events, the status
    /// lines and the paths of the weighing network.
    void initdos();
    /// Sets a status line. The automatic one takes a translation code or a plain text, and adds the time and `info`.
    void set_screen_label(ScreenLine line, const QString& text, const QString& info = {});

    /// Copies a weighing of the buffer `weeg2` into `weeg` and marks it as transferred, in one transaction. A code or
    /// number that is taken is replaced, also in `weighing`; if that is a row of the buffer, it is stored too.
    /// False, with a notice and `weighing` untouched, when nothing was copied.
    static bool insert_weeg(Weeg& weighing);
    /// Exports weighings and mails the file. Returns the file's text, "Error" or "No Result".
    static QString weeg_exportfilter(const WeighingExport& request);

    /// Ends the program, unless screens are open.
    static void Destroy();
    /// Back to how the program starts; stops the scheduled events.
    void reset();
};

extern tmqApplicatieDos appl;

/// The machine and the user of the operating system: "WEEGBRUG1 # jan".
QString networkIdentity();

/// "Firm name"; empty for 0 or an unknown number.
QString FirmaNaam(int number);

} // namespace quendral
