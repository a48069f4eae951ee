#pragma once

#include "devices/frames/modbus.h"
#include "platform/base/decimal.h"

#include <QList>

namespace quendral {

struct Aanduid;

/// Builds the Modbus ASCII commands for one indicator from its map: `gse.setcommand(CodeFunc(n).RGW())`.
/// Registers are numbered from 40001 and coils from 1. A coil or register that is not wired gives an empty command,
/// which the hub does not queue; a coil above 256 gives a command for the hub itself.
class CodeFunc {
public:
    explicit CodeFunc(int n);

    // Coils. Only ZGW, SCL, DCL and RCS count from `ad_firstcoil`.

    QByteArray OBR(int barrier) const; ///< open barrier 1 or 2
    QByteArray ZGW() const;            ///< zero the scale
    QByteArray DGW() const;            ///< release the zero coil
    QByteArray SCL(int coil) const;    ///< set a coil
    QByteArray DCL(int coil) const;    ///< clear a coil
    QByteArray RAN(int coil) const;    ///< start the keypad input that this coil belongs to
    QByteArray RBD() const;            ///< start the keypad input of a badge number
    QByteArray RPD() const;            ///< ... of a product
    QByteArray ROS() const;            ///< ... of an origin
    QByteArray RSB() const;            ///< reset the keypad input
    QByteArray RCS() const;            ///< read the coils; of a follow display only the overload coil
    QByteArray RCP() const;            ///< read 255 coils from address 0

    // Writing registers

    /// Twenty characters on display line 2, 3 or 4. Also raises the flags by which the station erases error lines.
    QByteArray DSP(const QString& text, int line) const;
    QByteArray SRA(const QString& text, int first) const;         ///< a text
    QByteArray SWG(Decimal kg) const;                             ///< the weight of a follow display
    QByteArray SRS(int first, const QList<qint64>& values) const; ///< 16-bit values
    QByteArray S32(int first, const QList<qint64>& values) const; ///< 32-bit values
    QByteArray RBA() const;                                       ///< clear the badge-number input
    QByteArray RPA() const;                                       ///< clear the product input
    QByteArray ROA() const;                                       ///< clear the origin input
    QByteArray RAA(int first) const;                              ///< clear a pair of registers

    // Reading registers

    QByteArray RGW() const;                          ///< the gross weight
    QByteArray R16(int number) const;                ///< one register
    QByteArray RRG(int first) const;                 ///< two registers
    QByteArray RRS(int first, int count) const;      ///< any number of them
    QByteArray RAR(int first, int length = 2) const; ///< a text of `length` characters
    QByteArray RBR() const;                          ///< the badge-number input
    QByteArray RSR() const;                          ///< the input status
    QByteArray RPR() const;                          ///< the product input
    QByteArray ROR() const;                          ///< the origin input
    QByteArray RPG() const;                          ///< the gross weight of a production indicator
    QByteArray STS() const;                          ///< the status of a calibration or production indicator
    QByteArray PRS() const;                          ///< the six registers at `ad_addbt`

    /// Bytes for the indicator's printer port, to be queued in exclusive mode.
    QByteArray printerText(const QByteArray& text) const;

private:
    QByteArray switchCoil(int coil, bool on, int firstAddress = 0) const;
    QByteArray writeRegisters(int first, const QByteArray& values) const;
    QByteArray writeNumbers(int first, const QList<qint64>& values, int width) const;

    int m_n;
    const Aanduid& m_map;
    quint8 m_slave;
};

/// Reads a reply of gse.getresponse(): `DeCodeFunc(reply).WG()`. The line has checked the frame, so this checks
/// nothing but that it is a reply to a register read; another gives no value.
class DeCodeFunc {
public:
    explicit DeCodeFunc(const QByteArray& reply);

    modbus::Function function() const;
    bool answersWeightPoll() const { return m_weightPoll; }

    /// A weight in kg: RG() or R16() times the scale. A scale of 0 gives none.
    std::optional<Decimal> WG() const;
    std::optional<Decimal> WGS() const;
    /// A signed number: of 32 bits on a Modbus ASCII line, of 16 on the others.
    std::optional<qint64> RG() const;
    /// A signed 16-bit number.
    std::optional<qint64> R16() const;
    /// An unsigned 32-bit number: the status or result of a keypad input.
    std::optional<qint64> IP() const;
    /// A text from the keypad.
    std::optional<QString> AIP(int length = 15) const;

    /// Hands the reply to a coil poll to the hub. False for any other reply.
    bool decodeCoils() const;
    /// This confirms that command of CodeFunc, which sets or clears one coil.
    bool echoes(const QByteArray& command) const;

private:
    quint64 number(int position, int digits) const;
    std::optional<quint64> value(int digits) const;
    std::optional<Decimal> scaled(std::optional<qint64> raw) const;

    QByteArray m_frame;
    bool m_weightPoll;
    int m_n;
};

} // namespace quendral
