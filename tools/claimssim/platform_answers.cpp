#include "claimssim/platform_answers.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QThread>

#include <iostream>

namespace quendral {
namespace {

QString padded(const QString& text, int width)
{
    return text.left(width).leftJustified(width, u' ');
}

/// The message of Data.snd: what follows the job text, which ends where the message's first part begins.
QString messageOf(const QString& job)
{
    const qsizetype header = job.indexOf("@H@");
    if (header >= 0)
        return job.mid(header);
    const qsizetype action = job.indexOf("A@");
    if (action < 0)
        throw Error("Het bericht heeft geen actie");
    return job.mid(action);
}

/// Sets the lot number of winform.ini; a missing file is made.
void storeLot(const QString& folder, qint64 lot)
{
    const QString path = QDir(folder).filePath("winform.ini");
    QStringList lines = QFileInfo::exists(path) ? readLines(path) : QStringList{"[LOT]", "NUMBER=0"};
    bool inLot = true, done = false;
    for (QString& line : lines) {
        if (line.contains(u'[') && line.contains(u']'))
            inLot = line.toUpper().contains("[LOT]");
        else if (inLot && line.trimmed().toUpper().startsWith("NUMBER"))
            line = "NUMBER=" + QString::number(lot), done = true;
    }
    if (!done)
        lines << "[LOT]"
              << "NUMBER=" + QString::number(lot);
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    replaceFile(path, toWindows1252(lines.join("\r\n") + "\r\n"));
}

QString fieldOf(const std::vector<MessagePart>& parts, size_t from, const QString& code)
{
    for (size_t at = from + 1; at < parts.size() && parts[at].code != "A"; ++at)
        if (parts[at].code == code)
            return parts[at].value;
    return {};
}

/// The answer to one dossier message: its confirmation (9 S), its data record (9 R) in the blocks of the starter
/// definitions, and the platform's list about the message (99 L).
QString answerTo(const std::vector<MessagePart>& parts, size_t action)
{
    const QString key = parts[action + 1].value;
    const bool assigned = key.size() >= 7 && key.left(7).toLongLong() > 0 && key[0].isDigit();
    const QString kind = assigned ? QString("E") : key.left(1);
    const qint64 assignment = assigned ? key.left(7).toLongLong() : 2000000 + key.mid(1, 6).toLongLong();
    const QString number = QString::number(assignment).rightJustified(7, u'0');
    QString answer;
    answer += "  09S@HL@\r\n";
    answer += "INFORMEX  BEVESTIGING OPDRACHT\r\n";
    answer += "OPDRACHT " + number + " ONTVANGEN\r\n";
    answer += "SLEUTEL " + key + "\r\n";
    answer += "  09R@HL@\r\n";
    answer += " 01" + number + kind + "\r\n";
    answer += "02" + padded(fieldOf(parts, action, "E4"), 20) + "\r\n";
    answer += "03" + padded(fieldOf(parts, action, "A1"), 20) + "\r\n";
    answer += "04" + padded(fieldOf(parts, action, "B1"), 40) + "\r\n";
    answer += "  99L@HL@\r\n";
    answer += "INF504 BERICHT " + number + " VERWERKT\r\n";
    answer += "\fPAGINA 2\r\n";
    return answer;
}

/// The answer to one project message: its confirmation (9 S) and its data record (9 R), which names the project when
/// the key did, and the platform's list about the message (99 L).
QString projectAnswerTo(const std::vector<MessagePart>& parts, size_t action, const QString& today)
{
    const QString key = parts[action + 1].value;
    const bool ownCode = key.startsWith(u'D');
    const qint64 assignment = ownCode ? 2000000 + key.mid(1, 6).toLongLong() : key.left(7).toLongLong();
    const QString number = QString::number(assignment).rightJustified(7, u'0');
    QString answer;
    answer += "  09S@HL@\r\n";
    answer += "INFORMEX  BEVESTIGING OPDRACHT\r\n";
    answer += "OPDRACHT " + number + " ONTVANGEN\r\n";
    answer += "SLEUTEL " + key + "\r\n";
    answer += "  09R@HL@\r\n";
    answer += " 01" + number + "  " + today + "\r\n";
    answer += "03" + padded(fieldOf(parts, action, "A1"), 20) + "\r\n";
    if (ownCode)
        answer += "06" + QString(49, u' ') + padded(key.mid(1, 6), 14) + "\r\n";
    answer += "  99L@HL@\r\n";
    answer += "INF504 BERICHT " + number + " VERWERKT\r\n";
    answer += "\fPAGINA 2\r\n";
    return answer;
}

/// The platform's mailbox holds one new assignment, which concerns no project yet.
QString mailboxAnswer(const QString& today)
{
    QString answer;
    answer += "  09S@HL@\r\n";
    answer += "INFORMEX  NIEUWE OPDRACHT\r\n";
    answer += "OPDRACHT 3000001\r\n";
    answer += "VAN DE POSTBUS\r\n";
    answer += "VAN HET PLATFORM\r\n";
    answer += "  09R@HL@\r\n";
    answer += " 013000001  " + today + "\r\n";
    answer += "03" + padded("1-NEW-001", 20) + "\r\n";
    return answer;
}

QString companiesAnswer()
{
    return "  99L@HL@\r\nLIJST MAATSCHAPPIJEN\r\n0101 VERZEKERING NOORD\r\n0102 VERZEKERING ZUID\r\n";
}

QString withMarker(QString answer, Scenario scenario)
{
    const int lines = int(answer.count("\r\n"));
    if (scenario != Scenario::Corrupt)
        answer += QString(QChar(18)) + QChar(19) + padded("INFORMEX", 12) +
                  QString::number(lines).rightJustified(6, u'0') + "\r\n";
    return answer;
}

} // namespace

Scenario scenarioIn(const QString& folder)
{
    const QString path = QDir(folder).filePath("claims-sim.scenario");
    const QString word = QFileInfo::exists(path) ? readTextFile(path).trimmed().toLower() : QString();
    if (word == "slow")
        return Scenario::Slow;
    if (word == "hung")
        return Scenario::Hung;
    if (word == "corrupt")
        return Scenario::Corrupt;
    if (word == "none")
        return Scenario::None;
    return Scenario::Normal;
}

std::vector<MessagePart> parseMessage(const QString& message)
{
    std::vector<MessagePart> parts;
    QString text = message;
    text.remove("\r\n");
    qsizetype at = 0;
    if (text.startsWith(u'@'))
        at = 1;
    while (at < text.size()) {
        // A message that follows another opens with its own "@".
        if (text[at] == u'@' && text.mid(at + 1, 2) == "A@")
            ++at;
        const qsizetype codeEnd = text.indexOf(u'@', at);
        if (codeEnd < 0)
            throw Error("Een deel van het bericht heeft geen waarde\n" + text.mid(at, 20));
        const qsizetype valueEnd = text.indexOf(u'@', codeEnd + 1);
        if (valueEnd < 0)
            throw Error("Een deel van het bericht is niet afgesloten\n" + text.mid(at, 20));
        const QString code = text.mid(at, codeEnd - at);
        if (code.isEmpty() || code.size() > 3 || code != code.toUpper())
            throw Error("Een code van het bericht is ongeldig\n" + code);
        parts.push_back({code, text.mid(codeEnd + 1, valueEnd - codeEnd - 1)});
        at = valueEnd + 1;
    }
    for (size_t index = 0; index < parts.size(); ++index) {
        if (parts[index].code == "H" && (index != 0 || parts[index].value.size() != 30))
            throw Error("De hoofding van het bericht is ongeldig");
        if (parts[index].code == "A" && (index + 1 == parts.size() || parts[index + 1].code != "K"))
            throw Error("Een actie van het bericht heeft geen sleutel");
    }
    return parts;
}

int playTransfer(const QString& folder, const QString& answerFile)
{
    const Scenario scenario = scenarioIn(folder);
    const std::vector<MessagePart> parts =
        parseMessage(messageOf(fromWindows1252(readFile(QDir(folder).filePath("Data.snd")))));
    if (!parts.empty() && parts[0].code == "H")
        storeLot(folder, parts[0].value.mid(24, 6).toLongLong());
    if (scenario == Scenario::Slow)
        QThread::sleep(3);
    if (scenario == Scenario::Hung)
        for (;;)
            QThread::sleep(60);
    if (scenario == Scenario::None)
        return 0;
    QString answer;
    int lines = 0;
    for (size_t at = 0; at < parts.size(); ++at) {
        if (parts[at].code != "A" || parts[at].value != "504")
            continue;
        answer += answerTo(parts, at);
        // One photo of the damage, in a folder of the assignment and photo type beside the answer.
        const qsizetype number = answer.lastIndexOf("\r\n 01") + 5;
        const QString photos = QFileInfo(answerFile).absoluteDir().filePath(answer.mid(number, 7) + ".P01");
        makeFolder(photos);
        replaceFile(QDir(photos).filePath("schade1.jpg"), QByteArray("\xFF\xD8\xFF\xE0JFIF", 9));
    }
    lines = int(answer.count("\r\n"));
    if (scenario != Scenario::Corrupt)
        answer += QString(QChar(18)) + QChar(19) + padded("INFORMEX", 12) +
                  QString::number(lines).rightJustified(6, u'0') + "\r\n";
    replaceFile(answerFile, toWindows1252(answer));
    return 0;
}

int playPhotos(const QString& folder)
{
    const QStringList settings = readLines(QDir(folder).filePath("compphot.ini"));
    if (settings.value(0) != "[OPTIONS]" || !settings.value(1).startsWith("ID=") ||
        !settings.value(2).startsWith("SOURCE=") || settings.value(3) != "MODE=TXD")
        throw Error("compphot.ini is ongeldig");
    const QStringList list = readLines(QDir(folder).filePath("sendimag"), Qt::SkipEmptyParts);
    if (list.isEmpty() || !list[0].startsWith(u'@'))
        throw Error("sendimag is ongeldig");
    for (const QString& line : list.mid(1)) {
        const QString photos = QDir(QDir(folder).filePath("fotos")).filePath(line.left(7));
        if (filesIn(photos, "*.jpg").size() != line.right(2).toInt())
            throw Error("sendimag telt de foto's niet\n" + line);
    }
    return 0;
}

int playClient(const QString& folder, Client client, const QStringList& arguments)
{
    QMap<QString, QString> given;
    for (const QString& argument : arguments) {
        if (!argument.startsWith(u'-') || !argument.contains(u'='))
            throw Error("Een argument van de client is ongeldig");
        given.insert(argument.mid(1).section(u'=', 0, 0), argument.section(u'=', 1));
    }
    for (const char* name : {"accessNr", "accessPass", "intermediary", "password", "environment", "agreement",
                             "checkDigit", "inputPath", "outputPath"})
        if (given.value(name).isEmpty())
            throw Error(QString("Het argument ontbreekt: -") + name);
    if (given["checkDigit"].size() < 1 || given["checkDigit"].toLongLong() <= 0)
        throw Error("Het volgnummer is ongeldig");
    const QString input = QDir::fromNativeSeparators(given["inputPath"]);
    const QString output = QDir::fromNativeSeparators(given["outputPath"]);
    if (!input.endsWith(u'/') || !output.endsWith(u'/') || !QFileInfo(input).isDir() || !QFileInfo(output).isDir())
        throw Error("De mappen van de client bestaan niet");

    const Scenario scenario = scenarioIn(folder);
    if (scenario == Scenario::Slow)
        QThread::sleep(3);
    if (scenario == Scenario::Hung)
        for (;;)
            QThread::sleep(60);
    if (scenario == Scenario::None)
        return 0;

    if (client == Client::Pictures) {
        const QStringList folders = QDir(input).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (folders.size() != 1 || !folders[0].endsWith(".004") || folders[0].size() != 12)
            throw Error("De fotomap is ongeldig");
        const QStringList photos = filesIn(QDir(input).filePath(folders[0]), "*.jpg");
        for (qsizetype at = 0; at < photos.size(); ++at)
            if (QFileInfo(photos[at]).fileName() != QString::number(at + 1).rightJustified(2, u'0') + ".jpg")
                throw Error("De foto's zijn niet genummerd");
        replaceFile(QDir(output).filePath("result.txt"), "OK " + QByteArray::number(photos.size()) + "\r\n");
        return 0;
    }

    const std::vector<MessagePart> parts = parseMessage(fromWindows1252(readFile(QDir(input).filePath("data.txt"))));
    const QString today = QDate::currentDate().toString("yyMMdd");
    QString answer;
    for (size_t at = 0; at < parts.size(); ++at) {
        if (parts[at].code == "H")
            throw Error("Een bericht van de client heeft geen hoofding");
        if (parts[at].code != "A")
            continue;
        if (parts[at].value == "504")
            answer += projectAnswerTo(parts, at, today);
        else if (parts[at].value == "000")
            answer += mailboxAnswer(today);
        else if (parts[at].value == "903")
            answer += companiesAnswer();
    }
    replaceFile(QDir(output).filePath("result.txt"), toWindows1252(withMarker(answer, scenario)));
    return 0;
}

} // namespace quendral
