#pragma once

#include <QByteArray>
#include <QString>

namespace quendral {

struct Touchscreen;

/// What a driver can press or confirm on a touch display.
enum class TouchButton {
    MELD,    ///< message read
    NRPL,    ///< plate
    PROD,    ///< product
    TRSP,    ///< transporter
    MAN,     ///< start
    WGNR,    ///< weighing number
    KZ1,     ///< first weighing
    KZ2,     ///< second weighing
    KLTNR,   ///< customer from the list
    KLTNAAM, ///< customer typed
    BSTNR,   ///< destination from the list
    BSTNAAM, ///< destination typed
    CNCL,    ///< cancel
};

/// Its entry fields, named as their buttons are, and its three message lines.
enum class TouchField { NRPL, PROD, TRSP, WGNR, KLTNR, KLTNAAM, BSTNR, BSTNAAM, MELD1, MELD2, MELD3 };

/// Builds the Modbus RTU frames for one touch display from its map: `gse.touch.setcommandts(CodeFuncRTU(t).RCL())`.
/// A coil or register that is not configured gives an empty frame, which the hub does not queue.
class CodeFuncRTU {
public:
    explicit CodeFuncRTU(int t);

    QByteArray SLS(int screen) const;              ///< choose the next screen
    QByteArray SHS() const;                        ///< show it
    QByteArray SLT(const QString& language) const; ///< choose the language
    QByteArray SHT() const;                        ///< switch to it
    QByteArray RCL() const;                        ///< read coils 1 to 16
    QByteArray ACL() const;                        ///< set the reset coil
    QByteArray DCL(TouchButton button) const;      ///< release a button
    QByteArray RAD(TouchField field) const;        ///< read a field
    /// Fills a field. A number that does not fit is written as 0, which is no code.
    QByteArray WAD(TouchField field, const QString& value) const;

private:
    QByteArray writeCoil(int coil, bool on) const;
    QByteArray writeRegisters(int first, const QByteArray& values) const;

    const Touchscreen& m_map;
    quint8 m_slave;
};

} // namespace quendral
